#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The caption with its first '&' removed (only the first: "P&&I" loses one).
std::string StripAccelerator(std::string_view caption);

// Clears the list and appends the texts in order.
template <std::ranges::input_range Texts>
void FillStringList(std::vector<std::string>& list, const Texts& texts) {
    list.clear();
    for (const auto& text : texts) {
        list.emplace_back(text);
    }
}

// The same for a list that may not exist yet: it is created when needed.
template <std::ranges::input_range Texts>
void FillStringList(std::unique_ptr<std::vector<std::string>>& list, const Texts& texts) {
    if (!list) {
        list = std::make_unique<std::vector<std::string>>();
    }
    FillStringList(*list, texts);
}

// The width in inches of the label and value columns of a printout in a
// font of this size.
double ReportValueTab(int fontSize);

}  // namespace qv
