#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

// quorvant-cli apr --in FILE|- [--json]: the annual percentage rate of explicit advances and
// payments by the general equation of Regulation Z, Appendix J, and whether a disclosed APR
// lies within its tolerance.
int RunAprCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace qv
