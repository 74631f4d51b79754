#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// One entry of the printer list, shown as "printer on port". The entry that
// writes PDF files has no port and shows just its name.
struct PrinterEntry {
    std::string printer;
    std::string port;

    std::string Text() const { return port.empty() ? printer : printer + " on " + port; }
    friend bool operator==(const PrinterEntry&, const PrinterEntry&) = default;
};

inline constexpr char kPdfPrinterName[] = "PDF file";

// The entry a saved printer name stands for: with " on " in the name the
// entry that shows exactly that, otherwise the first printer of that name;
// failing both, the first entry whose text contains the name, ignoring case.
// An empty name stands for no entry.
std::optional<std::size_t> FindSavedPrinter(std::span<const PrinterEntry> printers,
                                            std::string_view savedName);

// The current index after selecting the saved printer: the hit, or the
// current one unchanged when nothing matches.
std::size_t SelectSavedPrinter(std::span<const PrinterEntry> printers, std::string_view savedName,
                               std::size_t current);

}  // namespace qv
