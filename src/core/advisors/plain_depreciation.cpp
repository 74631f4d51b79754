/*
 * Computes per-calendar-year book depreciation rows for three methods. SetInputs validates and
 * stores the inputs and clears the rows. Calculate then builds a first partial-year row, the later
 * rows, and possibly a closing row. Each subclass supplies the percentage check and the first and
 * later amounts through virtual hooks. AddRow records the year, the shown amount and the book
 * value left.
 */
#include "core/advisors/plain_depreciation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/advisors/depreciation_errors.h"

namespace qv {

namespace {

constexpr double kNearZero = 0.00001;
constexpr double kLongestLife = 100;

// Accepts a fraction below 0.09 as whole and one near 0.5 as half: 7.05 and 7.5 pass, 7.3 fails.
bool WholeOrHalf(double life) {
    const double fraction = life - std::floor(life);
    return fraction < 0.09 || (fraction > 0.49 && fraction < 0.51);
}

}  // namespace

void TequPlainDepreciation::SetInputs(double percent, TDayNumber placedInService, double cost,
                                      double salvage, double life) {
    // Written as `!(life >= …)`, the test also rejects a NaN life.
    if (!(life >= kNearZero) || std::fabs(cost) < kNearZero) {
        RaiseDepreciationError(DepreciationError::TooManyZeroValues);
    }
    if (!(cost > salvage)) {
        RaiseDepreciationError(DepreciationError::SalvageNotBelowBook);
    }
    if (!WholeOrHalf(life) || life > kLongestLife) {
        RaiseDepreciationError(DepreciationError::RecoveryPeriodNotWholeOrHalf);
    }
    CheckPercent(percent);
    int day = 0;
    // Only the month and year are kept; the day is dropped.
    DateToDMY(placedInService, day, month_, year_);
    percent_ = percent;
    cost_ = cost;
    salvage_ = salvage;
    life_ = life;
    rows_.clear();
}

void TequPlainDepreciation::Calculate() {
    rows_.clear();
    // A 7.5-year life gives 8 rows before any closing row.
    const int n = static_cast<int>(std::ceil(life_));
    double book = cost_;
    const auto take = [&](int year, double amount) {
        book -= amount;
        AddRow(year, amount, book);
    };
    take(year_, std::min(FirstAmount(), Depreciable()));
    for (int k = 2; k <= n; ++k) {
        // Capping at book minus salvage keeps the book value from falling below salvage.
        take(year_ + k - 1, std::min(LaterAmount(k, book), book - salvage_));
    }
    // A closing row is added only for service starting after January. Example: April start, life 5
    // gives rows for year_ to year_+4, then a closing row in year_+5 if book has not reached
    // salvage.
    if (month_ != 1 && Closes(book)) {
        take(year_ + n, book - salvage_);
    }
}

void TequPlainDepreciation::AddRow(int year, double depreciation, double book) {
    // The business-use share changes only the shown amount; `book` was already reduced by the full
    // amount.
    const double shown =
        ShowsBusinessUse() && percent_ < 100 ? depreciation * percent_ / 100 : depreciation;
    rows_.push_back({std::to_string(year), shown, book});
}

void TequStraightLineDep::CheckPercent(double percent) const {
    if (!(percent >= 0.1 && percent <= 100)) {
        RaiseDepreciationError(DepreciationError::BusinessUseOutOfRange);
    }
}

double TequStraightLineDep::FirstAmount() const {
    // Example: cost 10000, salvage 1000, life 5, April start: 9000 / 5 × 9/12 = 1350.
    return Depreciable() / life_ * FirstYearShare();
}

double TequStraightLineDep::LaterAmount(int k, double book) const {
    // LifeLeft adds back the months before service; for an April start, life 5, row 2: 5 − 1 +
    // 0.25 = 4.25.
    return (book - salvage_) / LifeLeft(k);
}

void TequSumOfYearsDep::CheckPercent(double percent) const {
    if (!(percent >= 0.1 && percent <= 100)) {
        RaiseDepreciationError(DepreciationError::BusinessUseOutOfRange);
    }
}

double TequSumOfYearsDep::FirstAmount() const {
    // Life 5 gives a digits sum of 15. With 9000 depreciable and an April start: 9000 × 5/15 ×
    // 9/12 = 2250.
    return life_ * Depreciable() / DigitsSum() * FirstYearShare();
}

double TequSumOfYearsDep::LaterAmount(int k, double) const {
    // The digits of the year straddling each calendar year: a first partial year shifts them.
    const double first = month_ == 1 ? life_ : life_ + 1 - FirstYearShare();
    // April start, life 5: first = 5.25, row 2 gives 9000 × 4.25/15 = 2550. That equals 3000 ×
    // 3/12 plus 2400 × 9/12.
    return Depreciable() * (first - (k - 1)) / DigitsSum();
}

void TequDecliningBalDep::CheckPercent(double percent) const {
    if (!(percent >= 100)) {
        RaiseDepreciationError(DepreciationError::AccelerationBelow100);
    }
}

double TequDecliningBalDep::FirstAmount() const {
    // Rate is percent / 100 / life: 200% over 5 years gives 0.4.
    return Depreciable() * Rate() * FirstYearShare();
}

double TequDecliningBalDep::LaterAmount(int k, double book) const {
    const double straightLine = (book - salvage_) / LifeLeft(k);
    const double decliningBalance = (book - salvage_) * Rate();
    // Switches to straight line once it gives the larger amount.
    return decliningBalance > straightLine ? decliningBalance : straightLine;
}

}  // namespace qv
