/*
 * Prints an amortization schedule onto a ReportCanvas from a flex amortization buffer and a
 * context that holds the preparer, today's date, the font and a date picture. The private
 * ScheduleReport class does the work. Print sets the font and tabs and prints the title. It then
 * prints page 1: the inputs, settings and events as centred label and value lines, and optionally
 * the collateral and borrower blocks. Last it prints the schedule pages. On those pages one flag,
 * pageBreakDue_, is set by CheckRoom after each row or totals block and acted on by MakeRoom
 * before the next one. Rows are summed into fiscal-year and running totals, which print when a row
 * opens a new fiscal year and once more after the last row.
 */
#include "core/amortization/schedule_report.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/amortization/loan_details.h"
#include "core/amortization/schedule_texts.h"
#include "core/base/today.h"
#include "core/calculators/entry_mask.h"
#include "core/calculators/masks.h"
#include "core/printing/report_layout.h"
#include "core/settings/program_settings.h"
#include "core/text/captions.h"
#include "core/text/item_lists.h"
#include "core/text/text_format.h"

namespace qv {
namespace {

using Buffer = TbufFlexAmort;

// Vertical position given to SetYPos for the borrower block. The column, page and rule constants
// below are x positions: right edges for PrintRight, left edges for PrintLeft, or the ends of
// lines drawn with DrawLine.
constexpr double kBorrowerTop = 8.5;
constexpr double kPageLeft = 0.3;
constexpr double kPageRight = 7.75;
constexpr double kRuleRight = 8.0;
// Vertical offset from the current baseline down to a drawn rule, so the rule sits just under the
// text above it.
constexpr double kRuleDrop = 0.07;
constexpr double kLabelColumn = 0.75;
// The "#/YR" heading is right-aligned a little left of the row labels it stands over (0.65 against
// 0.75).
constexpr double kLabelHeadColumn = 0.65;
constexpr double kDateColumn = 2.0;
constexpr double kPaymentColumn = 3.5;
constexpr double kPrincipalColumn = 4.75;
constexpr double kInterestColumn = 6.5;
constexpr double kBalanceColumn = 7.75;
// The totals rule runs from left of the Payment column to just past the Interest column's right
// edge (6.5), covering only the three summed columns.
constexpr double kTotalsRuleLeft = 2.55;
constexpr double kTotalsRuleRight = 6.6;
// A schedule page ends once fewer lines than this are left below a row or a totals block.
constexpr int kLeastLinesLeft = 7;

// Empty text counts as blank, and so does text of spaces only; a tab or any other character counts
// as content.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// "First M. Last"; the initial and its period only when there is an initial.
std::string BorrowerName(const TAccountInfo& borrower) {
    std::string name = borrower.FirstName + " ";
    if (!IsBlank(borrower.MiddleInitial)) {
        name += borrower.MiddleInitial + ". ";
    }
    return name + borrower.LastName;
}

// The parts that are not blank, a blank between each two.
std::string JoinedWithBlanks(std::initializer_list<std::string> parts) {
    // Blank parts are dropped before joining, so no doubled blanks appear. For example {"Austin,",
    // "", "78701"} gives "Austin, 78701", and all-blank parts give "".
    std::string line;
    for (const std::string& part : parts) {
        if (IsBlank(part)) {
            continue;
        }
        if (!line.empty()) {
            line += " ";
        }
        line += part;
    }
    return line;
}

// Sums of schedule rows. Payments also includes each row's extra payment, so it counts everything
// paid, while a row's Payment column shows only the regular payment.
struct Totals {
    double Payments = 0.0;
    double Principal = 0.0;
    double Interest = 0.0;

    void Add(const TPeriodRecord& row) {
        Payments += row.Payment + row.ExtraPayment;
        Principal += row.Principal;
        Interest += row.Interest;
    }
};

// Only the month is kept; the day and year that DateToDMY fills in are dropped.
int MonthOf(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    return month;
}

// Holds references to the canvas, buffer and context, so all three must outlive it.
// PrintAmortizationSchedule builds it as a temporary and calls Print once.
class ScheduleReport {
  public:
    ScheduleReport(ReportCanvas& canvas, const Buffer& buffer,
                   const TScheduleReportContext& context)
        : canvas_(canvas), buffer_(buffer), context_(context) {}

    // The font and tab stops are set before anything prints. PrintSchedule starts with NewPage, so
    // the schedule always begins on a fresh page after the page-1 blocks.
    void Print() {
        canvas_.SetFont(context_.Font.name, context_.Font.size);
        SetStandardTabs(canvas_, context_.Font.size);
        PrintReportTitle(canvas_, buffer_.Title, 3);
        PrintInputs();
        PrintSettings();
        PrintEvents();
        if (buffer_.PrintDetails) {
            PrintCollateral();
            PrintBorrower();
        }
        PrintSchedule();
    }

