#include "app/calculators/remaining_balance_calculator.h"

#include <QLabel>

#include "core/calculators/remaining_balance_buffer.h"

namespace qv {

TcalcRemBal::TcalcRemBal(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufRemainingBalance>(), owner) {
    // The window keeps its designed width; the one long label takes two lines instead.
    findChild<QLabel*>(QStringLiteral("lBalAfter"))->setWordWrap(true);
    // The payment's caption keeps its accelerator although the payment is only shown: the
    // label shows it as an underline once it has a field to lead to.
    findChild<QLabel*>(QStringLiteral("lPmt"))->setBuddy(Control(TbufRemainingBalance::kPmt));
}

}  // namespace qv
