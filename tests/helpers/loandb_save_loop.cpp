// The program the loan database's crash test kills in the middle of its saves: it saves the two
// versions of loan "1" of an account in turn, for ever, and writes one byte to its standard
// output after each save has committed.
//
// loandb_save_loop <database folder> <account number>

#include <unistd.h>

#include <exception>
#include <string>

#include "core/loandb/amort_data_module.h"
#include "core/loandb/crash_loan_versions.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    try {
        qv::TAccountInfo info;
        qv::TbufFlexAmort b(info);
        qv::TdmAmort module(argv[1]);
        const std::string account = argv[2];
        for (int i = 0;; ++i) {
            qv::test::CalculateCrashLoan(b, qv::test::kCrashLoanVersions[i % 2]);
            module.BeginTransfer(b, qv::TTransferMode::Save);
            module.FinishTransfer(account, "1");
            const char version = static_cast<char>('0' + i % 2);
            if (::write(STDOUT_FILENO, &version, 1) != 1) {
                return 4;
            }
        }
    } catch (const std::exception&) {
        return 3;
    }
}