  private:
    // Every page-1 label and value line passes through here. The formatted text is centred on
    // kReportCentre and the canvas then moves down one line.
    void Centred(std::string_view format, std::initializer_list<FormatArg> args) {
        canvas_.PrintCenter(FormatText(format, args), kReportCentre);
        canvas_.NewLine();
    }

    // The caption of a calculator field, with its accelerator marker and question marks removed.
    // fields.at throws for a field that is not present.
    std::string InputLabel(int field) const {
        return WithoutQuestionMarks(StripAccelerator(buffer_.CalcRecord.fields.at(field).caption));
    }

    // The field's stored numeric value is cast to a day number and shown in the buffer's date
    // picture.
    std::string InputDate(int field) const {
        return ScheduleDateText(buffer_, static_cast<TDayNumber>(buffer_.CalcRecord.Value(field)));
    }

    // Each line is a 42-wide left-justified label, a blank and a 16-wide value, 59 characters in
    // all. The payment count is read through Index, not Value.
    void PrintInputs() {
        const TransferRecord& inputs = buffer_.CalcRecord;
        // Rates and points are kept in single precision.
        const auto single = [&](int field) { return static_cast<float>(inputs.Value(field)); };
        Centred("%-42s %16.2m", {InputLabel(Buffer::kPV), inputs.Value(Buffer::kPV)});
        Centred("%-42s %16d", {InputLabel(Buffer::kNumPmts), inputs.Index(Buffer::kNumPmts)});
        Centred("%-42s %16.4f", {InputLabel(Buffer::kRate), single(Buffer::kRate)});
        Centred("%-42s %16.2m", {InputLabel(Buffer::kPmt), inputs.Value(Buffer::kPmt)});
        Centred("%-42s %16s", {InputLabel(Buffer::kOrgDate), InputDate(Buffer::kOrgDate)});
        Centred("%-42s %16s",
                {InputLabel(Buffer::kFirstPmtDate), InputDate(Buffer::kFirstPmtDate)});
        Centred("%-42s %16s", {InputLabel(Buffer::kPYR), buffer_.PaymentPeriodText()});
        Centred("%-42s %16s", {InputLabel(Buffer::kCmpPYR), buffer_.CompoundingText()});
        Centred("%-42s %16.2n", {InputLabel(Buffer::kPoints), single(Buffer::kPoints)});
        Centred("%-42s %16s", {InputLabel(Buffer::kAmortMthd), buffer_.AmortMethodText()});
    }

    // These captions carry question marks like the calculator captions, so they go through
    // WithoutQuestionMarks too. ApplyUSRule selects item 1 of kYesNoItems when set and item 0 when
    // not. A blank line closes the block.
    void PrintSettings() {
        const TLoanSettings& settings = buffer_.Settings;
        const auto line = [&](std::string_view caption, const std::string& value) {
            Centred("%-42s %16s", {WithoutQuestionMarks(caption), value});
        };
        line("Rate Basis?:", buffer_.RateBasisText());
        line("Loan Acceleration Method?:", buffer_.AccelMethodText());
        line("Weekend Adjustment Method?:", WeekendAdjustText(settings));
        line("Last Period Adjusting Method?:", LastPeriodAdjustText(settings));
        line("Apply US Rule?:", std::string(kYesNoItems[settings.ApplyUSRule ? 1 : 0]));
        line("Last Day of Month Adjustment?:", LastDayOfMonthText(settings));
        canvas_.NewLine();
    }

    // Each event line prints only when its value is nonzero, so a loan without events adds nothing
    // here.
    void PrintEvents() {
        const TScheduleEvents& events = buffer_.Events;
        if (events.BalloonPeriod != 0) {
            Centred("%-42s %16d", {"Balloon Period Number :", events.BalloonPeriod});
        }
        if (events.OneTimeFees != 0.0) {
            Centred("%-42s %16.2m", {"Total One Time Fees:", events.OneTimeFees});
        }
        if (events.InterestOnlyPeriods != 0) {
            Centred("%-42s %16d",
                    {"Number of Initial Interest Only Periods:", events.InterestOnlyPeriods});
        }
    }

