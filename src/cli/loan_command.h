#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

// quorvant-cli loan: solves the one loan figure given as zero (or left out) through the loan
// calculator's buffer, and prints the four figures with the interest for the term.
int RunLoanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv
