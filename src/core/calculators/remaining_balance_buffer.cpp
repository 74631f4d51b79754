/*
 * Defines the remaining balance calculator's fields, defaults, layout and Compute. Compute first
 * solves the regular payment with TequLoan. It then builds a simple schedule of the chosen
 * amortizing method from the same inputs and that payment, and reads the balance after the chosen
 * payment from it. The schedule is made per call and freed when Compute returns.
 */
#include "core/calculators/remaining_balance_buffer.h"

#include <array>
#include <memory>

#include "core/calculators/canadian_rule.h"
#include "core/calculators/standard_fields.h"
#include "core/finance/date_math.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/schedule_errors.h"
#include "core/schedule/simple_canadian_amort.h"
#include "core/schedule/simple_fix_prin_amort.h"
#include "core/schedule/simple_int_only_amort.h"
#include "core/schedule/simple_rules78_amort.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using B = TbufRemainingBalance;

// The order must match RemBalField. The two results are outputs that are not stored.
const std::array<FieldSpec, 10> kFields = {{
    LoanAmountField(),
    TotalPeriodsField(),
    AnnualRateField(9),
    PaymentPeriodField(),
    CompoundingField(),
    PaymentTimingField(),
    AmortMethodField(),
    // The long label leaves the value twelve characters, ending where the others end.
    {.label = "lBalAfter",
     .control = "oedBalAfter",
     .caption = "&Balance AFTER Payment? (#):",
     .kind = FieldKind::Count,
     .helpContext = 34,
     .copyFormat = "%-28s %12d\r\n"},
    {.label = "lFV",
     .control = "oedFV",
     .caption = "Remaining Balance:",
     .kind = FieldKind::Money,
     .output = true,
     .stored = false},
    {.label = "lPmt",
     .control = "oedPmt",
     .caption = "Per&iodic Payment:",
     .kind = FieldKind::Money,
     .output = true,
     .stored = false},
}};

// The rate default here uses help topic 81, not the 9 of the Calculator rate field.
const std::array<DefaultFieldSpec, 5> kDefaults = {{
    DefaultAmortMethodField(B::kAmortMthd),
    DefaultPaymentTimingField(B::kPmtMthd),
    DefaultCompoundingField(B::kCmpPYR),
    DefaultPaymentPeriodField(B::kPYR),
    DefaultAnnualRateField(B::kRate, 81),
}};

const CalculatorLayout kLayout = {
    .name = "Remaining Balance Calculator",
    .windowClass = "TcalcRemBal",
    .captionStem = "Remaining Balance",
    .helpContext = 90,
    .fields = kFields,
    .defaults = kDefaults,
};

// The simple schedule of an amortizing method; a No Interest loan has none.
std::unique_ptr<TschSimpleBaseAmort> ScheduleFor(int method) {
    // Every method without a case, No Interest among them, raises UnknownAmortizationMethod.
    switch (method) {
        case kAmortNormal:
            return std::make_unique<TschSimpleNormalAmort>();
        case kAmortCanadian:
            return std::make_unique<TschSimpleCanadianAmort>();
        case kAmortFixedPrincipal:
            return std::make_unique<TschSimpleFixPrinAmort>();
        case kAmortInterestOnly:
            return std::make_unique<TschSimpleIntOnlyAmort>();
        case kAmortRuleOf78:
            return std::make_unique<TschSimpleRules78Amort>();
        default:
            RaiseScheduleError(ScheduleError::UnknownAmortizationMethod);
    }
}

}  // namespace

const CalculatorLayout& TbufRemainingBalance::RemainingBalanceLayout() {
    return kLayout;
}

TbufRemainingBalance::TbufRemainingBalance() : TbufCalculator(kLayout) {}

int TbufRemainingBalance::Compute(TransferRecord& record) {
    const int method = record.Index(kAmortMthd);
    // The schedule is made from the method as entered, before the Canadian rule runs. An unlisted
    // method therefore stops Compute before the record is touched.
    const std::unique_ptr<TschSimpleBaseAmort> schedule = ScheduleFor(method);
    ApplyCanadianRule(record, method, kPYR, kCmpPYR);
    const int frequency = record.Index(kPYR) + 1;
    const int compounding = record.Index(kCmpPYR);
    // The rate is taken here as a fraction, narrowed to float. The same value feeds both the
    // periodic conversion and the schedule.
    const auto annualRate = static_cast<float>(record.Value(kRate) / 100.0);
    const long double periodic =
        Rates.PeriodicRate(frequency, compounding, kBasisOrdinary, annualRate);
    const int timing = record.Index(kPmtMthd);
    const Money amount = Money::FromReal(record.Value(kPV));
    // The payment is passed as an empty Money, so it is the value Calculate solves from the term,
    // rate and amount.
    Loan.Setup(record.Index(kNumPmts), timing, method, Money(), static_cast<double>(periodic),
               amount);
    Loan.Calculate();
    const Money payment = Loan.GetPayment();

    TSimpleScheduleInputs inputs;
    // These inputs hold the term in 16 bits and the frequency, compounding and method in 8 bits.
    inputs.Term = static_cast<std::uint16_t>(record.Index(kNumPmts));
    inputs.PaymentPeriod = static_cast<std::uint8_t>(frequency);
    inputs.LoanAmount = amount.ToDouble();
    inputs.PeriodicPayment = payment.ToDouble();
    inputs.AnnualRate = annualRate;
    inputs.CompoundingPeriod = static_cast<std::uint8_t>(compounding);
    inputs.AmortMethod = static_cast<std::uint8_t>(method);
    // Only kPaymentAdvance counts as paid in advance. Every other timing is paid in arrears.
    inputs.PaidInAdvance = timing == kPaymentAdvance;
    inputs.RateBasis = kBasisOrdinary;
    schedule->SetInputs(inputs);
    schedule->Calculate();

    // The last payment absorbs what rounding left, as in the schedules.
    const int after = record.Index(kBalAfter);
    record.fields[kFV].value =
        after == record.Index(kNumPmts) ? 0.0 : schedule->BalanceAt(after - 1);
    // The payment shown comes from TequLoan, not from the schedule.
    record.fields[kPmt].value = payment.ToDouble();
    return -1;
}

}  // namespace qv
