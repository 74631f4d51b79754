/*
 * Each row takes its period's interest through ApplyPeriodInterest, then Settle closes it.
 */
#include "core/schedule/normal_amort.h"

namespace qv {

void TschNormalAmort::BuildPeriods() {
    BuildRows([this](TPeriodRecord& prev, TPeriodRecord& cur) {
        ApplyPeriodInterest(prev, cur);
        Settle(prev, cur);
    });
}

}  // namespace qv
