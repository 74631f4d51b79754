#include "core/advisors/macrs_depreciation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/advisors/depreciation_errors.h"
#include "core/finance/rounding.h"

namespace qv {

namespace {

constexpr double kSpecialAllowanceRate = 0.3;
// A recovery period beyond any class the tax law knows: refused rather than letting a mistyped
// figure build thousands of rows.
constexpr float kLongestRecoveryPeriod = 100;
// Declining balance yields to straight line on a tie; the two are computed along different
// paths, so "equal" means equal to within a few units in the last place.
constexpr double kTieTolerance = 1e-12;

// A value rounded through its decimal text, as the published tables are.
double Rounded(int decimals, double value) {
    if (!std::isfinite(value)) {
        RaiseDepreciationError(DepreciationError::Rounding);
    }
    return static_cast<double>(RoundDecimalText(decimals, value));
}

int RecoveryYears(float recoveryPeriod) {
    return static_cast<int>(std::ceil(recoveryPeriod));
}

// The larger of the declining-balance and the straight-line amounts; a tie goes to straight line.
double LargerOfRates(double decliningBalance, double straightLine) {
    return decliningBalance > straightLine * (1 + kTieTolerance) ? decliningBalance : straightLine;
}

const TInclusionRow* SelectedBracket(std::span<const TInclusionRow> rows, double fairMarketValue) {
    // The scan stops at the first bound at or above the value, or at the last row; the bracket
    // is the row before, and the last two rows only close the brackets below them.
    const std::size_t last = rows.size() - 1;
    std::size_t j = 0;
    while (j < last && !(rows[j][0] >= fairMarketValue)) {
        ++j;
    }
    if (j == 0 || j - 1 > last - 2) {
        return nullptr;
    }
    return &rows[j - 1];
}

int Inclusion(std::span<const TInclusionRow> rows, TLeaseYearAmounts& amounts,
              double fairMarketValue) {
    const TInclusionRow* bracket = SelectedBracket(rows, fairMarketValue);
    if (bracket == nullptr) {
        return 0;
    }
    for (std::size_t year = 1; year < amounts.size(); ++year) {
        amounts[year] = year < bracket->size() ? (*bracket)[year] : 0;
    }
    return static_cast<int>(std::lround((*bracket)[0]));
}

}  // namespace

TequMACRSDep::TequMACRSDep() : TequMACRSDep(LoadAutoTables(FindAutoTables())) {}

TequMACRSDep::TequMACRSDep(std::optional<TAutoTables> tables) : tables_(std::move(tables)) {}

void TequMACRSDep::SetInputs(const TMACRSInputs& inputs) {
    if (!(inputs.RecoveryPeriod >= 0.5f && inputs.RecoveryPeriod <= kLongestRecoveryPeriod)) {
        RaiseDepreciationError(DepreciationError::RecoveryPeriodNotWholeOrHalf);
    }
    if (inputs.BusinessUsePercent < 0 || inputs.BusinessUsePercent > 100) {
        RaiseDepreciationError(DepreciationError::BusinessUseOutOfRange);
    }
    if (inputs.ElectricAuto && inputs.PlacedInService <= DMYToDate(5, 8, 1997)) {
        RaiseDepreciationError(DepreciationError::ElectricBeforeItsDate);
    }
    if (inputs.Section179 > 0 && inputs.BusinessUsePercent <= 50) {
        RaiseDepreciationError(DepreciationError::Section179NeedsBusinessUse);
    }
    if (inputs.SpecialAllowance && inputs.PlacedInService < DMYToDate(12, 9, 2001)) {
        RaiseDepreciationError(DepreciationError::SpecialAllowanceBeforeItsDate);
    }
    in_ = inputs;
    businessUse_ = inputs.BusinessUsePercent / 100.0;
    rows_.clear();
    specialAllowanceAmount_ = 0;
    extendedPastRecovery_ = false;
}

void TequMACRSDep::Calculate() {
    // Asked before any inputs were set, the default asset has no recovery period.
    if (!(in_.RecoveryPeriod >= 0.5f)) {
        RaiseDepreciationError(DepreciationError::RecoveryPeriodNotWholeOrHalf);
    }
    if (businessUse_ < 0 || businessUse_ > 1) {
        RaiseDepreciationError(DepreciationError::BusinessUseOutOfRange);
    }
    if (in_.Cost < in_.Section179) {
        RaiseDepreciationError(DepreciationError::Section179NotBelowBook);
    }
    rows_.clear();
    specialAllowanceAmount_ = 0;
    extendedPastRecovery_ = false;
    if (in_.AutoLimits) {
        CalcWithAutoLimits();
    } else {
        CalcUnlimited();
    }
}

double TequMACRSDep::FirstYearFraction(int convention, int month) {
    const bool monthValid = month >= 1 && month <= 12;
    switch (convention) {
        case kHalfYear:
            return 0.5;
        case kMidQuarter:
            return monthValid ? 0.875 - 0.25 * ((month - 1) / 3) : 0.01;
        case kMidMonth:
            return monthValid ? (12.5 - month) / 12 : 0.01;
        default:
            return 0.01;
    }
}

int TequMACRSDep::LimitRowForYear(int year) const {
    if (tables_) {
        for (std::size_t row = 0; row < kLimitRows; ++row) {
            if (tables_->AutoLimitTable[row][0] == static_cast<float>(year)) {
                return static_cast<int>(row);
            }
        }
    }
    return static_cast<int>(kLimitRows) - 1;
}

int TequMACRSDep::AutoInclusion(TLeaseYearAmounts& amounts, double fairMarketValue) const {
    if (!tables_) {
        RaiseDepreciationError(DepreciationError::AutoTablesMissing);
    }
    return Inclusion(tables_->AutoInclusionTable, amounts, fairMarketValue);
}

int TequMACRSDep::ElectricAutoInclusion(TLeaseYearAmounts& amounts, double fairMarketValue) const {
    if (!tables_) {
        RaiseDepreciationError(DepreciationError::AutoTablesMissing);
    }
    return Inclusion(tables_->ElectricInclusionTable, amounts, fairMarketValue);
}

double TequMACRSDep::ListedPropertyInclusion(int leaseYear, double fairMarketValue, double percentA,
                                             double percentB, double recoveryPeriod) const {
    if (leaseYear < 1 || leaseYear > static_cast<int>(kListedLeaseYears)) {
        RaiseDepreciationError(DepreciationError::InvalidPeriod);
    }
    if (!tables_) {
        RaiseDepreciationError(DepreciationError::AutoTablesMissing);
    }
    const std::size_t recoveryClass = recoveryPeriod < 7 ? 0 : recoveryPeriod < 10 ? 1 : 2;
    // The tables keep lease year 1 at index 0.
    const std::size_t index = static_cast<std::size_t>(leaseYear - 1);
    const double a = tables_->ListedInclusionTableA[recoveryClass][index];
    const double b = tables_->ListedInclusionTableB[recoveryClass][index];
    return fairMarketValue * percentA / 100 * a / 100 + fairMarketValue * percentB / 100 * b / 100;
}

void TequMACRSDep::CalcUnlimited() {
    BuildSchedule(nullptr);
}

void TequMACRSDep::CalcWithAutoLimits() {
    if (!tables_) {
        RaiseDepreciationError(DepreciationError::AutoTablesMissing);
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(in_.PlacedInService, day, month, year);
    const std::size_t row = static_cast<std::size_t>(LimitRowForYear(year));
    const TLimitRow& limits =
        in_.ElectricAuto ? tables_->ElectricLimitTable[row] : tables_->AutoLimitTable[row];

    const double basis = DepreciableBasis();
    if (!(basis > 0) || tables_->AutoLimitTable[row][1] * businessUse_ <= in_.Section179) {
        AddRow(year, 0, 0);
        return;
    }

    TYearLimits caps;
    double firstYearLimit = 0;
    if (in_.ElectricAuto) {
        firstYearLimit = in_.SpecialAllowance ? tables_->ElectricLimitTable[row][1]
                                              : tables_->ElectricFirstYearTable[row][1];
    } else {
        firstYearLimit = in_.SpecialAllowance ? tables_->AutoLimitTable[row][1]
                                              : tables_->AutoFirstYearTable[row][1];
    }
    // The allowance counts against the first year's limit; BuildSchedule takes it off.
    caps.FirstYear = firstYearLimit * businessUse_ - in_.Section179;
    for (std::size_t recoveryYear = 1; recoveryYear < caps.Year.size(); ++recoveryYear) {
        caps.Year[recoveryYear] = limits[recoveryYear] * businessUse_;
    }
    BuildSchedule(&caps);

    // What the limits left is taken at the later years' limit, year after year. A limit of 0
    // or less would never finish, and no row may leave the calendar.
    const double laterLimit =
        caps.Year[static_cast<std::size_t>(std::min(RecoveryYears(in_.RecoveryPeriod) + 1, 4))];
    int nextYear = year + static_cast<int>(rows_.size());
    while (rows_.back().BookValue > 0 && laterLimit > 0 && nextYear <= kMaxYear) {
        const double left = rows_.back().BookValue;
        const double depreciation = std::min(laterLimit, left);
        AddRow(nextYear++, depreciation, left - depreciation);
        extendedPastRecovery_ = true;
    }
}

double TequMACRSDep::DepreciableBasis() const {
    return in_.Cost * businessUse_ - in_.Section179;
}

void TequMACRSDep::AddRow(int year, double depreciation, double bookValue) {
    rows_.push_back({std::to_string(year), depreciation, bookValue});
}

void TequMACRSDep::BuildSchedule(const TYearLimits* caps) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(in_.PlacedInService, day, month, year);

    double basis = DepreciableBasis();
    if (basis < 0) {
        AddRow(year, 0, 0);
        return;
    }
    if (in_.SpecialAllowance) {
        specialAllowanceAmount_ = Rounded(2, kSpecialAllowanceRate * basis);
        basis -= specialAllowanceAmount_;
    }

    const double period = in_.RecoveryPeriod;
    const int n = RecoveryYears(in_.RecoveryPeriod);
    const double f = FirstYearFraction(in_.Convention, month);
    const bool decliningBalance = in_.Method != kStraightLine;
    const double percentage = in_.Method == kDeclining150 ? 150 : 200;
    const double rate = percentage / 100 * (1 / period);
    const double f3 = Rounded(3, f);

    double regular = decliningBalance ? basis * rate * f : basis * Rounded(5, 1 / period) * f3;
    if (caps != nullptr) {
        regular = std::min(regular, caps->FirstYear - specialAllowanceAmount_);
    }
    AddRow(year, specialAllowanceAmount_ + regular, basis - regular);

    for (int i = 1; i <= n; ++i) {
        const double left = rows_.back().BookValue;
        double depreciation = 0;
        if (decliningBalance) {
            // Straight line over what is left of the recovery period; once nothing is left,
            // the whole remainder.
            const double lifeLeft = 1 - f + period - i;
            const double straightLine = lifeLeft > 0 ? left / lifeLeft : left;
            if (i < n || caps != nullptr) {
                depreciation = LargerOfRates(left * rate, straightLine);
            } else {
                depreciation = left >= 1 ? left : 0;
            }
        } else {
            depreciation = left * Rounded(5, 1 / (n - i + 1 - f3));
        }
        if (caps != nullptr) {
            // A limit below zero allows nothing; it never gives basis back.
            const double cap = caps->Year[static_cast<std::size_t>(std::min(i + 1, 4))];
            depreciation = std::max(0.0, std::min(depreciation, cap));
        }
        // A half-year recovery period shortens the last years' divisor below one; no year
        // takes more than is left.
        depreciation = std::min(depreciation, left);
        AddRow(year + i, depreciation, left - depreciation);
    }
}

}  // namespace qv
