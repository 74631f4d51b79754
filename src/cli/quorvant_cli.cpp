/*
 * Picks a subcommand by exact, case-sensitive match of the first word against a fixed table. It
 * runs that subcommand on the remaining words and the three streams. With no words, or an unknown
 * name, it prints the usage and the table's names to err and returns the usage exit code.
 */
#include "cli/quorvant_cli.h"

#include <ostream>
#include <string_view>

#include "cli/amort_command.h"
#include "cli/apr_command.h"
#include "cli/cashflow_command.h"
#include "cli/command_report.h"
#include "cli/depreciation_command.h"
#include "cli/loan_command.h"

namespace qv {

namespace {

using CommandRunner = int (*)(const std::vector<std::string>& args, std::istream& in,
                              std::ostream& out, std::ostream& err);

struct Subcommand {
    std::string_view name;
    CommandRunner run;
};

// The loan command reads no input, so a capture-free lambda drops the stream to fit CommandRunner.
// PrintUsage lists the names in this table's order.
constexpr Subcommand kSubcommands[] = {
    {"loan", [](const std::vector<std::string>& args, std::istream&, std::ostream& out,
                std::ostream& err) { return RunLoanCommand(args, out, err); }},
    {"cashflow", RunCashflowCommand},
    {"amort", RunAmortCommand},
    {"apr", RunAprCommand},
    {"depreciation", RunDepreciationCommand},
};

int PrintUsage(std::ostream& err) {
    err << "usage: quorvant-cli <subcommand> [options]\nsubcommands:";
    for (const Subcommand& subcommand : kSubcommands) {
        err << ' ' << subcommand.name;
    }
    err << '\n';
    return kExitUsage;
}

}  // namespace

int RunQuorvantCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    if (args.empty()) {
        return PrintUsage(err);
    }
    const std::string_view name = args.front();
    for (const Subcommand& subcommand : kSubcommands) {
        if (subcommand.name == name) {
            // The subcommand gets only the words after its own name.
            return subcommand.run(std::vector<std::string>(args.begin() + 1, args.end()), in, out,
                                  err);
        }
    }
    // The unknown name goes out first, then the same usage text as for no words.
    err << "quorvant-cli: unknown subcommand \"" << name << "\"\n";
    return PrintUsage(err);
}

}  // namespace qv
