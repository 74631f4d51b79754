/*
 * Maps a font name used by the reports to the installed family that replaces it, comparing the
 * name without regard to case against a three-entry table.
 */
#include "core/printing/font_substitution.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qv {
namespace {

struct Substitute {
    std::string_view name;
    std::string_view family;
};

constexpr std::array<Substitute, 3> kSubstitutes = {{
    {"courier new", "Liberation Mono"},
    {"times new roman", "Liberation Serif"},
    {"arial", "Liberation Sans"},
}};

}  // namespace

std::string ResolveFontFamily(std::string_view name) {
    // Only a lower-cased copy is compared, so a name with no substitute comes back in its given
    // case; ARIAL gives Liberation Sans.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& substitute : kSubstitutes) {
        if (lower == substitute.name) {
            return std::string(substitute.family);
        }
    }
    return std::string(name);
}

}  // namespace qv
