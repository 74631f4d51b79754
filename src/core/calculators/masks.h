#pragma once

#include <string>
#include <string_view>

namespace qv {

// The telephone country code the masks are chosen by, for an ISO 3166
// territory ("DE" -> 49); 0 for a territory the mask table does not know.
int CountryCodeForTerritory(std::string_view territory);

// Picture masks of entry fields, adapted to the user's country.
class TMasks {
  public:
    explicit TMasks(int countryCode, std::string shortDatePattern = "M/d/yy");

    int CountryCode() const { return countryCode_; }
    const std::string& CurrencyMask() const { return currencyMask_; }
    static std::string RateMask() { return "##.####"; }
    static std::string IntegerMask() { return "999,999"; }
    static std::string LongMoneyMask() { return "$###,###,###.########"; }
    static std::string LongNumberMask() { return "#,###.###########"; }

    // The masks a calculator gives its money, rate and count fields: the
    // designed ones in country 1, the country's masks everywhere else.
    std::string MoneyFieldMask() const;
    std::string RateFieldMask() const;
    std::string CountFieldMask() const;

    // The locale's short date as an entry-field picture ("mm/dd/yy"), with a
    // four-digit year when asked, lower case, at most 10 characters.
    std::string DatePicture(bool withCentury) const;

  private:
    int countryCode_;
    std::string currencyMask_;
    std::string shortDatePattern_;
};

}  // namespace qv
