#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/calculators/calculator_layout.h"

namespace qv {

// A value that does not fit its field (a count beyond its integer width, an item index
// outside its list, a number that is not finite). Carries only the message.
class EFieldRange : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The value as the field keeps it: rates in single precision, counts and indexes whole.
// Raises EFieldRange when it does not fit; never wraps.
double CheckedFieldValue(std::string_view caption, FieldKind kind, std::size_t itemCount,
                         double value);

// As above, then within the field's own range when it has one.
double CheckedFieldValue(const FieldSpec& spec, double value);

// For a text typed into a field that does not read as its kind of value.
[[noreturn]] void RaiseUnreadable(std::string_view caption, std::string_view text);

// For a value, pasted or loaded, with more integer digits than its field's picture holds:
// the range is plus or minus `largest`, shown with `decimals` decimals.
[[noreturn]] void RaiseBeyondPicture(std::string_view caption, double value, double largest,
                                     int decimals);

}  // namespace qv
