#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The user's name and organisation as the system knows them, for the first
// run's "Name" and "Organization". Both come from the comment (GECOS) field
// of the user's passwd entry: the owner is its first comma-separated part,
// the organisation its second (the "office" part); empty when absent.
std::string RegisteredOwner();
std::string RegisteredOrganization();

// Part `index` (from 0) of a comma-separated GECOS text; empty when absent.
std::string GecosField(std::string_view gecos, std::size_t index);

}  // namespace qv
