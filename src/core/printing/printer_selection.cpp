/*
 * Finds the entry of a printer list that a saved printer name refers to: an exact match first,
 * then a case-blind substring match on each entry's shown text.
 */
#include "core/printing/printer_selection.h"

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// A name containing " on " is compared with an entry's whole shown text, otherwise with its
// printer name alone; the first equal entry wins.
std::optional<std::size_t> FindExact(std::span<const PrinterEntry> printers,
                                     std::string_view savedName) {
    const bool withPort = savedName.find(" on ") != std::string_view::npos;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if ((withPort ? printers[i].Text() : printers[i].printer) == savedName) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindSavedPrinter(std::span<const PrinterEntry> printers,
                                            std::string_view savedName) {
    // An empty name would be a substring of every entry's text, so it is refused before either
    // search.
    if (savedName.empty()) {
        return std::nullopt;
    }
    if (const auto exact = FindExact(printers, savedName)) {
        return exact;
    }
    // Upper-cases both sides, so "laser" finds "Office Laser on LPT1"; the first entry containing
    // the name wins.
    const std::string wanted = Upper(savedName);
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if (Upper(printers[i].Text()).find(wanted) != std::string::npos) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t SelectSavedPrinter(std::span<const PrinterEntry> printers, std::string_view savedName,
                               std::size_t current) {
    return FindSavedPrinter(printers, savedName).value_or(current);
}

}  // namespace qv
