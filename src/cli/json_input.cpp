#include "json_input.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <iterator>

#include "command_arguments.h"

namespace qv {

std::string ReadInput(const std::string& source, std::istream& in) {
    if (source == "-") {
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        throw UsageError("cannot read input file \"" + source + "\"");
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

double FiniteNumber(const nlohmann::json& value, const std::string& name) {
    if (!value.is_number()) {
        throw UsageError("\"" + name + "\" needs a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        throw UsageError("\"" + name + "\" needs a finite number");
    }
    return number;
}

TDayNumber ParseDate(const nlohmann::json& value, const std::string& name) {
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    const auto digits = [&text](std::size_t from, std::size_t count) {
        int number = 0;
        for (std::size_t k = from; k < from + count; ++k) {
            if (text[k] < '0' || text[k] > '9') {
                return -1;
            }
            number = number * 10 + (text[k] - '0');
        }
        return number;
    };
    TDayNumber date = kNoDate;
    if (value.is_string() && text.size() == 10 && text[4] == '-' && text[7] == '-') {
        date = DMYToDate(digits(8, 2), digits(5, 2), digits(0, 4));
    }
    if (date == kNoDate) {
        throw UsageError("bad date " + text + " in \"" + name +
                         "\" (a YYYY-MM-DD date from 1600 to 3999 is needed)");
    }
    return date;
}

std::string FormatDate(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace qv
