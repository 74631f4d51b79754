#pragma once

#include "core/advisors/depreciation_base.h"
#include "core/finance/day_number.h"

namespace qv {

// Book depreciation with a salvage value, from the month placed in service: straight line,
// sum of the years' digits and declining balance. One row per calendar year, a closing row for
// the months a first partial year leaves over.
//
// Errors: EDepreciation 301 (life or cost about zero, or a negative life), 302 (salvage not
// below cost), 304 (a life that is neither whole nor half a year, or above 100 years), and the
// percentage's own check of each method.
class TequPlainDepreciation : public TequDepreciationBase {
  public:
    virtual ~TequPlainDepreciation() = default;

    // `percent` is the business-use percentage for straight line and the sum of the years'
    // digits, the acceleration percentage for declining balance. Clears the rows.
    void SetInputs(double percent, TDayNumber placedInService, double cost, double salvage,
                   double life);
    void Calculate();

    const TDepreciationRows& Rows() const { return rows_; }

  protected:
    virtual void CheckPercent(double percent) const = 0;
    virtual double FirstAmount() const = 0;
    // Row k (2 to n) from the book value the rows before it left.
    virtual double LaterAmount(int k, double book) const = 0;
    // Straight line and the sum of the years' digits show a business-use share of each amount.
    virtual bool ShowsBusinessUse() const { return true; }
    // Whether a first partial year leaves a closing row to take the book value to salvage.
    virtual bool Closes(double book) const { return book != salvage_; }

    double Depreciable() const { return cost_ - salvage_; }
    // The remaining life at the start of row k.
    double LifeLeft(int k) const { return life_ - (k - 1) + (month_ - 1) / 12.0; }
    // The share of the first calendar year the asset is in service.
    double FirstYearShare() const { return (13 - month_) / 12.0; }

    double percent_ = 100;
    double cost_ = 0;
    double salvage_ = 0;
    double life_ = 0;
    int month_ = 1;
    int year_ = 0;

  private:
    void AddRow(int year, double depreciation, double book);

    TDepreciationRows rows_;
};

class TequStraightLineDep : public TequPlainDepreciation {
  protected:
    void CheckPercent(double percent) const override;
    double FirstAmount() const override;
    double LaterAmount(int k, double book) const override;
};

class TequSumOfYearsDep : public TequPlainDepreciation {
  protected:
    void CheckPercent(double percent) const override;
    double FirstAmount() const override;
    double LaterAmount(int k, double book) const override;
    bool Closes(double book) const override { return book > salvage_; }

  private:
    double DigitsSum() const { return life_ * (life_ + 1) / 2; }
};

class TequDecliningBalDep : public TequPlainDepreciation {
  protected:
    void CheckPercent(double percent) const override;
    double FirstAmount() const override;
    double LaterAmount(int k, double book) const override;
    bool ShowsBusinessUse() const override { return false; }

  private:
    double Rate() const { return percent_ / 100 / life_; }
};

}  // namespace qv
