/*
 * Builds the Amortization Schedule window's clipboard text in one pass. Every piece is appended to
 * a single string through the put lambda, which formats with the given locale. The order is: the
 * title, the inputs two per line, a column header with one line per period, the settings, the
 * events and preferences, the borrower, and finally the collateral. Helper lambdas fetch input
 * captions without accelerators and the stored input values. Lines that need the saved header are
 * skipped when SavedHeader returns null.
 */
#include "core/amortization/schedule_copy_text.h"

#include <initializer_list>
#include <string_view>

#include "core/amortization/schedule_texts.h"
#include "core/text/captions.h"
#include "core/text/item_lists.h"
#include "core/text/text_format.h"

namespace qv {
namespace {

using Buffer = TbufFlexAmort;

// Indexes kYesNoItems with 0 for false and 1 for true.
std::string_view NoYes(bool value) {
    return kYesNoItems[value ? 1 : 0];
}

}  // namespace

std::string ScheduleCopyText(const TbufFlexAmort& buffer, const LocaleConventions& locale) {
    std::string text = buffer.Title + "\r\n\r\n";
    const auto put = [&](std::string_view format, std::initializer_list<FormatArg> args) {
        text += FormatText(format, args, locale);
    };
    const TransferRecord& inputs = buffer.CalcRecord;
    const auto label = [&](int field) { return StripAccelerator(inputs.fields.at(field).caption); };
    const auto date = [&](int field) {
        // Input values are held as doubles and are cast back to day numbers for date text.
        return ScheduleDateText(buffer, static_cast<TDayNumber>(inputs.Value(field)), locale);
    };
    // Rates and points are kept in single precision.
    const auto single = [&](int field) { return static_cast<float>(inputs.Value(field)); };

    // Each pair of puts makes one line: the left entry ends in two tabs and the right entry in
    // CRLF. The last pair adds a blank line before the period table.
    put("%-28s %16.2m\t\t", {label(Buffer::kPV), inputs.Value(Buffer::kPV)});
    // The payment count is read through Index, not Value, because it is printed with %d.
    put("%-28s %16d\r\n", {label(Buffer::kNumPmts), inputs.Index(Buffer::kNumPmts)});
    put("%-28s %16.4n\t\t", {label(Buffer::kRate), single(Buffer::kRate)});
    put("%-28s %16.2m\r\n", {label(Buffer::kPmt), inputs.Value(Buffer::kPmt)});
    put("%-28s %16s \t\t", {label(Buffer::kOrgDate), date(Buffer::kOrgDate)});
    put("%-28s %16s \r\n", {label(Buffer::kFirstPmtDate), date(Buffer::kFirstPmtDate)});
    put("%-28s %16s\t\t", {label(Buffer::kPYR), buffer.PaymentPeriodText()});
    put("%-28s %16s\r\n", {label(Buffer::kCmpPYR), buffer.CompoundingText()});
    put("%-28s %16.2n\t\t", {label(Buffer::kPoints), single(Buffer::kPoints)});
    put("%-28s %16s\r\n\r\n", {label(Buffer::kAmortMthd), buffer.AmortMethodText()});

    // The column header uses the same widths as the per-row lines in the loop below.
    put("%-5s\t%10s\t", {"#/Yr", "Date"});
    put("%20s\t%20s\t%20s\t%20s\r\n\r\n", {" E) Payment ", "Principal", "Interest", "Balance"});
    // Every period row is listed, with no range limit.
    for (const TPeriodRecord& row : buffer.Periods()) {
        put("%-5s\t%10s\t", {row.Label.View(), ScheduleDateText(buffer, row.Date, locale)});
        put("%20.2m\t%20.2m\t%20.2m\t%20.2m\r\n",
            {row.Payment, row.Principal, row.Interest, row.Balance});
    }

    const TLoanSettings& settings = buffer.Settings;
    // Question marks are stripped from each caption before it is printed.
    const auto setting = [&](std::string_view format, std::string_view caption,
                             const std::string& value) {
        put(format, {WithoutQuestionMarks(caption), value});
    };
    text += "\r\n\r\n";
    setting("%-28s %16s\t", "Rate Basis?:", buffer.RateBasisText());
    setting("%-31s %16s\r\n", "Loan Acceleration Method?:", buffer.AccelMethodText());
    setting("%-28s %16s\t", "Points Are?:", PointsPaidHowText(settings));
    setting("%-31s %16s\r\n", "&Twice monthly payment days?:", TwiceMonthlyDaysText(settings));
    setting("%-28s %16s\t", "Weekend Adjustment Method?:", WeekendAdjustText(settings));
    setting("%-31s %16s\r\n", "Last Period Adjusting Method?:", LastPeriodAdjustText(settings));
    // The flag indexes kFalseTrueItems; the result is wrapped in std::string because setting takes
    // a const string reference.
    setting("%-28s %16s\t",
            "Apply US Rule?:", std::string(kFalseTrueItems[settings.ApplyUSRule ? 1 : 0]));
    setting("%-31s %16s\r\n", "Last Day of Month Adjustment?:", LastDayOfMonthText(settings));
    setting("%-28s %16s\t", "Odd Days Interest Paid When?:", OddInterestPaidWhenText(settings));
    setting("%-31s %16s\r\n", "Odd Days Interest Calculation?:", OddInterestCalcText(settings));
    // Caption and value widths trade off so the columns still line up. Every left entry totals 45
    // characters (28+1+16 or 31+1+13) and every right entry 48 (31+1+16 or 34+1+13), unless a text
    // overflows its width.
    setting("%-31s %13s\t", "Short Period Interest Paid How?:", ShortInterestPaidHowText(settings));
    setting("%-34s %13s\r\n",
            "Short Period Interest Calculation?:", ShortInterestCalcText(settings));

    // Without a header the one-time fees and the borrower run on from the line before.
    const TLoanHeader* header = buffer.SavedHeader();
    const TScheduleEvents& events = buffer.Events;
    const TAmortPreferences& preferences = buffer.Preferences;
    put("%-28s %16d", {"Balloon at Payment Number:", events.BalloonPeriod});
    if (header != nullptr) {
        put("%-31s %16.2m\r\n", {"Balloon Payment Amount:", header->FinalBalloonAmount});
    }
    // The one-time fees line keeps the 45-character left width (24+1+20).
    put("%-24s %20.2m\t", {"Total One Time Fees:", events.OneTimeFees});
    put("%-43s %4s\r\n", {"Force Payment Calculation:", NoYes(preferences.ForcePaymentCalc)});
    put("%-40s %4s\t", {"Recalc Pmt After 0 Pmt:", NoYes(preferences.RecalcPmtAfterZero)});
    put("%-43s %4s\r\n", {"Optimize Payments:", NoYes(preferences.OptimizePayments)});
    put("%-40s %4d", {"Number of Initial Interest Only Periods:", events.InterestOnlyPeriods});
    if (header != nullptr) {
        put("%-31s %16.2m\r\n\r\n", {"Amount Due to Points:", header->PointsAmount});
    }

    // The borrower lines follow the same 45/48 split: 12+1+32 or 10+1+34 on the left, 15+1+32 or
    // 13+1+34 on the right.
    const TAccountInfo& borrower = buffer.AccountInfo();
    put("%-12s %32s\t", {"First Name:", borrower.FirstName});
    put("%-15s %32s\r\n", {"Last Name:", borrower.LastName});
    // Business stands alone on its line and ends with CRLF straight after the left width.
    put("%-10s %34s\r\n", {"Business:", borrower.Business});
    put("%-12s %32s\t", {"Address:", borrower.Address1});
    put("%-15s %32s\r\n", {"Address:", borrower.Address2});
    put("%-12s %32s\t", {"City:", borrower.City});
    put("%-15s %32s\r\n", {"State:", borrower.State});
    put("%-12s %32s\t", {"ZIP:", borrower.Zip});
    put("%-15s %32s\r\n", {"Country:", borrower.Country});
    put("%-10s %34s\t", {"Phone:", borrower.Phone1});
    put("%-13s %34s\r\n\r\n", {"Phone:", borrower.Phone2});

    // Without a header, the text ends after the blank line that follows the phone numbers.
    if (header != nullptr) {
        put("%-14s %30s\t", {"Collateral:", header->Collateral});
        put("%-27s %20s\r\n", {"Additional Collateral:", header->OtherCollateral});
        put("%-24s %20s\t", {"Block No:", header->BlockNumber});
        put("%-27s %20s\r\n", {"Lot No:", header->LotNumber});
        put("%-18s %26s\r\n", {"Property Address:", header->PropertyAddress});
        put("%-10s %34s\t", {"City:", header->PropertyCity});
        put("%-13s %34s\r\n", {"State", header->PropertyState});
        put("%-10s %34s\t", {"ZIP:", header->PropertyZip});
        put("%-13s %34s\r\n", {"Country:", header->PropertyCountry});
    }
    return text;
}

}  // namespace qv
