#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

// The whole of quorvant-cli: `args` are the words after the program's name, the first naming
// the subcommand. A subcommand given "-" as its input reads `in`. Returns the exit code.
int RunQuorvantCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace qv
