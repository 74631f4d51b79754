#include "command_report.h"

#include <algorithm>
#include <ostream>

#include "command_arguments.h"
#include "finance/finance_errors.h"
#include "schedule/schedule_errors.h"

namespace qv {

namespace {

int ReportFailure(const std::string& message, bool json, std::ostream& out, std::ostream& err) {
    if (json) {
        WriteJson({{"error", message}}, out);
    } else {
        err << message << '\n';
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
