#pragma once

#include <array>
#include <string>

#include "core/calculators/calculator_buffer.h"

namespace qv {

// The interest calculator's field table. Its dates start at today, so each buffer builds its
// own when it is created; it is a base of the buffer only so that it exists before the
// TbufCalculator base that reads it.
class InterestFieldTable {
  protected:
    InterestFieldTable();

    std::array<FieldSpec, 13> InterestFields;
    CalculatorLayout InterestLayout;
};

// The compound and simple interest calculator: an amount grown over a number of days, or
// between two dates, and the interest, future value, yield and daily rate that gives.
class TbufInterest : private InterestFieldTable, public TbufCalculator {
  public:
    // Fields of CalcRecord, in the order of the Calculator page.
    enum Field {
        kPV,
        kNumDays,
        kRate,
        kStartDay,
        kStartDate,
        kEndDay,
        kEndDate,
        kCmpPYR,
        kRateBasis,
        kInterest,
        kFV,
        kAPY,
        kDailyRate,
    };
    enum DefaultField { kDefaultCmpPYR, kDefaultRateBasis, kDefaultRate };

    TbufInterest();

    // Keeping the days and the two dates in step while they are typed. A new number of days
    // (other than 0) moves the end date, or the start date when the days are negative;
    // new dates give the days between them. A date that is not valid changes nothing.
    void DaysChanged();
    void DatesChanged();
    // Names the weekday of each date in the field beside it.
    void RefreshWeekdays();

    std::string CopyText() const override;
    std::vector<CaptionValue> PrintLines() const override;

    // The weekday names, Sunday first.
    std::array<std::string, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    // The printout's title is centred on paper of this width.
    double PaperWidth = 8.5;

  protected:
    int Compute(TransferRecord& record) override;
    double PrintCentre() const override;

  private:
    void NameWeekdays(TransferRecord& record) const;
};

}  // namespace qv
