#pragma once

namespace qv {

// Discounting. Stateless.
class TequPV {
  public:
    // The value today of n payments (in advance when `advance`) and of fv after n periods, at i
    // per period. Raises RateZero unless i is above 0.
    static long double PresentValue(long double n, bool advance, long double fv,
                                    long double payment, long double i);
    // amount x e^(-rate x time).
    static long double DiscountContinuous(long double amount, long double rate, long double time);
    // amount discounted over n periods at i, simple or compound.
    static long double DiscountAmount(long double n, bool simple, long double amount,
                                      long double i);
};

}  // namespace qv
