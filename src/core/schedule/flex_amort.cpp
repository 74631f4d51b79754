#include "schedule/flex_amort.h"

#include "finance/frequency_tables.h"

namespace qv {

namespace {

constexpr int kLastDateYear = 2079;

int PaymentBasisOf(int basis) {
    switch (basis) {
        case kBasisOrdinary365:
        case kBasisActual365:
        case kBasisActualActual:
            return 1;
        case kBasisOrdinary360:
        case kBasisActual360:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

TschFlexAmort::TschFlexAmort() : dateLimit_(DMYToDate(1, 1, kLastDateYear)) {}

bool TschFlexAmort::SetInputs(const TFlexScheduleInputs& inputs) {
    if (inputs.FirstPmtDate < inputs.OrigDate) {
        RaiseScheduleError(218);
    }
    if (inputs.USRule != 0 && inputs.CompoundingPeriod < inputs.PaymentPeriod) {
        RaiseScheduleError(204);
    }
    In = inputs;
    paidInAdvance_ = In.OrigDate == In.FirstPmtDate;
    paymentBasis_ = PaymentBasisOf(In.RateBasis);
    return paidInAdvance_;
}

const TPeriodRecord& TschFlexAmort::PeriodRow(int n) const {
    const TPeriodRecord& row = RecordAt(n, 214);
    if (row.PeriodNumber != n) {
        RaiseScheduleError(225);
    }
    return row;
}

double TschFlexAmort::InterestAt(int n) const {
    return RecordAt(n, 214).Interest;
}

double TschFlexAmort::PaymentAt(int n) const {
    return RecordAt(n, 214).Payment;
}

double TschFlexAmort::PrincipalAt(int n) const {
    return RecordAt(n, 214).Principal;
}

double TschFlexAmort::RunningInterestAt(int n) const {
    return PeriodRow(n).RunningInterest;
}

double TschFlexAmort::RunningPaymentAt(int n) const {
    return PeriodRow(n).RunningPayment;
}

double TschFlexAmort::RunningPrincipalAt(int n) const {
    return PeriodRow(n).RunningPrincipal;
}

}  // namespace qv
