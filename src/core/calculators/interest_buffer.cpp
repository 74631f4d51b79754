/*
 * Builds the compound and simple interest calculator: a field table per buffer whose two date
 * fields start at today, its local defaults, and the buffer's methods. InterestFieldTable's
 * constructor fills the table and layout before TbufCalculator reads them. DaysChanged and
 * DatesChanged keep the day count and the two dates in step in CalcRecord, and RefreshWeekdays
 * writes the weekday text beside each date. Compute names the weekdays in the record it is given,
 * passes the amount, days, rate, compounding index and basis index to GrowByDays, and writes the
 * four results. CopyText and PrintLines then format CalcRecord for the clipboard and the printout.
 */
#include "core/calculators/interest_buffer.h"

#include "core/base/today.h"
#include "core/calculators/field_range_error.h"
#include "core/calculators/interest_growth.h"
#include "core/calculators/standard_fields.h"
#include "core/finance/day_number.h"
#include "core/settings/program_settings.h"
#include "core/text/captions.h"
#include "core/text/item_lists.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

using B = TbufInterest;

// The entries follow the DefaultField order: compounding, rate basis, rate. Each target is a Field
// of CalcRecord, and each global gives the value taken from the program settings.
const std::array<DefaultFieldSpec, 3> kDefaults = {{
    DefaultCompoundingField(B::kCmpPYR),
    {.label = "lDefaultRateBasis",
     .control = "cbxDefaultRateBasis",
     .caption = "Rate &Basis?:",
     .items = kDaysPerYearItems,
     .helpContext = 44,
     .target = B::kRateBasis,
     // Of the global bases only Actual/365 has a 365-day year here.
     .global =
         [](const TStRegIniEx& g) {
             // This returns a combo index of this calculator. For example, a global basis equal to
             // kDaysPerYearRateBasisOffset + kYearActual365 gives 1 (Actual/365). Any other global
             // basis gives 0 (Actual/360).
             return g.RateBasis() == kDaysPerYearRateBasisOffset + kYearActual365 ? 1.0 : 0.0;
         }},
    DefaultAnnualRateField(B::kRate, 9),
}};

// This is the form in which the date fields keep their values: a day number, not a calendar date.
TDayNumber TodaysDayNumber() {
    const CalendarDate today = Today();
    return DMYToDate(today.day, today.month, today.year);
}

// Negative values are rejected before DayOfWeek is asked. Any value whose day number has no
// weekday is also not a date.
bool IsDate(double value) {
    return value >= 0 && DayOfWeek(static_cast<TDayNumber>(value)) != kNoWeekday;
}

}  // namespace

// Today is read once, so the two date fields start on the same day.
InterestFieldTable::InterestFieldTable() {
    const double today = TodaysDayNumber();
    // The order must match the Field enum, because those values index this table, Layout().fields
    // and CalcRecord.fields alike. The weekday entries are text outputs that NameWeekdays fills.
    // The results are outputs that are not stored.
    InterestFields = {{
        {.label = "lPV",
         .control = "oedPV",
         .caption = "&Amount?:",
         .kind = FieldKind::Money,
         .helpContext = 6},
        {.label = "lNumDays",
         .control = "oedNumDays",
         .caption = "&Number of Days? (#):",
         .kind = FieldKind::LongCount,
         .helpContext = 38,
         .mask = "iii,iii"},
        AnnualRateField(9),
        {.label = "lStartDay",
         .control = "StartDay",
         .kind = FieldKind::Text,
         .output = true,
         .printFormat = "-",
         .valueName = "Start Day"},
        {.label = "lStartDate",
         .control = "oedStartDate",
         .caption = "&Start Date?:",
         .kind = FieldKind::Date,
         .publisher = today,
         .helpContext = 40},
        {.label = "lEndDay",
         .control = "EndDay",
         .kind = FieldKind::Text,
         .output = true,
         .printFormat = "-",
         .valueName = "End Day"},
        {.label = "lEndDate",
         .control = "oedEndDate",
         .caption = "End Da&te?:",
         .kind = FieldKind::Date,
         .publisher = today,
         .helpContext = 42},
        CompoundingField(),
        {.label = "lRateBasis",
         .control = "cbxRateBasis",
         .caption = "Rate &Basis?:",
         .kind = FieldKind::Combo,
         .items = kDaysPerYearItems,
         .helpContext = 44},
        {.label = "lInterest",
         .control = "oedInterest",
         .caption = "Interest For Term:",
         .kind = FieldKind::Money,
         .output = true,
         .stored = false},
        {.label = "lFV",
         .control = "oedFV",
         .caption = "Future Value:",
         .kind = FieldKind::Money,
         .output = true,
         .stored = false},
        {.label = "lAPY",
         .control = "oedAPY",
         .caption = "Annual Percentage Yield (APY):",
         .kind = FieldKind::Rate,
         .output = true,
         .stored = false,
         .mask = "##.####"},
        {.label = "lDailyRate",
         .control = "oedDailyRate",
         .caption = "Daily Periodic Rate:",
         .kind = FieldKind::Rate,
         .output = true,
         .stored = false,
         .printFormat = "%.6n",
         .mask = "##.######"},
    }};
    // The layout is built only after InterestFields is filled, because it takes its fields from
    // this buffer's own table.
    InterestLayout = {
        .name = "Compound/Simple Interest Calculator",
        .windowClass = "TcalcInterest",
        .helpContext = 7,
        .clientWidth = 370,
        .clientHeight = 520,
        .fields = InterestFields,
        .defaults = kDefaults,
    };
}