    // Prints nothing when the buffer has no saved header, and skips any line whose text is blank.
    // The address lines use a 20-wide label and a 38-wide value, still 59 characters, so their
    // centring matches the other lines.
    void PrintCollateral() {
        const TLoanHeader* header = buffer_.SavedHeader();
        if (header == nullptr) {
            return;
        }
        const auto line = [&](std::string_view format, std::string_view label,
                              const std::string& text) {
            if (!IsBlank(text)) {
                Centred(format, {label, text});
            }
        };
        line("%-42s %16s", "Collateral:", header->Collateral);
        line("%-42s %16s", "Additional Collateral:", header->OtherCollateral);
        line("%-42s %16s", "Block No:", header->BlockNumber);
        line("%-42s %16s", "Lot No:", header->LotNumber);
        line("%-20s %38s", "Property Address:", header->PropertyAddress);
        const std::string& city = header->PropertyCity;
        const std::string& state = header->PropertyState;
        if (!IsBlank(city) || !IsBlank(state)) {
            // The comma goes after the city only when both city and state are present. "Austin",
            // "TX", "78701" gives "Austin, TX 78701"; a blank state gives "Austin 78701"; a blank
            // city gives "TX 78701".
            const std::string cityPart = IsBlank(state) || IsBlank(city) ? city : city + ",";
            line("%-20s %38s", "", JoinedWithBlanks({cityPart, state, header->PropertyZip}));
        } else {
            // With neither a city nor a state, the ZIP gets its own labelled line.
            line("%-20s %38s", "ZIP:", header->PropertyZip);
        }
        line("%-20s %38s", "Country:", header->PropertyCountry);
    }

    // SetYPos puts the block at a fixed height whatever page 1 held above it. Every format adds up
    // to 49 characters after the tab (18+1+30, 9+40, 39+10), so all the values end at the same
    // right edge. Only the two phone lines are conditional.
    void PrintBorrower() {
        const TAccountInfo& borrower = buffer_.AccountInfo();
        const auto field = [&](std::string_view label, const std::string& text) {
            canvas_.PrintTabbedLn(FormatText("\t%-18s %30s", {label, text}));
        };
        const auto unlabelled = [&](std::string_view format, const std::string& text) {
            canvas_.PrintTabbedLn(FormatText(format, {"", text}));
        };
        canvas_.SetYPos(kBorrowerTop);
        field("Prepared For:", BorrowerName(borrower));
        field("Business:", borrower.Business);
        field("Address:", borrower.Address1);
        unlabelled("\t%-9s%40s", borrower.Address2);
        // ", " and the state are added only when the state is not blank.
        unlabelled("\t%-9s%40s",
                   IsBlank(borrower.State) ? borrower.City : borrower.City + ", " + borrower.State);
        unlabelled("\t%-39s%10s", borrower.Zip);
        unlabelled("\t%-9s%40s", borrower.Country);
        if (PhoneEntered(borrower.Phone1)) {
            field("Phone 1:", borrower.Phone1);
        }
        if (PhoneEntered(borrower.Phone2)) {
            field("Phone 2:", borrower.Phone2);
        }
        field("Ext:", borrower.Phone2Extension);
        canvas_.NewLine();
        canvas_.NewLine();
        field("Prepared By:", context_.Preparer);
    }

    // Clears pageBreakDue_ and then prints the page heading: two blank lines; a line with
    // "Prepared For" and "Prepared By"; a bold line with "Prepared On", the title and the page
    // number the canvas reports after NewPage; four blank lines; the bold underlined column heads;
    // and a rule just under them.
    void StartSchedulePage() {
        canvas_.NewPage();
        pageBreakDue_ = false;
        canvas_.NewLine();
        canvas_.NewLine();
        canvas_.PrintLeft("Prepared For: " + BorrowerName(buffer_.AccountInfo()), kPageLeft);
        canvas_.PrintRight("Prepared By: " + context_.Preparer, kPageRight);
        canvas_.NewLine();
        canvas_.SetBold(true);
        canvas_.PrintLeft(
            "Prepared On: " + EntryMask(context_.ShortDatePicture).Format(context_.Today),
            kPageLeft);
        canvas_.PrintCenter(buffer_.Title, kReportCentre);
        canvas_.PrintRight(FormatText("Page: %d", {canvas_.PageNumber()}), kPageRight);
        canvas_.SetBold(false);
        for (int line = 0; line < 4; ++line) {
            canvas_.NewLine();
        }
        canvas_.SetBold(true);
        canvas_.SetUnderline(true);
        canvas_.PrintRight("#/YR", kLabelHeadColumn);
        canvas_.PrintRight("Date", kDateColumn);
        canvas_.PrintRight("Payment", kPaymentColumn);
        canvas_.PrintRight("Principal", kPrincipalColumn);
        canvas_.PrintRight("Interest", kInterestColumn);
        canvas_.PrintRight("Balance", kBalanceColumn);
        canvas_.SetBold(false);
        canvas_.SetUnderline(false);
        const double rule = canvas_.YPos() + kRuleDrop;
        canvas_.DrawLine(kPageLeft, rule, kRuleRight, rule);
        canvas_.NewLine();
    }

    // Called before anything is printed on a schedule page, so that no page is started
    // without something to go on it.
    void MakeRoom() {
        if (pageBreakDue_) {
            StartSchedulePage();
        }
    }

