#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/amort_command.h"
#include "cli/apr_command.h"
#include "cli/cashflow_command.h"
#include "cli/command_report.h"
#include "cli/loan_command.h"

namespace {

using CommandRunner = int (*)(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err);

struct Subcommand {
    std::string_view name;
    CommandRunner run;
};

constexpr Subcommand kSubcommands[] = {
    {"loan", qv::RunLoanCommand},
    {"cashflow",
     [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
         return qv::RunCashflowCommand(args, std::cin, out, err);
     }},
    {"amort", [](const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) { return qv::RunAmortCommand(args, std::cin, out, err); }},
    {"apr", [](const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) { return qv::RunAprCommand(args, std::cin, out, err); }},
};

int PrintUsage(std::ostream& err) {
    err << "usage: quorvant-cli <subcommand> [options]\nsubcommands:";
    for (const Subcommand& subcommand : kSubcommands) {
        err << ' ' << subcommand.name;
    }
    err << '\n';
    return qv::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return PrintUsage(std::cerr);
    }
    const std::string_view name = argv[1];
    for (const Subcommand& subcommand : kSubcommands) {
        if (subcommand.name == name) {
            return subcommand.run(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                  std::cerr);
        }
    }
    std::cerr << "quorvant-cli: unknown subcommand \"" << name << "\"\n";
    return PrintUsage(std::cerr);
}
