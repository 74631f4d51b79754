/*
 * Reads the current user's passwd comment (GECOS) field and returns one of its comma-separated
 * parts. The owner is part 0 and the organisation part 1; a missing entry, field or part gives an
 * empty string.
 */
#include "core/base/registered_owner.h"

#include <pwd.h>
#include <unistd.h>

namespace qv {

namespace {

std::string OwnGecosField(std::size_t index) {
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_gecos == nullptr) {
        return {};
    }
    return GecosField(entry->pw_gecos, index);
}

}  // namespace

std::string GecosField(std::string_view gecos, std::size_t index) {
    // Each pass drops one part and its comma: for "A,B,C", index 1 leaves "B,C" and returns "B".
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t comma = gecos.find(',');
        if (comma == std::string_view::npos) {
            return {};
        }
        gecos.remove_prefix(comma + 1);
    }
    // When no comma is left, find gives npos and substr returns the rest of the text.
    return std::string(gecos.substr(0, gecos.find(',')));
}

std::string RegisteredOwner() {
    return OwnGecosField(0);
}

std::string RegisteredOrganization() {
    return OwnGecosField(1);
}

}  // namespace qv
