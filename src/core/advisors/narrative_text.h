#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The advisors' narratives are written as paragraphs and shown, copied and printed as lines.

inline constexpr std::size_t kNarrativeWidth = 85;

// A paragraph cut into lines of at most `width` characters, one line at a time from the text
// left: a rest that fits is the last line; otherwise the line ends at the blank that follows
// the first `width` characters, else before the last blank within them, else (one long word)
// after the `width`th character. Trailing blanks of a cut line are dropped and the blanks at
// the cut skipped; a paragraph's leading indent is never cut off as a line of its own.
std::vector<std::string> WrapNarrative(std::string_view paragraph,
                                       std::size_t width = kNarrativeWidth);

// Money in a narrative: the user's currency format with two decimals.
std::string NarrativeMoney(long double value);

// The narrative as the copy texts give it: each line followed by a blank, an empty line as
// "\r\n\r\n", so that every paragraph becomes one line.
std::string NarrativeCopyText(std::span<const std::string> lines);

}  // namespace qv
