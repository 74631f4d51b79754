#pragma once

#include <stdexcept>

namespace qv {

// A failure of the printer while a report prints; the report is abandoned.
class EPrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace qv
