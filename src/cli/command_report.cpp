/*
 * Gives the subcommands shared output helpers and shared error handling. RunReported runs a
 * subcommand body and turns its exceptions into exit codes. Engine failures go through PlainLines
 * and are then written as JSON on out or as text on err. WriteLine and FixedDecimals build the
 * aligned text lines that the commands print.
 */
#include "cli/command_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "cli/command_arguments.h"
#include "core/advisors/depreciation_errors.h"
#include "core/calculators/field_range_error.h"
#include "core/finance/finance_errors.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

// The engine's messages are laid out for a message box, broken with "\r" (a blank line with
// "\r\r"). Each run of breaks becomes one "\n", without blanks around it or breaks at the ends.
std::string PlainLines(const std::string& message) {
    std::string text;
    bool broken = false;
    for (const char c : message) {
        if (c == '\r' || c == '\n') {
            broken = true;
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
        } else if (!broken || c != ' ') {
            if (broken && !text.empty()) {
                text += '\n';
            }
            broken = false;
            text += c;
        }
    }
    return text;
}

int ReportFailure(const std::string& message, bool json, std::ostream& out, std::ostream& err) {
    const std::string text = PlainLines(message);
    if (json) {
        WriteJson({{"error", text}}, out);
    } else {
        err << text << '\n';
    }
    return kExitFailure;
}

}  // namespace

bool WantsJson(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--json") != args.end();
}

void WriteJson(const nlohmann::json& result, std::ostream& out) {
    out << result.dump(2) << '\n';
}

void WriteLine(std::ostream& out, std::string_view label, std::string_view value) {
    constexpr std::size_t kLabelWidth = 24;
    constexpr std::size_t kValueWidth = 16;
    std::string line(label);
    // A label of 24 or more characters gets no padding and pushes the value to the right. std::min
    // keeps the unsigned subtraction from wrapping, and the value column works the same way.
    line.append(kLabelWidth - std::min(kLabelWidth, line.size()), ' ');
    line += ' ';
    line.append(kValueWidth - std::min(kValueWidth, value.size()), ' ');
    line += value;
    line += '\n';
    out << line;
}

std::string FixedDecimals(double value, int places) {
    // The first call only measures the text. The string is then sized to that length, and the
    // second call writes into it, its limit counting the terminator.
    const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", places, value);
    return text;
}

int RunReported(const std::vector<std::string>& args, const std::string& usage, std::ostream& out,
                std::ostream& err, const std::function<int()>& body) {
    try {
        return body();
    } catch (const UnreadableInput& problem) {
        err << "quorvant-cli: " << problem.what() << '\n';
        return kExitUsage;
    } catch (const UsageError& problem) {
        err << "quorvant-cli: " << problem.what() << '\n' << usage << '\n';
        return kExitUsage;
    } catch (const EFinanceException& failure) {
        return ReportFailure(failure.what(), WantsJson(args), out, err);
    } catch (const ELoanException& failure) {
        return ReportFailure(failure.what(), WantsJson(args), out, err);
    } catch (const EScheduleException& failure) {
        return ReportFailure(failure.what(), WantsJson(args), out, err);
    } catch (const EFieldRange& failure) {
        return ReportFailure(failure.what(), WantsJson(args), out, err);
    } catch (const EDepreciation& failure) {
        return ReportFailure(failure.what(), WantsJson(args), out, err);
    } catch (const std::filesystem::filesystem_error& failure) {
        return ReportFailure(failure.what(), WantsJson(args), out, err);
    }
}

}  // namespace qv
