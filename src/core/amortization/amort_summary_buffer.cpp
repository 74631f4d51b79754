/*
 * Computes and presents the amortization summary of one loan. The constructor binds to the loan,
 * refusing a null one, and builds the loan's comparison schedule. ReadInputs and WriteInputs keep
 * the four inputs under a settings subkey, named by their captions. SetPeriod and SetDate choose
 * between summarizing by period and by date. Calc fills Results from the loan's period rows and
 * comparison rows, and writes back the Period and Date it used. CopyText and Print render the
 * inputs and Results as text or on a page, so they show zeros until Calc has run.
 */
#include "core/amortization/amort_summary_buffer.h"

#include <algorithm>
#include <limits>

#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/summary_queries.h"
#include "core/base/today.h"
#include "core/calculators/entry_mask.h"
#include "core/finance/money.h"
#include "core/finance/rounding.h"
#include "core/printing/report_layout.h"
#include "core/schedule/schedule_errors.h"
#include "core/settings/program_settings.h"
#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

// Left edge, in the page's units, of the "Through" caption and of the period printed below it.
constexpr double kThroughColumn = 3.1;
// Right edge of the date: far enough right that the date and its caption clear the 28
// characters of "Summarize This Loan Through " on their left.
constexpr double kDateColumn = 6.75;

// Rounds to two decimals through RoundDigits; Calc uses it for taxes saved.
double Cents(long double value) {
    return static_cast<double>(RoundDigits(2, false, value));
}

// Adds in whole ten-thousandths through Money rather than in double; a difference is made by
// passing -b. For example, 0.10 and 0.20 become 1000 and 2000, summed to 3000.
double MoneySum(double a, double b) {
    return Money::FromTenThousandths(Money::FromReal(a).TenThousandths() +
                                     Money::FromReal(b).TenThousandths())
        .ToDouble();
}

// The reference member cannot be bound from a null pointer, so the check runs inside the member
// initializer.
TbufFlexAmort& CheckedLoan(TbufFlexAmort* loan) {
    if (loan == nullptr) {
        RaiseScheduleError(ScheduleError::BufferNotInitialized);
    }
    return *loan;
}

}  // namespace

// Order must match CaptionIndex and then Result: the caption of result r is
// kCaptions[kFirstResultCaption + r]. The first six also serve as the value names under kSubKey.
const std::array<std::string_view, TbufAmortSum::kCaptionCount> TbufAmortSum::kCaptions = {
    "Summarize This Loan Through ",
    "&Period ('0' if by Date)?:",
    "Or",
    "&Date",
    "Discount &Rate ? (%):",
    "&Tax Bracket ? (%):",
    "Remaining Balance:",
    "Total of Payments:",
    "Total Principal Paid:",
    "Total Extra Payments:",
    "Future Value of Extra Payments:",
    "Interest BEFORE Extra Payments:",
    "Interest AFTER Extra Payments:",
    "Interest Saved Due to Extra Payments:",
    "Net Interest Paid AFTER Taxes:",
    "Taxes Saved Due to Interest Paid:",
    "Discounted Value of Future Payments:",
};

const std::string TbufAmortSum::kSubKey = TStRegIniEx::MainKey + "\\Amortization Summary";

PageSetup TbufAmortSum::ReportPageSetup() {
    return StandardPageSetup();
}

TbufAmortSum::TbufAmortSum(TbufFlexAmort* loan) : loan_(CheckedLoan(loan)) {
    // Starts the date at today; every other input keeps its default from the header.
    Date = DayNumberOf(Today());
    if (loan_.HasSchedule()) {
        // Without a schedule, no comparison list is built, and Calc later raises
        // ScheduleNotAllocated when it finds that list empty.
        loan_.BuildComparisonSchedule();
    }
}

