#include "app/calculators/balloon_payment_calculator.h"

#include <QLabel>
#include <QPushButton>

#include "core/calculators/balloon_payment_buffer.h"

namespace qv {

TcalcBallPmt::TcalcBallPmt(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufBalloonPmt>(), owner) {
    findChild<QLabel*>(QStringLiteral("lInstruction"))->setObjectName(QStringLiteral("lHelpText"));
    // The window keeps its designed width; the one long label takes two lines instead.
    findChild<QLabel*>(QStringLiteral("lPeriodDue"))->setWordWrap(true);
    connect(this, &CalculatorForm::InputEdited, this, &TcalcBallPmt::InputChanged);
    // Runs after the window's own "&Calc", which is connected first.
    connect(findChild<QPushButton*>(QStringLiteral("btnCalc")), &QPushButton::clicked, this,
            &TcalcBallPmt::CalcClicked);
}

TbufBalloonPmt& TcalcBallPmt::Balloon() {
    return static_cast<TbufBalloonPmt&>(Buffer());
}

void TcalcBallPmt::InputChanged() {
    ColourAsterisks(QStringLiteral("red"));
}

// A refused calculation leaves the asterisk as the last edit left it.
void TcalcBallPmt::CalcClicked() {
    if (Balloon().Calculations() != calculationsShown_) {
        calculationsShown_ = Balloon().Calculations();
        ColourAsterisks(QStringLiteral("green"));
    }
}

void TcalcBallPmt::ColourAsterisks(const QString& colour) {
    for (const FieldSpec& spec : Buffer().Layout().fields) {
        if (!spec.asterisk.empty()) {
            findChild<QLabel*>(QString::fromUtf8(spec.asterisk.data(),
                                                 static_cast<qsizetype>(spec.asterisk.size())))
                ->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour));
        }
    }
}

}  // namespace qv
