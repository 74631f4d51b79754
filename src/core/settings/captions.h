#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The caption with its first '&' removed (only the first: "P&&I" loses one).
std::string StripAccelerator(std::string_view caption);

// Creates the list when needed, clears it and appends the texts in order.
template <std::ranges::input_range Texts>
void FillStringList(std::unique_ptr<std::vector<std::string>>& list, const Texts& texts) {
    if (!list) {
        list = std::make_unique<std::vector<std::string>>();
    }
    list->clear();
    for (const auto& text : texts) {
        list->emplace_back(text);
    }
}

// The width in inches of the label and value columns of a printout in a
// font of this size.
double ReportValueTab(int fontSize);

}  // namespace qv
