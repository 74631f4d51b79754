/*
 * Writes a range of schedule rows as CSV text. The requested range is clamped to the period list.
 * Each row's label is quoted only when needed, its date is written as ISO text, and its amounts
 * are written in shortest round-trip form.
 */
#include "core/amortization/schedule_csv.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace qv {
namespace {

// Embedded quotes are doubled inside the added quotes, so a"b becomes "a""b".
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string IsoDate(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    // A year of 0 from DateToDMY is written as an empty field.
    if (year == 0) {
        return {};
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string ShortestReal(double value) {
    char text[32];
    // std::to_chars without a precision gives the shortest text that reads back to the same
    // double; 32 characters hold any double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string ScheduleCsv(const TbufFlexAmort& buffer, int first, int last) {
    std::string csv = "#/YR,Date,Payment,Principal,Interest,Balance\r\n";
    const std::vector<TPeriodRecord>& rows = buffer.Periods();
    // A first index above the clamped last index yields only the header line.
    const int from = std::max(first, 0);
    const int to = std::min(last, static_cast<int>(rows.size()) - 1);
    for (int n = from; n <= to; ++n) {
        const TPeriodRecord& row = rows[n];
        csv += CsvField(row.Label) + "," + IsoDate(row.Date) + "," + ShortestReal(row.Payment) +
               "," + ShortestReal(row.Principal) + "," + ShortestReal(row.Interest) + "," +
               ShortestReal(row.Balance) + "\r\n";
    }
    return csv;
}

}  // namespace qv
