#pragma once

#include <string>
#include <vector>

namespace qv {

// One tax year of a depreciation schedule.
struct TDepreciationRec {
    std::string YearLabel;  // the calendar year, as at most 4 decimal digits
    double Depreciation = 0;
    double BookValue = 0;  // the depreciable basis left at the end of the year

    friend bool operator==(const TDepreciationRec&, const TDepreciationRec&) = default;
};

using TDepreciationRows = std::vector<TDepreciationRec>;

// What every depreciation calculator is: inputs set together, then Calculate, which leaves one
// row per tax year. It holds nothing itself; it names the family.
class TequDepreciationBase {};

}  // namespace qv
