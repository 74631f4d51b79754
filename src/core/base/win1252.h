#pragma once

#include <string>
#include <string_view>

namespace qv {

// Data files keep their texts in Windows-1252; the program works in UTF-8.
// Bytes without a character in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// come through as the C1 control of the same number so they survive a round
// trip. Characters the code page cannot hold, and malformed UTF-8, become '?'.
std::string Win1252ToUtf8(std::string_view bytes);
std::string Utf8ToWin1252(std::string_view text);

}  // namespace qv
