#include "cli/command_report.h"

#include <algorithm>
#include <ostream>

#include "cli/command_arguments.h"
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
    }
}

}  // namespace qv
