/*
 * Builds the loan calculator window on a new TbufLoan buffer.
 */
#include "app/calculators/loan_calculator.h"

#include "core/calculators/loan_buffer.h"

namespace qv {

TcalcLoan::TcalcLoan(QWidget* owner) : CalculatorForm(std::make_unique<TbufLoan>(), owner) {}

}  // namespace qv
