#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/quad_reference.h"

namespace qv::test {

// Whole cents, half a cent away from zero.
inline std::int64_t Cents(Quad units) {
    return QuadCents(units);
}

// A level-payment loan kept in whole cents: each period's interest is the balance times the
// periodic rate, rounded to the cent half away from zero; the payment repays interest first.
struct CentsLedger {
    std::vector<std::int64_t> interest;
    std::vector<std::int64_t> balance;

    CentsLedger(std::int64_t amount, std::int64_t payment, Quad rate, int periods) {
        std::int64_t left = amount;
        for (int period = 0; period < periods; ++period) {
            const std::int64_t charge = Cents(Quad(left) * rate / 100);
            left += charge - payment;
            interest.push_back(charge);
            balance.push_back(left);
        }
    }

    // The interest of the first n payments, in cents.
    std::int64_t InterestOf(int n) const {
        std::int64_t sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += interest[k];
        }
        return sum;
    }

    // The interest of the first n payments, each discounted by (1 + d) per period from today.
    Quad DiscountedInterestOf(int n, Quad d) const {
        Quad sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += Quad(interest[k]) / 100 / QuadPower(1 + d, k + 1);
        }
        return sum;
    }
};

// The periodic rate the simple schedules charge: the annual percentage is held as a fraction in
// single precision before it is divided.
inline Quad ScheduleRate(float percent, int perYear) {
    return Quad(static_cast<float>(static_cast<double>(percent) / 100.0)) / perYear;
}

// The paragraphs of a narrative, its lines joined with single blanks.
inline std::vector<std::string> Paragraphs(const std::vector<std::string>& lines) {
    std::vector<std::string> paragraphs(1);
    for (const std::string& line : lines) {
        if (line.empty()) {
            paragraphs.emplace_back();
        } else {
            paragraphs.back() += (paragraphs.back().empty() ? "" : " ") + line;
        }
    }
    if (paragraphs.back().empty()) {
        paragraphs.pop_back();
    }
    return paragraphs;
}

inline double Units(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

}  // namespace qv::test
