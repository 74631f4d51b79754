#include "app/calculators/accelerated_payment_calculator.h"

#include <QLabel>

#include "core/calculators/accelerated_payment_buffer.h"

namespace qv {

TcalcAccPmt::TcalcAccPmt(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufAcceleratedPmt>(), owner) {
    // The window keeps its designed width; the one long label takes two lines instead.
    findChild<QLabel*>(QStringLiteral("lIncAfter"))->setWordWrap(true);
}

}  // namespace qv
