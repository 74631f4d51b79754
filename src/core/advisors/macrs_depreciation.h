#pragma once

#include <array>
#include <optional>

#include "core/advisors/auto_tables.h"
#include "core/advisors/depreciation_base.h"
#include "core/finance/day_number.h"

namespace qv {

// Item indexes of the shared lists "150% DB", "200% DB", "Straight Line" and "Half Year",
// "Mid Quarter", "Mid Month".
enum TDepreciationMethod : int { kDeclining150 = 0, kDeclining200 = 1, kStraightLine = 2 };
enum TDepreciationConvention : int { kHalfYear = 0, kMidQuarter = 1, kMidMonth = 2 };

// The asset a MACRS schedule is asked for.
struct TMACRSInputs {
    TDayNumber PlacedInService = kNoDate;  // its year and month drive the schedule
    // A whole percentage, 0 to 100. At 0 the asset is not used for business and nothing is
    // deducted.
    int BusinessUsePercent = 100;
    // The asset's cost before business use and Section 179: the calculator applies both, once.
    double Cost = 0;
    float RecoveryPeriod = 0;  // years, a whole or half number
    double Section179 = 0;
    int Method = kDeclining200;
    int Convention = kHalfYear;
    bool SpecialAllowance = false;  // qualified or Liberty Zone property: the 30 % allowance
    bool Listed = false;            // kept for the caller; the schedule does not use it
    bool AutoLimits = false;        // an automobile: the yearly limits apply
    bool ElectricAuto = false;      // an electric automobile: the electric limits apply

    friend bool operator==(const TMACRSInputs&, const TMACRSInputs&) = default;
};

// Inclusion amounts by lease year (index 1 to 31; index 0 is unused).
using TLeaseYearAmounts = std::array<double, 32>;

// The Modified Accelerated Cost Recovery System: yearly deductions of 150 % or 200 % declining
// balance switching to straight line, or straight line, under the half-year, mid-quarter or
// mid-month convention, with the special allowance and the automobile limits; and the lease
// inclusion amounts of automobiles and other listed property.
//
// Errors: EDepreciation. The automobile tables are read once, at construction; when they are
// missing or damaged only a schedule with automobile limits and the inclusion lookups fail
// (311), everything else works.
class TequMACRSDep : public TequDepreciationBase {
  public:
    // Reads "auto.bin" from where the program ships it (FindAutoTables).
    TequMACRSDep();
    // Uses these tables; nothing stands for a missing or damaged file.
    explicit TequMACRSDep(std::optional<TAutoTables> tables);

    // Checks in this order: the recovery period (304), business use (305), the electric date
    // (310), Section 179 with business use of 50 % or less (313), the special allowance date
    // (314); then stores the inputs and clears the rows.
    void SetInputs(const TMACRSInputs& inputs);
    // Checks that Section 179 does not exceed the cost (308) and builds the rows.
    void Calculate();

    const TMACRSInputs& Inputs() const { return in_; }
    // One row per tax year from the year placed in service. An automobile whose limits leave
    // basis unrecovered runs past the recovery period (a 39-year asset has 40 rows anyway), so
    // a caller keeping years in fixed arrays must stop at its own horizon.
    const TDepreciationRows& Rows() const { return rows_; }
    // The allowance taken in the first year, 0 when none.
    double SpecialAllowanceAmount() const { return specialAllowanceAmount_; }
    // Rows were added after the recovery period because the limits left basis unrecovered.
    bool ExtendedPastRecovery() const { return extendedPastRecovery_; }
    bool TablesLoaded() const { return tables_.has_value(); }

    // The share of a full year's depreciation taken in the year placed in service.
    static double FirstYearFraction(int convention, int month);
    // The first limit row (0 to 7) whose tax year is `year`; 7 when none is.
    int LimitRowForYear(int year) const;

    // Lease years 1 to 5 of the fair market value's bracket go to amounts[1..5] and the later
    // years become 0; returns the bracket's lower bound rounded to a whole number. A value at or
    // below the first bracket, or above the last, leaves `amounts` as it was and returns 0.
    // Business use is not applied here. Raises 311 without the tables.
    int AutoInclusion(TLeaseYearAmounts& amounts, double fairMarketValue) const;
    int ElectricAutoInclusion(TLeaseYearAmounts& amounts, double fairMarketValue) const;
    // One lease year's (1 to 12, else 315) inclusion for listed property that is not an
    // automobile: the value times percentA % of table A's percentage plus percentB % of table
    // B's, for the recovery period's class. Pass the business-use percentage as percentA: it is
    // applied here and must not be applied again. Raises 311 without the tables.
    double ListedPropertyInclusion(int leaseYear, double fairMarketValue, double percentA,
                                   double percentB, double recoveryPeriod) const;

  private:
    // The caps of an automobile's schedule: the first year's (before the special allowance is
    // taken off) and recovery years 1 to 4-and-later's, business use applied.
    struct TYearLimits {
        double FirstYear = 0;
        std::array<double, 5> Year{};
    };

    void CalcUnlimited();
    void CalcWithAutoLimits();
    void BuildSchedule(const TYearLimits* caps);
    double DepreciableBasis() const;
    void AddRow(int year, double depreciation, double bookValue);

    std::optional<TAutoTables> tables_;
    TMACRSInputs in_;
    double businessUse_ = 1;  // the fraction
    TDepreciationRows rows_;
    double specialAllowanceAmount_ = 0;
    bool extendedPastRecovery_ = false;
};

}  // namespace qv
