/*
 * Lays out the balloon payment calculator as nine fields and four defaults and solves it through
 * TequBalloonPmt. Compute hands the record's inputs to Setup, whose return names which of the five
 * solvable fields is the unknown. A record with no unknown is refused with kNoUnknownMessage
 * before Calculate runs. After Calculate every solvable field and the total interest are written
 * back, the rate and payment number through range checks. The field index of the unknown is
 * returned so the calculator can record which field it solved.
 */
#include "core/calculators/balloon_payment_buffer.h"

#include <array>

#include "core/calculators/field_range_error.h"
#include "core/calculators/standard_fields.h"
#include "core/schedule/schedule_errors.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using B = TbufBalloonPmt;

// Each of the five solvable fields names its own asterisk label; the three combos and the Total
// Interest output name none.
const std::array<FieldSpec, 9> kFields = {{
    {.label = "lPV",
     .control = "oedPV",
     .caption = "&Amount of Loan?:",
     .kind = FieldKind::Money,
     .helpContext = 6,
     .asterisk = "lAsteriskPV"},
    {.label = "lRate",
     .control = "oedRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 81,
     .asterisk = "lAsteriskRate"},
    // The long label leaves the value twelve characters, ending where the others end.
    {.label = "lPeriodDue",
     .control = "oedPeriodDue",
     .caption = "Ball&oon Due at Payment No.?:",
     .kind = FieldKind::Count,
     .helpContext = 88,
     .asterisk = "lAsteriskPeriodDue",
     .copyFormat = "%-28s %12d\r\n"},
    {.label = "lPmt",
     .control = "oedPmt",
     .caption = "Periodic Pa&yment?:",
     .kind = FieldKind::Money,
     .helpContext = 271,
     .asterisk = "lAsteriskPmt"},
    {.label = "lFV",
     .control = "oedFV",
     .caption = "Final &Balloon Payment?:",
     .kind = FieldKind::Money,
     .helpContext = 86,
     .asterisk = "lAsteriskFV"},
    PaymentPeriodField(),
    CompoundingField(),
    PaymentTimingField(),
    {.label = "lInterest",
     .control = "oedInterest",
     .caption = "Total Interest:",
     .kind = FieldKind::Money,
     .output = true,
     .stored = false,
     .copied = false},
}};

const std::array<DefaultFieldSpec, 4> kDefaults = {{
    DefaultPaymentTimingField(B::kPmtMthd),
    DefaultCompoundingField(B::kCmpPYR),
    DefaultPaymentPeriodField(B::kPYR),
    // The rate default opens the rate's topic, as the rate field does.
    DefaultAnnualRateField(B::kRate, 81),
}};

const CalculatorLayout kLayout = {
    .name = "Balloon Payment Calculator",
    .windowClass = "TcalcBallPmt",
    .captionStem = "Balloon Payment",
    .instruction = "Enter a Zero '0'  for Unknown Value",
    .helpContext = 92,
    .fields = kFields,
    .defaults = kDefaults,
};

// Maps the equation's unknown code to the field holding it. Any code not listed,
// kBalloonUnknownNone among them, gives -1, the base calculator's value for no solved field.
int FieldOfUnknown(int unknown) {
    switch (unknown) {
        case kBalloonUnknownAmount:
            return B::kPV;
        case kBalloonUnknownRate:
            return B::kRate;
        case kBalloonUnknownPayment:
            return B::kPmt;
        case kBalloonUnknownPaymentNumber:
            return B::kPeriodDue;
        case kBalloonUnknownBalloon:
            return B::kFV;
        default:
            return -1;
    }
}

}  // namespace

const CalculatorLayout& TbufBalloonPmt::BalloonPmtLayout() {
    return kLayout;
}

TbufBalloonPmt::TbufBalloonPmt() : TbufCalculator(kLayout) {}

int TbufBalloonPmt::Compute(TransferRecord& record) {
    // The first argument is passed as 0. The payment period combo is zero-based and the equation's
    // frequency one-based, hence the +1.
    const int unknown =
        Equation.Setup(0, record.Index(kPeriodDue), record.Index(kPmtMthd), record.Index(kCmpPYR),
                       record.Index(kPYR) + 1, Money::FromReal(record.Value(kFV)),
                       Money::FromReal(record.Value(kPmt)), record.Value(kRate),
                       Money::FromReal(record.Value(kPV)));
    if (unknown == kBalloonUnknownNone) {
        // The equations' own text sends the user to a preference of the amortization
        // schedule; this window has none, only the zero that marks the unknown.
        throw EScheduleException(kNoUnknownMessage);
    }
    Equation.Calculate();

    // Either the rate or the payment number may be the solved value, so both are range-checked. A
    // throw here is harmless: Calc runs Compute on a copy, and the calculator's record keeps its
    // old values.
    const FieldSpec& rate = Field(kRate);
    const FieldSpec& due = Field(kPeriodDue);
    record.fields[kRate].value =
        CheckedFieldValue(rate.caption, rate.kind, 0, Equation.AnnualRate());
    record.fields[kPeriodDue].value =
        CheckedFieldValue(due.caption, due.kind, 0, Equation.BalloonPaymentNumber());
    // The money fields take the equation's figures back even where they were entered rather than
    // solved.
    record.fields[kPV].value = Equation.Amount().ToDouble();
    record.fields[kPmt].value = Equation.Payment().ToDouble();
    record.fields[kFV].value = Equation.Balloon().ToDouble();
    record.fields[kInterest].value = Equation.TotalInterest().ToDouble();
    // For example, a zero in the balloon field gives kBalloonUnknownBalloon, and Compute returns
    // kFV.
    return FieldOfUnknown(unknown);
}

}  // namespace qv