    // For example, 6 lines left sets the flag (6 < 7) and the next row starts a new page; 7 lines
    // left does not.
    void CheckRoom() { pageBreakDue_ = canvas_.LinesLeft() < kLeastLinesLeft; }

    // A row takes one line, or two when it has an extra payment, which repeats the label.
    // CheckRoom runs after both lines so the check sees the space they used.
    void PrintRow(const TPeriodRecord& row) {
        MakeRoom();
        canvas_.PrintRight(row.Label, kLabelColumn);
        canvas_.PrintRight(ScheduleDateText(buffer_, row.Date), kDateColumn);
        canvas_.PrintRight(FormatText("%m", {row.Payment}), kPaymentColumn);
        canvas_.PrintRight(FormatText("%m", {row.Principal}), kPrincipalColumn);
        canvas_.PrintRight(FormatText("%m", {row.Interest}), kInterestColumn);
        canvas_.PrintRight(FormatText("%m", {row.Balance}), kBalanceColumn);
        canvas_.NewLine();
        if (row.ExtraPayment != 0.0) {
            canvas_.PrintRight(row.Label, kLabelColumn);
            canvas_.PrintRight("Extra:", kDateColumn);
            canvas_.PrintRight(FormatText("%m", {row.ExtraPayment}), kPaymentColumn);
            canvas_.NewLine();
        }
        CheckRoom();
    }

    void PrintTotalsLine(std::string_view label, const Totals& totals) {
        canvas_.PrintRight(label, kDateColumn);
        canvas_.PrintRight(FormatText("%m", {totals.Payments}), kPaymentColumn);
        canvas_.PrintRight(FormatText("%m", {totals.Principal}), kPrincipalColumn);
        canvas_.PrintRight(FormatText("%m", {totals.Interest}), kInterestColumn);
        canvas_.NewLine();
    }

    // Two lines: the year's totals, then the running totals. The rule over them is drawn just
    // under the last row.
    void PrintTotals(const Totals& year, const Totals& running) {
        MakeRoom();
        // Under the row above, whose baseline is one line up.
        const double rule = canvas_.YPos() - canvas_.LineHeight() + kRuleDrop;
        canvas_.DrawLine(kTotalsRuleLeft, rule, kTotalsRuleRight, rule);
        canvas_.SetUnderline(true);
        PrintTotalsLine("Annual Totals:", year);
        PrintTotalsLine("Running Totals:", running);
        canvas_.SetUnderline(false);
        CheckRoom();
    }

    // A fiscal year closes at the first record of its start month, the month after the
    // year-ending month.
    void PrintSchedule() {
        // A month number from 1 to 12 is assumed. A year ending in month 12 gives 12 % 12 + 1 = 1,
        // and one ending in month 6 gives 7.
        const int startMonth = buffer_.Preferences.YearEndingMonth % 12 + 1;
        StartSchedulePage();
        Totals year;
        Totals running;
        const std::vector<TPeriodRecord>& rows = buffer_.Periods();
        // Totals close before the row is added, so the opening row counts toward the new year. Row
        // 0 never closes a year, so a loan starting in the start month prints no empty year. A run
        // of rows in the start month (for example twice-monthly payments) closes the year only
        // once, because the previous row must lie in another month.
        for (std::size_t n = 0; n < rows.size(); ++n) {
            if (n > 0 && MonthOf(rows[n].Date) == startMonth &&
                MonthOf(rows[n - 1].Date) != startMonth) {
                PrintTotals(year, running);
                year = Totals{};
            }
            year.Add(rows[n]);
            running.Add(rows[n]);
            PrintRow(rows[n]);
        }
        // With no rows only the heading page prints, with no totals.
        if (!buffer_.Periods().empty()) {
            PrintTotals(year, running);
        }
    }

    ReportCanvas& canvas_;
    const Buffer& buffer_;
    const TScheduleReportContext& context_;
    // Set by CheckRoom and cleared by StartSchedulePage; it starts false because PrintSchedule
    // opens the first schedule page itself.
    bool pageBreakDue_ = false;
};

}  // namespace

TScheduleReportContext CurrentScheduleReportContext(const TStRegIniEx& regIni,
                                                    const TFontEx& printerFont,
                                                    const TMasks& masks) {
    // The fields in declaration order: the settings' preparer, today's day number, the printer
    // font and the masks' DatePicture(false) picture.
    return {regIni.Preparer(), DayNumberOf(Today()), printerFont.Font(), masks.DatePicture(false)};
}

PageSetup ScheduleReportPageSetup() {
    return StandardPageSetup({0.5, 0.5, 0.75, 0.75});
}

void PrintAmortizationSchedule(ReportCanvas& canvas, const TbufFlexAmort& buffer,
                               const TScheduleReportContext& context) {
    ScheduleReport(canvas, buffer, context).Print();
}

}  // namespace qv
