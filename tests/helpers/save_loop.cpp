// The program the crash tests kill in the middle of its saves. It saves two versions of the
// same thing in turn, for ever, and writes one byte to its standard output after each save is
// complete:
//
//   save_loop database <database folder> <account number>   loan "1" of the account
//   save_loop file <path>                                    an ".amo" data file
//   save_loop settings <path>                                the settings file

#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

#include "core/loandb/amort_data_module.h"
#include "core/settings/settings_store.h"
#include "support/crash_loan_versions.h"
#include "support/crash_settings_versions.h"

namespace {

int SaveForEver(const std::function<void(int version)>& save) {
    for (int i = 0;; ++i) {
        save(i % 2);
        const char version = static_cast<char>('0' + i % 2);
        if (::write(STDOUT_FILENO, &version, 1) != 1) {
            return 4;
        }
    }
}

int SaveLoanToDatabase(const std::string& folder, const std::string& account) {
    qv::TAccountInfo info;
    qv::TbufFlexAmort b(info);
    qv::TdmAmort module(folder);
    return SaveForEver([&](int version) {
        qv::test::CalculateCrashLoan(b, qv::test::kCrashLoanVersions[version]);
        module.BeginTransfer(b, qv::TTransferMode::Save);
        module.FinishTransfer(account, "1");
    });
}

int SaveLoanToFile(const std::string& path) {
    qv::TAccountInfo info;
    qv::TbufFlexAmort b(info);
    return SaveForEver([&](int version) {
        qv::test::CalculateCrashLoan(b, qv::test::kCrashLoanVersions[version]);
        b.SaveToFile(path);
    });
}

int SaveSettings(const std::string& path) {
    qv::SettingsStore store(path);
    return SaveForEver([&](int version) { qv::test::WriteCrashSettings(store, version); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "database" && argc == 4) {
            return SaveLoanToDatabase(argv[2], argv[3]);
        }
        if (mode == "file" && argc == 3) {
            return SaveLoanToFile(argv[2]);
        }
        if (mode == "settings" && argc == 3) {
            return SaveSettings(argv[2]);
        }
        return 2;
    } catch (const std::exception&) {
        return 3;
    }
}