// InterestFieldTable comes first in the base list, so InterestLayout already exists when
// TbufCalculator's constructor receives it.
TbufInterest::TbufInterest() : TbufCalculator(InterestLayout) {
    RefreshWeekdays();
}

// For each date, the weekday from DayOfWeek indexes DayNames, Sunday first. A date with no weekday
// leaves the text empty, so a bad date never keeps a stale name.
void TbufInterest::NameWeekdays(TransferRecord& record) const {
    for (const auto& [day, date] : {std::pair{kStartDay, kStartDate}, {kEndDay, kEndDate}}) {
        const int weekday = DayOfWeek(static_cast<TDayNumber>(record.Value(date)));
        record.fields[day].text = weekday == kNoWeekday ? std::string() : DayNames[weekday];
    }
}

// This acts only on CalcRecord. Compute calls NameWeekdays on whatever record it is handed.
void TbufInterest::RefreshWeekdays() {
    NameWeekdays(CalcRecord);
}

// A count of 0 leaves both dates alone. A positive count moves the end date from the start date,
// and a negative count moves the start date from the end date. For example, -10 puts the start 10
// days before the end. Nothing moves when the anchor is not a date or AddDMY gives kNoDate.
void TbufInterest::DaysChanged() {
    const int days = CalcRecord.Index(kNumDays);
    if (days == 0) {
        return;
    }
    const Field from = days < 0 ? kEndDate : kStartDate;
    const Field moved = days < 0 ? kStartDate : kEndDate;
    if (!IsDate(CalcRecord.Value(from))) {
        return;
    }
    const TDayNumber date = AddDMY(static_cast<TDayNumber>(CalcRecord.Value(from)), days, 0, 0);
    if (date != kNoDate) {
        CalcRecord.fields[moved].value = date;
        RefreshWeekdays();
    }
}

// Weekdays are refreshed before the check, so an invalid date still blanks its name. The day count
// is end minus start. It can be negative: an end 5 days before the start gives -5.
void TbufInterest::DatesChanged() {
    RefreshWeekdays();
    const double start = CalcRecord.Value(kStartDate);
    const double end = CalcRecord.Value(kEndDate);
    if (IsDate(start) && IsDate(end)) {
        CalcRecord.fields[kNumDays].value = end - start;
    }
}

// The yield and the daily rate go through CheckedFieldValue with no item count. This keeps them as
// single-precision rates and raises EFieldRange for a value that does not fit. The interest and
// future value are written as GrowByDays gives them.
int TbufInterest::Compute(TransferRecord& record) {
    NameWeekdays(record);
    const InterestGrowth growth = GrowByDays({.amount = record.Value(kPV),
                                              .days = record.Index(kNumDays),
                                              .annualPercent = record.Value(kRate),
                                              .compounding = record.Index(kCmpPYR),
                                              .yearBasis = record.Index(kRateBasis)});
    record.fields[kInterest].value = static_cast<double>(growth.interest);
    record.fields[kFV].value = static_cast<double>(growth.futureValue);
    for (const auto& [field, percent] :
         {std::pair{kAPY, growth.yieldPercent}, {kDailyRate, growth.dailyRatePercent}}) {
        const FieldSpec& spec = Layout().fields[field];
        record.fields[field].value =
            CheckedFieldValue(spec.caption, spec.kind, 0, static_cast<double>(percent));
    }
    // -1 marks no field as solved. This calculator has no unknown to report.
    return -1;
}

// The text is the title, a blank line, then one CRLF-terminated line per field, with accelerator
// marks stripped from the captions.
std::string TbufInterest::CopyText() const {
    std::string text = Title + "\r\n\r\n";
    auto line = [&](std::string_view format, int field) {
        text += FormatText(format,
                           {StripAccelerator(CalcRecord.fields[field].caption), ValueArg(field)});
    };
    // Each date line shows the caption left-aligned in 24 columns, the weekday name right-aligned
    // in 15, and the date in 10.
    auto dateLine = [&](int day, int date) {
        text +=
            FormatText("%-24s %15s %10s\r\n", {StripAccelerator(CalcRecord.fields[date].caption),
                                               CalcRecord.fields[day].text, ValueArg(date)});
    };
    line("%-34s %16.2m\r\n", kPV);
    line("%-34s %16d\r\n", kNumDays);
    line("%-34s %16.4n\r\n", kRate);
    dateLine(kStartDay, kStartDate);
    dateLine(kEndDay, kEndDate);
    line("%-34s %16s\r\n", kCmpPYR);
    line("%-34s %16s\r\n", kRateBasis);
    line("%-34s %16.2m\r\n", kInterest);
    line("%-34s %16.2m\r\n", kFV);
    line("%-34s %16.4n\r\n", kAPY);
    line("%-34s %16.6n\r\n", kDailyRate);
    return text;
}

// Each date is printed after the name of its weekday.
std::vector<CaptionValue> TbufInterest::PrintLines() const {
    // Any base line whose caption equals a date field's caption gets that date's weekday prefixed.
    // A date of value "V" on a Monday prints as "Monday V".
    std::vector<CaptionValue> lines = TbufCalculator::PrintLines();
    for (const auto& [day, date] : {std::pair{kStartDay, kStartDate}, {kEndDay, kEndDate}}) {
        for (CaptionValue& line : lines) {
            if (line.caption == CalcRecord.fields[date].caption) {
                line.value = CalcRecord.fields[day].text + " " + line.value;
            }
        }
    }
    return lines;
}

// With the default PaperWidth of 8.5, the centre is 4.25.
double TbufInterest::PrintCentre() const {
    return PaperWidth / 2;
}

}  // namespace qv
