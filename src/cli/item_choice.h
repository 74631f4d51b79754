#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv {

// Reads a combo choice given on the command line either as its code (firstCode for the first
// item, counting up) or as the item's text, case-insensitive. Anything else is bad usage.
int ChooseItem(const std::string& option, const std::string& text,
               std::span<const std::string_view> items, int firstCode);

}  // namespace qv
