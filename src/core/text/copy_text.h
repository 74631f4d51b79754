#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv {

// One line of a calculator's copy text or printout: the field's label
// caption as the window shows it (accelerator included) and its value,
// already formatted for the output at hand.
struct CaptionValue {
    std::string caption;
    std::string value;
};

// The calculator copy text: the title, an empty line, then per field the
// label without its accelerator left-aligned in 24 characters, a blank and
// the value right-aligned in 16; every line ends with "\r\n".
std::string CalculatorCopyText(std::string_view title, std::span<const CaptionValue> lines);

}  // namespace qv
