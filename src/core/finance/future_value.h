#pragma once

namespace qv {

// Compounding: grows an amount (and a level payment) over a term and keeps the result of the
// last call, rounded to cents. The rate solver of the loan equation and the interest step of
// the schedules share it.
class TequFV {
  public:
    // pv grown over n periods at i per period, plus n payments (in advance when `advance`).
    long double FutureValue(long double n, bool advance, long double pv, long double payment,
                            long double i);
    // pv grown continuously at the annual rate over `time` years.
    long double FutureValueContinuous(long double pv, long double rate, long double time);
    // pv grown over n days (or periods) at i per day, simple or compound.
    long double FutureValueByDays(int n, bool simple, long double pv, long double i);
    // pv grown over a real number of periods at i per period, simple or compound.
    long double FutureValueByPeriods(bool simple, long double pv, long double periods,
                                     long double i);

    // The annual percentage yield of the last call: ((FV / PV)^(YieldPeriods / YieldDays) - 1)
    // x 100. Raises AmountZero for a zero starting amount, TermZero for a zero term and
    // YieldOutOfRange when the growth has no real yield.
    long double EffectiveYield() const;

    long double PV() const { return pv_; }
    long double FV() const { return fv_; }
    long double GrowthAmount() const { return growth_; }

    int YieldPeriods() const { return yieldPeriods_; }
    int YieldDays() const { return yieldDays_; }
    void SetYieldPeriods(int periods) { yieldPeriods_ = periods; }
    void SetYieldDays(int days) { yieldDays_ = days; }

  private:
    // Rounds the grown amount to cents and keeps the three results.
    long double Keep(long double pv, long double grown);

    long double pv_ = 0.0L;
    long double fv_ = 0.0L;
    long double growth_ = 0.0L;
    int yieldPeriods_ = 365;
    int yieldDays_ = 0;
};

}  // namespace qv
