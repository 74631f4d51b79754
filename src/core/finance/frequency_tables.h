#pragma once

namespace qv {

// Payment frequencies are taken one-based (1 "Daily" .. 10 "Annually": the combo index plus
// one); compoundings by their combo index (0 "Continuous" .. 11 "Simple"); rate bases by their
// combo index (0 "Ordinary" .. 5 "Actual/Actual").
inline constexpr int kFirstPaymentFrequency = 1;
inline constexpr int kLastPaymentFrequency = 10;

inline constexpr int kCompoundContinuous = 0;
inline constexpr int kCompoundSimple = 11;
inline constexpr int kLastCompounding = 11;
// Markers in the compoundings-per-year column.
inline constexpr int kContinuousPerYear = -1;
inline constexpr int kSimplePerYear = 0;

inline constexpr int kBasisOrdinary = 0;
inline constexpr int kBasisOrdinary365 = 1;
inline constexpr int kBasisOrdinary360 = 2;
inline constexpr int kBasisActual360 = 3;
inline constexpr int kBasisActual365 = 4;
inline constexpr int kBasisActualActual = 5;

// Actual/360, Actual/365 and Actual/Actual count the calendar days of each period.
inline constexpr bool IsActualBasis(int basis) {
    return basis >= kBasisActual360;
}

// Each raises std::invalid_argument for a code outside its table.
int PaymentsPerYear(int frequency);
int DaysPerPeriod(int frequency);
int CompoundingsPerYear(int compounding);
// Actual/Actual reads 360 here; the real year length comes from a date.
int BasisDaysPerYear(int basis);

}  // namespace qv
