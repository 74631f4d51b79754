#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/locale_conventions.h"

namespace qv {

// A picture mask of an entry field and what it allows.
//
// Number pictures: '#', '9' and 'i' hold a digit, ',' asks for thousands separators, '.' is
// the decimal point, '$', 'C' and 'c' stand for the currency symbol ("$###,###,###.##",
// "##,###,###.##CC", "ii,iii", "##.####"). Date pictures are made of "mm", "dd", "yy" or
// "yyyy" and separators ("mm/dd/yyyy"); their values are day numbers.
class EntryMask {
  public:
    explicit EntryMask(std::string_view picture);

    const std::string& Picture() const { return picture_; }
    bool IsDate() const { return date_; }
    bool IsCurrency() const { return currency_; }
    bool IsGrouped() const { return grouped_; }
    int Decimals() const { return decimals_; }
    int IntegerDigits() const { return integerDigits_; }
    // The largest number the picture can show (999,999,999.99 for "$###,###,###.##").
    double Largest() const;

    // The value as the field shows it. A date that is not valid, and a number that is not
    // finite, show as an empty text.
    std::string Format(double value, const LocaleConventions& locale = UserLocale()) const;
    // The value of a text the field holds: an empty number reads as 0; nothing when the
    // text is not a finite number in the mask's form (or not a valid date).
    std::optional<double> Parse(std::string_view text,
                                const LocaleConventions& locale = UserLocale()) const;
    // Whether an edit may turn the text `before` into `after`: only characters the picture
    // allows, no more decimals than it has, and no more integer digits than it holds (or
    // than `before` already had).
    bool Accepts(std::string_view before, std::string_view after,
                 const LocaleConventions& locale = UserLocale()) const;

  private:
    bool AcceptsNumber(std::string_view before, std::string after,
                       const LocaleConventions& locale) const;
    bool AcceptsDate(std::string_view after) const;

    std::string picture_;
    bool date_ = false;
    bool currency_ = false;
    bool grouped_ = false;
    int decimals_ = 0;
    int integerDigits_ = 0;
};

}  // namespace qv
