/*
 * Turns a command-line word into a combo choice code. A word of one to three digits is taken as a
 * code if it is in range. Any other word is matched against the items' texts, ignoring case. A
 * miss throws a usage error that lists every code with its text.
 */
#include "cli/item_choice.h"

#include <algorithm>
#include <cctype>

#include "cli/command_arguments.h"

namespace qv {

namespace {

// The four-iterator std::equal also needs equal lengths, so "Month" never matches "Monthly".
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// With firstCode 1 and items "Annual", "Monthly", this gives: 1 "Annual", 2 "Monthly".
std::string Choices(std::span<const std::string_view> items, int firstCode) {
    std::string choices;
    for (std::size_t k = 0; k < items.size(); ++k) {
        choices += (k == 0 ? "" : ", ") + std::to_string(firstCode + static_cast<int>(k)) + " \"" +
                   std::string(items[k]) + "\"";
    }
    return choices;
}

}  // namespace

int ChooseItem(const std::string& option, const std::string& text,
               std::span<const std::string_view> items, int firstCode) {
    const int count = static_cast<int>(items.size());
    const bool digits =
        !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    if (digits) {
        const int code = std::stoi(text);
        // A digit word out of range is never tried as text, so an item whose text is "12" can only
        // be chosen by its code.
        if (code >= firstCode && code < firstCode + count) {
            return code;
        }
    } else {
        for (int k = 0; k < count; ++k) {
            if (SameTextIgnoringCase(items[k], text)) {
                return firstCode + k;
            }
        }
    }
    throw UsageError("option " + option + " takes one of " + Choices(items, firstCode) +
                     ", not \"" + text + "\"");
}

}  // namespace qv
