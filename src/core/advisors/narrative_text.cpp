/*
 * Cuts advisor narrative paragraphs into display lines by counting UTF-8 characters instead of
 * bytes, formats narrative money, and joins lines back into copy text. WrapNarrative asks
 * OffsetAfter where the first `width` characters end and looks for a blank to cut at. It then
 * trims the blanks on both sides of the cut. NarrativeCopyText undoes the wrapping by joining the
 * lines with blanks.
 */
#include "core/advisors/narrative_text.h"

#include <algorithm>

#include "core/text/text_format.h"

namespace qv {

namespace {

// Byte offset of the character after the first `count` characters of a UTF-8 text, or npos
// when the text has no more than `count` characters.
std::size_t OffsetAfter(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A byte whose top two bits are 10 continues a UTF-8 character, so only lead bytes are
        // counted; a two-byte "é" counts once.
        if ((static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u) {
            // The check comes before the increment, so the result is the lead byte of character
            // number `count` (zero-based), where the first `count` characters end.
            if (characters == count) {
                return at;
            }
            ++characters;
        }
    }
    return std::string_view::npos;
}

std::string_view TrimRight(std::string_view text) {
    // Only spaces are trimmed; an all-blank text becomes empty.
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

std::vector<std::string> WrapNarrative(std::string_view paragraph, std::size_t width) {
    std::vector<std::string> lines;
    std::string_view rest = paragraph;
    while (!rest.empty()) {
        const std::size_t limit = OffsetAfter(rest, width);
        if (limit == std::string_view::npos) {
            lines.emplace_back(rest);
            break;
        }
        std::size_t cut = limit;
        // A blank right at the limit means the first `width` characters end on a word boundary, so
        // the cut stays there.
        if (rest[limit] != ' ') {
            const std::size_t blank = rest.substr(0, limit).find_last_of(' ');
            // The blank must lie after the first non-blank, so a cut inside the leading indent is
            // refused. Example: width 10 and "     Bottomline…" have their only blank at 4 and
            // their first non-blank at 5, so the cut stays at 10.
            if (blank != std::string_view::npos && rest.find_first_not_of(' ') < blank) {
                cut = blank;
            }
        }
        lines.emplace_back(TrimRight(rest.substr(0, cut)));
        rest.remove_prefix(cut);
        // min clamps npos when only blanks are left, which empties `rest` and ends the loop.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    return lines;
}

std::string NarrativeMoney(long double value) {
    return FormatMoney(value, 2);
}

std::string NarrativeCopyText(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        // An empty line becomes a paragraph break; other lines get a trailing blank, so each
        // paragraph's lines run together.
        text += line.empty() ? "\r\n\r\n" : line + " ";
    }
    return text;
}

}  // namespace qv
