#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/printing/printer_selection.h"

namespace qv {

// The printer list and the current printer, shared by every report of the
// run: a printer selected through one report stays selected for the others.
// The current printer starts as the system's default.
class PrinterDevice {
  public:
    // Throws std::invalid_argument for an empty list.
    PrinterDevice(std::vector<PrinterEntry> printers, std::size_t systemDefault);

    void Reset(std::vector<PrinterEntry> printers, std::size_t systemDefault);

    const std::vector<PrinterEntry>& Printers() const { return printers_; }
    std::size_t CurrentIndex() const { return current_; }
    const PrinterEntry& Current() const { return printers_[current_]; }
    const PrinterEntry& SystemDefault() const { return printers_[systemDefault_]; }

    // An index outside the list is ignored.
    void Select(std::size_t index);
    // Selects the entry a saved name stands for; false (and no change) when
    // it stands for none.
    bool SelectSaved(std::string_view savedName);

  private:
    std::vector<PrinterEntry> printers_;
    std::size_t systemDefault_ = 0;
    std::size_t current_ = 0;
};

}  // namespace qv
