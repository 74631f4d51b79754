#pragma once

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <vector>

// The published MACRS percentages worked out the way the IRS describes them (Publication 946,
// "Figuring depreciation without the tables"), in exact fractions: the declining-balance rate
// on what is left, until straight line over the remaining recovery period gives at least as
// much; the first year takes the convention's share of a full year.
namespace qv::test {

class Fraction {
  public:
    Fraction(std::int64_t numerator = 0, std::int64_t denominator = 1)
        : n_(numerator), d_(denominator) {
        Reduce();
    }

    friend Fraction operator+(Fraction a, Fraction b) {
        return Fraction(a.n_ * b.d_ + b.n_ * a.d_, a.d_ * b.d_, Raw{});
    }
    friend Fraction operator-(Fraction a, Fraction b) {
        return Fraction(a.n_ * b.d_ - b.n_ * a.d_, a.d_ * b.d_, Raw{});
    }
    friend Fraction operator*(Fraction a, Fraction b) {
        return Fraction(a.n_ * b.n_, a.d_ * b.d_, Raw{});
    }
    friend Fraction operator/(Fraction a, Fraction b) {
        if (b.n_ == 0) {
            throw std::domain_error("division by zero");
        }
        return Fraction(a.n_ * b.d_, a.d_ * b.n_, Raw{});
    }
    friend bool operator<(Fraction a, Fraction b) { return a.n_ * b.d_ < b.n_ * a.d_; }
    friend bool operator<=(Fraction a, Fraction b) { return !(b < a); }
    friend bool operator==(Fraction a, Fraction b) { return a.n_ == b.n_ && a.d_ == b.d_; }

    long double ToLongDouble() const {
        return static_cast<long double>(n_) / static_cast<long double>(d_);
    }

  private:
    using Wide = __int128;
    struct Raw {};
    Fraction(Wide numerator, Wide denominator, Raw) : n_(numerator), d_(denominator) { Reduce(); }

    static Wide Gcd(Wide a, Wide b) {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0) {
            const Wide t = a % b;
            a = b;
            b = t;
        }
        return a;
    }
    void Reduce() {
        if (d_ < 0) {
            n_ = -n_;
            d_ = -d_;
        }
        const Wide g = Gcd(n_, d_);
        if (g > 1) {
            n_ /= g;
            d_ /= g;
        }
    }

    Wide n_;
    Wide d_;
};

struct MacrsRates {
    std::vector<Fraction> Rates;    // per recovery year, fractions of the basis
    int FirstStraightLineYear = 0;  // 1-based; 0 when declining balance runs to the end
};

// `percent` 150 or 200 (or 100 for straight line); `firstYear` the convention's share of the
// first year (1/2, or 7/8, 5/8, 3/8, 1/8 by quarter); `period` a whole number of years.
inline MacrsRates MacrsPercentages(int period, int percent, Fraction firstYear) {
    MacrsRates out;
    const Fraction rate = Fraction(percent, 100) / Fraction(period);
    Fraction left = 1;
    Fraction used = 0;  // years of the recovery period already taken
    for (int year = 1; left.ToLongDouble() > 0; ++year) {
        const Fraction remaining = Fraction(period) - used;
        const Fraction share = year == 1 ? firstYear : Fraction(1);
        const Fraction decliningBalance = left * rate * share;
        Fraction straightLine = remaining <= share ? left : left * share / remaining;
        Fraction amount = decliningBalance;
        if (year > 1 && decliningBalance <= straightLine) {
            amount = straightLine;
            if (out.FirstStraightLineYear == 0) {
                out.FirstStraightLineYear = year;
            }
        }
        if (left < amount) {
            amount = left;
        }
        out.Rates.push_back(amount);
        left = left - amount;
        used = used + share;
    }
    return out;
}

}  // namespace qv::test
