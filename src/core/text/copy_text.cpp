/*
 * Builds the calculator copy text by running each field through FormatText as one padded
 * caption/value line.
 */
#include "core/text/copy_text.h"

#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

std::string CalculatorCopyText(std::string_view title, std::span<const CaptionValue> lines) {
    std::string text = std::string(title) + "\r\n\r\n";
    for (const auto& line : lines) {
        // Padding never truncates, so a caption or value longer than its column pushes that line's
        // later text to the right.
        text += FormatText("%-24s %16s\r\n", {StripAccelerator(line.caption), line.value});
    }
    return text;
}

}  // namespace qv
