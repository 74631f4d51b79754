/*
 * Chooses picture masks for entry fields by telephone country code. A territory table gives the
 * code, and a switch gives the currency mask for it. TMasks keeps the code, that mask and the
 * locale's short date pattern. The field masks depend on whether the code is 1, and DatePicture
 * rewrites the date pattern as a picture.
 */
#include "core/calculators/masks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qv {
namespace {

// This is the money mask in country 1, and the currency mask for any code the switch does not
// list.
constexpr std::string_view kDesignedMoneyMask = "$###,###,###.##";

struct TerritoryCode {
    std::string_view territory;
    int code;
};

// US and CA share code 1, so both get the designed masks.
constexpr std::array<TerritoryCode, 17> kTerritories = {{
    {"US", 1},
    {"CA", 1},
    {"NL", 31},
    {"BE", 32},
    {"FR", 33},
    {"ES", 34},
    {"IT", 39},
    {"CH", 41},
    {"AT", 43},
    {"DK", 45},
    {"SE", 46},
    {"NO", 47},
    {"DE", 49},
    {"BR", 55},
    {"PT", 351},
    {"IS", 354},
    {"FI", 358},
}};

// Codes that share a case share a mask. Code 0, from an unknown territory, takes the default.
std::string CurrencyMaskFor(int countryCode) {
    switch (countryCode) {
        case 31:
            return "c###,###,###.##";
        case 32:
        case 33:
        case 34:
        case 49:
        case 351:
        case 358:
            return "##,###,###.##CC";
        case 39:
            return "CC##,###,###.##";
        case 41:
            return "CCCC###,###.##";
        case 43:
            return "C###,###,###.##";
        case 45:
        case 47:
        case 55:
            return "CCC#,###,###.##";
        case 46:
        case 354:
            return "#,###,###.##CCC";
        default:
            return std::string(kDesignedMoneyMask);
    }
}

}  // namespace

// The comparison upper-cases only the given text, so "de" and "DE" both give 49. A wrong length or
// an unlisted territory gives 0.
int CountryCodeForTerritory(std::string_view territory) {
    for (const auto& entry : kTerritories) {
        if (entry.territory.size() == territory.size() &&
            std::equal(territory.begin(), territory.end(), entry.territory.begin(),
                       [](char a, char b) { return std::toupper(a) == b; })) {
            return entry.code;
        }
    }
    return 0;
}

TMasks::TMasks(int countryCode, std::string shortDatePattern)
    : countryCode_(countryCode),
      currencyMask_(CurrencyMaskFor(countryCode)),
      shortDatePattern_(std::move(shortDatePattern)) {}

std::string TMasks::MoneyFieldMask() const {
    return countryCode_ == 1 ? std::string(kDesignedMoneyMask) : currencyMask_;
}

std::string TMasks::RateFieldMask() const {
    return RateMask();
}

std::string TMasks::CountFieldMask() const {
    // Country 1 keeps "ii,iii". Every other country gets IntegerMask.
    return countryCode_ == 1 ? "ii,iii" : IntegerMask();
}

std::string TMasks::DatePicture(bool withCentury) const {
    // Each run of d, M or y in the pattern becomes a fixed-width field of the
    // picture; everything else is kept as a literal.
    std::string picture;
    std::size_t pos = 0;
    // For example, "M/d/yy" gives "mm/dd/yy". With withCentury set, "dd.MM.yy" gives "dd.mm.yyyy".
    // A single "d" still becomes "dd", and literals come out lower-cased too.
    while (pos < shortDatePattern_.size()) {
        const char c = static_cast<char>(std::tolower(shortDatePattern_[pos]));
        std::size_t run = 1;
        while (pos + run < shortDatePattern_.size() &&
               std::tolower(shortDatePattern_[pos + run]) == c) {
            ++run;
        }
        if (c == 'd' || c == 'm') {
            picture += std::string(2, c);
        } else if (c == 'y') {
            picture += withCentury ? "yyyy" : "yy";
        } else {
            picture += std::string(run, c);
        }
        pos += run;
    }
    // A picture longer than 10 characters is cut. For example, "yyyy-mm-dd" fits exactly, and
    // anything after it is dropped.
    return picture.substr(0, 10);
}

}  // namespace qv
