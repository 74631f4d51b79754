/*
 * Defines the loan calculator's fields, defaults and layout, and its Compute. Compute converts the
 * annual rate to a periodic rate through TequRate and passes the figures to the inherited TequLoan
 * to solve the one left at zero. It then writes back every figure and the interest for the term.
 * Compute returns the index of the solved field, or -1.
 */
#include "core/calculators/loan_buffer.h"

#include <array>

#include "core/calculators/canadian_rule.h"
#include "core/calculators/standard_fields.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/loan_rate_conversion.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// The order must match LoanField, whose values index this table and the record's fields.
const std::array<FieldSpec, 9> kLoanFields = {{
    {.label = "lPV",
     .control = "oedPV",
     .caption = "&Amount of Loan?:",
     .kind = FieldKind::Money,
     .helpContext = 6,
     .asterisk = "lAsteriskPV"},
    {.label = "lNumPmts",
     .control = "oedNumPmts",
     .caption = "&Total Periods? (#):",
     .kind = FieldKind::Count,
     .helpContext = 97,
     .asterisk = "lAsteriskNumPmts"},
    {.label = "lRate",
     .control = "oedRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 9,
     .asterisk = "lAsteriskRate"},
    {.label = "lPmt",
     .control = "oedPmt",
     .caption = "Per&iodic Payment?:",
     .kind = FieldKind::Money,
     .helpContext = 4,
     .asterisk = "lAsteriskPmt"},
    PaymentPeriodField(),
    CompoundingField(),
    PaymentTimingField(),
    AmortMethodField(),
    {.label = "lInterest",
     .control = "oedInterest",
     .caption = "Interest For Term:",
     .kind = FieldKind::Money,
     .output = true,
     .stored = false},
}};

const std::array<DefaultFieldSpec, 5> kLoanDefaults = {{
    DefaultAmortMethodField(TbufLoan::kAmortMthd),
    DefaultPaymentTimingField(TbufLoan::kPmtMthd),
    DefaultCompoundingField(TbufLoan::kCmpPYR),
    DefaultPaymentPeriodField(TbufLoan::kPYR),
    DefaultAnnualRateField(TbufLoan::kRate, 9),
}};

const CalculatorLayout kLoanLayout = {
    .name = "Loan Calculator",
    .windowClass = "TcalcLoan",
    .instruction = "Enter a Zero '0'  for Unknown Value",
    .helpContext = 125,
    .fields = kLoanFields,
    .defaults = kLoanDefaults,
};

// TequLoan's unknown codes map to LoanField indexes. Any other code gives -1.
int FieldOfUnknown(int unknown) {
    switch (unknown) {
        case kUnknownAmount:
            return TbufLoan::kPV;
        case kUnknownTerm:
            return TbufLoan::kNumPmts;
        case kUnknownRate:
            return TbufLoan::kRate;
        case kUnknownPayment:
            return TbufLoan::kPmt;
        default:
            return -1;
    }
}

}  // namespace

const CalculatorLayout& TbufLoan::LoanLayout() {
    return kLoanLayout;
}

TbufLoan::TbufLoan() : TbufCalculator(kLoanLayout) {}

int TbufLoan::Compute(TransferRecord& record) {
    // The Canadian rule may rewrite the period and compounding fields. Those fields are therefore
    // read only after it runs.
    ApplyCanadianRule(record, record.Index(kAmortMthd), kPYR, kCmpPYR);
    // The payment period combo is zero-based, so index 0 stands for a frequency of 1.
    const int frequency = record.Index(kPYR) + 1;
    const int compounding = record.Index(kCmpPYR);
    // The entered rate is narrowed to float before conversion, and RateBasis picks the basis; the
    // window keeps the ordinary one.
    const long double periodic = LoanPeriodicRate(Rates, frequency, compounding, RateBasis,
                                                  static_cast<float>(record.Value(kRate)));
    // Setup receives the term, timing and method indexes, the payment, the periodic rate and the
    // amount. It returns which of them is the unknown.
    const int unknown = Setup(record.Index(kNumPmts), record.Index(kPmtMthd),
                              record.Index(kAmortMthd), Money::FromReal(record.Value(kPmt)),
                              static_cast<double>(periodic), Money::FromReal(record.Value(kPV)));
    Calculate();

    // The number of payments is checked against its field before any figure is written back.
    const double numPayments = CheckedResult(kNumPmts, GetNumPayments());
    record.fields[kInterest].value = GetInterest().ToDouble();
    record.fields[kPV].value = GetPV().ToDouble();
    record.fields[kNumPmts].value = numPayments;
    record.fields[kPmt].value = GetPayment().ToDouble();
    // Only a solved rate is written back. It is converted from periodic to annual with the same
    // frequency, compounding and basis, so an entered rate is kept as typed.
    if (unknown == kUnknownRate) {
        const long double percent =
            LoanAnnualPercent(Rates, frequency, compounding, RateBasis, GetRate());
        record.fields[kRate].value = CheckedResult(kRate, static_cast<double>(percent));
    }
    return FieldOfUnknown(unknown);
}

}  // namespace qv
