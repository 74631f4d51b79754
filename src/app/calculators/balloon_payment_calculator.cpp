#include "calculators/balloon_payment_calculator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculators/balloon_payment_buffer.h"

namespace qv {

TcalcBallPmt::TcalcBallPmt(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufBalloonPmt>(), owner) {
    findChild<QLabel*>(QStringLiteral("lInstruction"))->setObjectName(QStringLiteral("lHelpText"));
    // The window keeps its designed width; the one long label takes two lines instead.
    findChild<QLabel*>(QStringLiteral("lPeriodDue"))->setWordWrap(true);
    for (int field = 0; field < Buffer().FieldCount(); ++field) {
        if (Buffer().Field(field).output) {
            continue;
        }
        // Only the user's changes: filling the controls from the record blocks their signals.
        if (auto* combo = qobject_cast<QComboBox*>(Control(field))) {
            connect(combo, &QComboBox::currentIndexChanged, this, &TcalcBallPmt::InputChanged);
        } else if (auto* line = qobject_cast<QLineEdit*>(Control(field))) {
            connect(line, &QLineEdit::textEdited, this, &TcalcBallPmt::InputChanged);
        }
    }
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
