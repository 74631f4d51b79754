#include "app/calculators/balloon_payment_calculator.h"

#include <QLabel>

#include "core/calculators/balloon_payment_buffer.h"

namespace qv {

TcalcBallPmt::TcalcBallPmt(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufBalloonPmt>(), owner) {
    findChild<QLabel*>(QStringLiteral("lInstruction"))->setObjectName(QStringLiteral("lHelpText"));
    // The window keeps its designed width; the one long label takes two lines instead.
    findChild<QLabel*>(QStringLiteral("lPeriodDue"))->setWordWrap(true);
}

}  // namespace qv
