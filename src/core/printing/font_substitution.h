#pragma once

#include <string>
#include <string_view>

namespace qv {

// The installed family that stands in for a font the reports name: the
// metric-compatible Liberation fonts for "Courier New", "Times New Roman"
// and "Arial" (any case); any other name is returned as given.
std::string ResolveFontFamily(std::string_view name);

}  // namespace qv
