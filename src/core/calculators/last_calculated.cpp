/*
 * Keeps one process-wide map from calculator name to the last calculated record. The map does not
 * own the records. The map is created on first use by a function-local static.
 */
#include "core/calculators/last_calculated.h"

#include <map>
#include <string>

namespace qv {

namespace {

std::map<std::string, const TransferRecord*, std::less<>>& Registry() {
    static std::map<std::string, const TransferRecord*, std::less<>> registry;
    return registry;
}

}  // namespace

const TransferRecord* LastCalculated(std::string_view calculatorName) {
    const auto found = Registry().find(calculatorName);
    return found == Registry().end() ? nullptr : found->second;
}

void SetLastCalculated(std::string_view calculatorName, const TransferRecord& record) {
    Registry()[std::string(calculatorName)] = &record;
}

// The identity check stops a closing older window from removing the entry of a newer one.
void ClearLastCalculated(std::string_view calculatorName, const TransferRecord& record) {
    const auto found = Registry().find(calculatorName);
    if (found != Registry().end() && found->second == &record) {
        Registry().erase(found);
    }
}

}  // namespace qv
