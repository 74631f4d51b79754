#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/quorvant_cli.h"

// One quorvant-cli subcommand (QUORVANT_FUZZ_COMMAND) reading the bytes as its JSON input from
// standard input. The input's length picks one of the subcommand's ways of answering, so each
// output is reached as the inputs vary.
namespace {

struct CommandWords {
    std::string_view command;
    std::vector<std::vector<std::string>> answers;
};

const CommandWords kCommands[] = {
    {"amort", {{"--json"}, {"--json", "--apr"}, {"--csv"}, {}}},
    {"apr", {{"--json"}, {}}},
    {"cashflow", {{"npv", "--json"}, {"irr", "--json"}, {"npv"}, {"irr"}}},
    {"depreciation", {{"--json"}, {"--csv"}, {}}},
};

const CommandWords& Command() {
    for (const CommandWords& words : kCommands) {
        if (words.command == QUORVANT_FUZZ_COMMAND) {
            return words;
        }
    }
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CommandWords& words = Command();
    std::vector<std::string> args = {std::string(words.command), "--in", "-"};
    const auto& answer = words.answers[size % words.answers.size()];
    args.insert(args.end(), answer.begin(), answer.end());
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    qv::RunQuorvantCli(args, in, out, err);
    return 0;
}