void TbufAmortSum::ReadInputs(TStRegIni& regIni) {
    regIni.SetCurrentSubKey(kSubKey);
    // The current value is the default, so a missing entry leaves the input unchanged.
    const std::int32_t period = regIni.ReadInteger(std::string(kCaptions[kPeriodCaption]), Period);
    // A stored negative becomes 0, which means by date, and 40000 becomes 32767 instead of
    // wrapping.
    Period = static_cast<std::int16_t>(
        std::clamp<std::int32_t>(period, 0, std::numeric_limits<std::int16_t>::max()));
    Date = regIni.ReadInteger(std::string(kCaptions[kDateCaption]), Date);
    DiscountRate = static_cast<float>(
        regIni.ReadFloat(std::string(kCaptions[kDiscountRateCaption]), DiscountRate));
    TaxBracket = static_cast<float>(
        regIni.ReadFloat(std::string(kCaptions[kTaxBracketCaption]), TaxBracket));
    // ByDate is not stored; it is rebuilt from the period.
    ByDate = Period == 0;
}

void TbufAmortSum::WriteInputs(TStRegIni& regIni) const {
    regIni.SetCurrentSubKey(kSubKey);
    regIni.WriteInteger(std::string(kCaptions[kPeriodCaption]), Period);
    regIni.WriteInteger(std::string(kCaptions[kDateCaption]), Date);
    regIni.WriteFloat(std::string(kCaptions[kDiscountRateCaption]), DiscountRate);
    regIni.WriteFloat(std::string(kCaptions[kTaxBracketCaption]), TaxBracket);
}

void TbufAmortSum::SetPeriod(int period) {
    // Beyond the 16-bit range a period would wrap onto another row; held at the range's ends
    // it is refused as beyond the loan instead.
    Period =
        static_cast<std::int16_t>(std::clamp<int>(period, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max()));
    // Clamping maps only 0 to 0, so testing the unclamped value gives the same result.
    ByDate = period == 0;
}

void TbufAmortSum::SetDate(TDayNumber date) {
    Date = date;
    // A date always wins over a period typed earlier.
    Period = 0;
    ByDate = true;
}

void TbufAmortSum::Calc() {
    // Zeroed first, so an error thrown partway leaves the later results at 0.
    Results.fill(0.0);
    const std::vector<TPeriodRecord>& rows = loan_.Periods();
    int p = Period;
    // By date, the row on or before the date supplies the period number, and its balance grows by
    // the interest accrued from that row's date to Date. A date that lands on row period 0 is
    // refused.
    if (ByDate || Period == 0) {
        p = RowIndexOnOrBefore(rows, Date);
        const TPeriodRecord& row = PeriodAt(rows, p);
        Period = row.PeriodNumber;
        if (Period == 0) {
            RaiseScheduleError(ScheduleError::PeriodOrLaterDateRequired);
        }
        Results[kRemainingBalance] = MoneySum(row.Balance, InterestAccruedTo(loan_, p, Date));
    } else {
        // By period, Period is used as the row index and the row's own date replaces Date.
        const TPeriodRecord& row = PeriodAt(rows, p);
        Results[kRemainingBalance] = row.Balance;
        Date = row.Date;
    }
    // From here on, p is the row index for both branches.
    const TPeriodRecord& row = rows[static_cast<std::size_t>(p)];
    Results[kTotalOfPayments] = row.RunningPayment;
    Results[kTotalPrincipal] = row.RunningPrincipal;
    Results[kTotalExtraPayments] = row.RunningExtra;
    // With no extra payments, the future value stays 0 and the call is skipped.
    if (row.RunningExtra > 0.0) {
        Results[kFutureValueOfExtras] = FutureValueOfExtraPayments(loan_, p, DiscountRate);
    }

    const std::vector<TPeriodRecord>& before = loan_.ComparisonPeriods();
    if (before.empty()) {
        RaiseScheduleError(ScheduleError::ScheduleNotAllocated);
    }
    // The loan without extra payments runs longer: at the loan's last period all of its
    // interest counts; a list shorter than the loan ends where it ends.
    const int last = static_cast<int>(before.size()) - 1;
    // Example: the loan with extras has 200 rows and the comparison has 361. At p = 199, the last
    // row, the index is 360 and the full interest counts. At p = 100 the index is 100. If the
    // comparison had only 150 rows, p = 180 would use 149.
    const int beforeIndex = p + 1 == static_cast<int>(rows.size()) ? last : std::min(p, last);
    Results[kInterestBefore] = before[static_cast<std::size_t>(beforeIndex)].RunningInterest;
    Results[kInterestAfter] = row.RunningInterest;
    Results[kInterestSaved] = MoneySum(Results[kInterestBefore], -Results[kInterestAfter]);
    // Interest after extras times the bracket, in long double, rounded to cents. For example,
    // 12,345.67 at 25% gives 3,086.4175, which becomes 3,086.42.
    Results[kTaxesSaved] =
        Cents(static_cast<long double>(Results[kInterestAfter]) * TaxBracket / 100.0L);
    // Net interest is the interest after extras less the taxes saved, both already in cents.
    Results[kNetInterestAfterTaxes] = MoneySum(Results[kInterestAfter], -Results[kTaxesSaved]);
    Results[kDiscountedValue] = DiscountedValueOfRemainingPayments(loan_, p, DiscountRate);
}

// Plain text with CR LF line ends. The title is indented two tabs, then come the through line, the
// rates, and one line per result with a 34-wide caption and a 16-wide value to two decimals.
std::string TbufAmortSum::CopyText(std::string_view datePicture,
                                   const LocaleConventions& locale) const {
    const auto caption = [](int index) { return StripAccelerator(kCaptions[index]); };
    std::string text = "\t\t" + Caption + "\r\n\r\n";
    text += FormatText("\t%-25s", {caption(kThroughCaption)}, locale);
    // Period in 12 columns, then the formatted date right-aligned in 30; the "Date" caption
    // follows on its own line.
    text += FormatText("%12d %30s\r\n\r\n", {Period, EntryMask(datePicture).Format(Date, locale)},
                       locale);
    text += FormatText("%1s\r\n", {caption(kDateCaption)}, locale);
    text += FormatText("%-34s %16n\r\n", {caption(kDiscountRateCaption), DiscountRate}, locale);
    text += FormatText("%-34s %16n\r\n\r\n", {caption(kTaxBracketCaption), TaxBracket}, locale);
    for (int r = 0; r < kResultCount; ++r) {
        text += FormatText("%-34s %16.2m\r\n",
                           {caption(kFirstResultCaption + r), Results[static_cast<std::size_t>(r)]},
                           locale);
    }
    return text;
}

// The same content as CopyText, laid out on a page. The fixed-width Courier font keeps the padded
// captions and values lined up when centred.
void TbufAmortSum::Print(ReportCanvas& canvas, std::string_view datePicture,
                         const LocaleConventions& locale) const {
    const auto caption = [](int index) { return StripAccelerator(kCaptions[index]); };
    canvas.SetFont("Courier New", 10);
    PrintReportTitle(canvas, Caption);
    // The through caption starts at kThroughColumn and the date caption ends at kDateColumn; their
    // values go on the next line at the same positions.
    canvas.PrintLeft(caption(kThroughCaption), kThroughColumn);
    canvas.PrintRight(caption(kDateCaption), kDateColumn);
    canvas.NewLine();
    canvas.PrintLeft(FormatText("%d", {Period}, locale), kThroughColumn);
    canvas.PrintRight(EntryMask(datePicture).Format(Date, locale), kDateColumn);
    // Three line breaks: one ends the value line and two leave a gap before the rates.
    for (int line = 0; line < 3; ++line) {
        canvas.NewLine();
    }
    canvas.PrintCenter(
        FormatText("%-22s %15n", {caption(kDiscountRateCaption), DiscountRate}, locale),
        kReportCentre);
    canvas.NewLine();
    canvas.PrintCenter(FormatText("%-22s %15n", {caption(kTaxBracketCaption), TaxBracket}, locale),
                       kReportCentre);
    canvas.NewLine();
    canvas.NewLine();
    for (int r = 0; r < kResultCount; ++r) {
        canvas.PrintCenter(
            FormatText("%-34s %16m",
                       {caption(kFirstResultCaption + r), Results[static_cast<std::size_t>(r)]},
                       locale),
            kReportCentre);
        canvas.NewLine();
    }
}

}  // namespace qv
