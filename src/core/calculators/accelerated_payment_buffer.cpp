/*
 * Describes the accelerated payment calculator as one static layout of eleven fields and five
 * defaults, shared by every instance and by AcceleratedPmtLayout. Compute passes the record's
 * inputs to TequAcceleratedPmt, runs it, and writes back the periods to pay off and the interest
 * saved. Both results are neither stored nor copied, so they exist only after a Compute.
 */
#include "core/calculators/accelerated_payment_buffer.h"

#include <array>

#include "core/calculators/field_range_error.h"
#include "core/calculators/standard_fields.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using B = TbufAcceleratedPmt;

const std::array<FieldSpec, 11> kFields = {{
    LoanAmountField(),
    TotalPeriodsField(),
    AnnualRateField(81),
    // The long label leaves the value nine characters, ending where the others end.
    {.label = "lIncAfter",
     .control = "oedIncAfter",
     .caption = "Increa&se Starts at Period? (#):",
     .kind = FieldKind::Count,
     .helpContext = 395,
     .copyFormat = "%-24s %9d\r\n"},
    {.label = "lExtraPd",
     .control = "oedExtraPd",
     .caption = "E&xtra Amount Paid?:",
     .kind = FieldKind::Money,
     .helpContext = 57},
    PaymentPeriodField(),
    CompoundingField(),
    PaymentTimingField(),
    AmortMethodField(),
    {.label = "lNewNumPmts",
     .control = "oedNewNumPmts",
     .caption = "Periods To Pay Off:",
     .kind = FieldKind::Count,
     .output = true,
     .stored = false,
     .copied = false},
    {.label = "lIntSaved",
     .control = "oedIntSaved",
     .caption = "Total Interest Saved:",
     .kind = FieldKind::Money,
     .output = true,
     .stored = false,
     .copied = false},
}};

const std::array<DefaultFieldSpec, 5> kDefaults = {{
    DefaultAmortMethodField(B::kAmortMthd),
    DefaultPaymentTimingField(B::kPmtMthd),
    DefaultCompoundingField(B::kCmpPYR),
    DefaultPaymentPeriodField(B::kPYR),
    DefaultAnnualRateField(B::kRate, 81),
}};

const CalculatorLayout kLayout = {
    .name = "Accelerated Payment Calculator",
    .windowClass = "TcalcAccPmt",
    .captionStem = "Accelerated Payment",
    .helpContext = 32,
    .fields = kFields,
    .defaults = kDefaults,
};

}  // namespace

const CalculatorLayout& TbufAcceleratedPmt::AcceleratedPmtLayout() {
    return kLayout;
}

TbufAcceleratedPmt::TbufAcceleratedPmt() : TbufCalculator(kLayout) {}

int TbufAcceleratedPmt::Compute(TransferRecord& record) {
    // The frequency combo index is zero-based while Setup takes a one-based frequency, hence the
    // +1 on kPYR. Setup raises a loan error for a zero amount, rate or term, a missing extra
    // amount or start period, or continuous or simple compounding.
    Equation.Setup(record.Index(kNumPmts), record.Index(kIncAfter), record.Index(kAmortMthd),
                   record.Index(kPmtMthd), record.Index(kCmpPYR), record.Index(kPYR) + 1,
                   Money::FromReal(record.Value(kExtraPd)), record.Value(kRate),
                   Money::FromReal(record.Value(kPV)));
    Equation.Calculate();
    const FieldSpec& periods = Layout().fields[kNewNumPmts];
    // The period count is checked against the Count field's range before it is written, so an
    // oversized result raises a range error instead of being stored.
    record.fields[kNewNumPmts].value =
        CheckedFieldValue(periods.caption, periods.kind, 0, Equation.GetPeriodsRun());
    record.fields[kIntSaved].value = Equation.GetInterestSaved().ToDouble();
    // -1 means no entered field was solved for, since both results are fixed outputs.
    return -1;
}

}  // namespace qv
