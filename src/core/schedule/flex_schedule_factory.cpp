#include "schedule/flex_schedule_factory.h"

#include <array>
#include <string>

#include "finance/loan_equation.h"
#include "schedule/normal_amort.h"
#include "schedule/schedule_errors.h"

namespace qv {

namespace {

using TMaker = std::unique_ptr<TschFlexAmort> (*)();

template <typename Schedule>
std::unique_ptr<TschFlexAmort> Make() {
    return std::make_unique<Schedule>();
}

struct TMethodEntry {
    const char* Name;
    TMaker Maker;
};

constexpr std::array<TMethodEntry, 6> kMethods = {{
    {"Normal", &Make<TschNormalAmort>},
    {"Canadian", nullptr},
    {"Fixed Principal", nullptr},
    {"Interest Only", nullptr},
    {"No Interest", nullptr},
    {"Rule of 78's", nullptr},
}};

}  // namespace

std::unique_ptr<TschFlexAmort> CreateFlexSchedule(int amortMethod) {
    if (amortMethod < kAmortNormal || amortMethod > kAmortRuleOf78) {
        RaiseScheduleError(215);
    }
    const TMethodEntry& entry = kMethods[static_cast<std::size_t>(amortMethod)];
    if (entry.Maker == nullptr) {
        throw EScheduleException(std::string("The '") + entry.Name +
                                 "' amortizing method has no flexible schedule yet.");
    }
    return entry.Maker();
}

}  // namespace qv
