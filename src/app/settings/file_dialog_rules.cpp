/*
 * Turns the program's "desc|pattern" filter strings into Qt name filters and supplies the start
 * folder and extension rules that the file dialogs apply.
 */
#include "app/settings/file_dialog_rules.h"

#include <vector>

#include "core/settings/settings_store.h"

namespace qv {
namespace {

// Every separator makes a split, so "a||b" gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string> SplitOn(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Drops a trailing " (...)" from a description: Qt shows the patterns there
// itself.
std::string WithoutPatternNote(const std::string& description) {
    // For example, in "AMORT (*.amo)" the '(' is at 6 and the last non-blank before it is at 4, so
    // "AMORT" is kept. A text that is only the note, or has only blanks before it, is returned
    // whole.
    const auto open = description.rfind('(');
    if (description.empty() || description.back() != ')' || open == std::string::npos) {
        return description;
    }
    const auto end = description.find_last_not_of(' ', open - 1);
    return open == 0 || end == std::string::npos ? description : description.substr(0, end + 1);
}

}  // namespace

std::string DialogFilterToQt(std::string_view filter) {
    const auto parts = SplitOn(filter, '|');
    std::string out;
    // Parts are read in pairs, and an odd last description with no pattern is dropped.
    // "Text|*.txt;*.*" becomes "Text (*.txt *)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const auto& pattern : SplitOn(parts[i + 1], ';')) {
            patterns += (patterns.empty() ? "" : " ") + (pattern == "*.*" ? "*" : pattern);
        }
        out += (out.empty() ? "" : ";;") + WithoutPatternNote(parts[i]) + " (" + patterns + ")";
    }
    return out;
}

std::string OpenDialogFilter(std::string_view extension, std::string_view description) {
    return std::string(description) + "|*." + std::string(extension.substr(0, 3)) +
           "|All files (*.*)|*.*";
}

std::filesystem::path DialogStartFolder(std::string_view folder) {
    return folder.empty() ? DataFolder() : std::filesystem::path(folder);
}

std::string WithDefaultExtension(std::string_view fileName, std::string_view extension) {
    std::filesystem::path path{std::string(fileName)};
    // replace_extension adds the dot itself and replaces only the last extension, so "x" and
    // "x.txt" both give "x.amo", and "a.b.txt" gives "a.b.amo".
    path.replace_extension(std::string(extension));
    return path.string();
}

}  // namespace qv
