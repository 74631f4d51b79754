/*
 * Holds the printer list with the indexes of the system default and the current printer, both kept
 * inside the list.
 */
#include "core/printing/printer_device.h"

#include <stdexcept>
#include <utility>

namespace qv {

PrinterDevice::PrinterDevice(std::vector<PrinterEntry> printers, std::size_t systemDefault) {
    Reset(std::move(printers), systemDefault);
}

// Empty lists are refused and a default past the end falls back to entry 0, so every index stays
// valid. A list of 3 with default 5 selects entry 0.
void PrinterDevice::Reset(std::vector<PrinterEntry> printers, std::size_t systemDefault) {
    if (printers.empty()) {
        throw std::invalid_argument("The printer list needs at least one entry.");
    }
    printers_ = std::move(printers);
    systemDefault_ = systemDefault < printers_.size() ? systemDefault : 0;
    current_ = systemDefault_;
}

void PrinterDevice::Select(std::size_t index) {
    if (index < printers_.size()) {
        current_ = index;
    }
}

// The current printer stays as it was when the saved name matches no entry.
bool PrinterDevice::SelectSaved(std::string_view savedName) {
    const auto hit = FindSavedPrinter(printers_, savedName);
    if (hit) {
        current_ = *hit;
    }
    return hit.has_value();
}

}  // namespace qv
