/*
 * Times the loan database at office scale. A shared Office lazily builds, in a scratch folder,
 * 10,000 accounts with two loans each, 1,000 of those loans saved with a full 30-year schedule,
 * and it removes the folder at program exit. Each benchmark opens a TdmAmort on that folder and
 * times one window action: opening the account list, a last-name prefix search, loading a loan
 * with and without recalculation, saving it, or numbering a new account. Work on a TbufFlexAmort
 * goes through a transfer, opened by BeginTransfer in Load or Save mode and closed by
 * FinishTransfer with an account and loan number, or by CancelTransfer.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "core/loandb/amort_data_module.h"

namespace qv {
namespace {

constexpr int kAccounts = 10000;
constexpr int kLoans = 20000;
// Loans saved with a full 360-payment schedule; the rest hold only their loan rows.
constexpr int kScheduledLoans = 1000;

const char* const kLastNames[] = {
    "Adams",  "Baker",   "Brown",    "Carter",  "Clark",   "Collins", "Cook",     "Davis",
    "Evans",  "Garcia",  "Green",    "Hall",    "Harris",  "Hill",    "Jackson",  "Johnson",
    "Jones",  "King",    "Lee",      "Lewis",   "Lopez",   "Martin",  "Miller",   "Moore",
    "Morgan", "Murphy",  "Nelson",   "O'Brien", "Parker",  "Perez",   "Phillips", "Reed",
    "Rivera", "Roberts", "Robinson", "Rogers",  "Sanchez", "Scott",   "Smith",    "Stewart",
    "Taylor", "Thomas",  "Thompson", "Turner",  "Walker",  "White",   "Williams", "Wilson",
    "Wright", "Young"};
const char* const kFirstNames[] = {
    "Aaron", "Alice", "Amy",  "Ann",   "Ben",  "Beth", "Carl",  "Cora", "Dan",  "Dora",
    "Ed",    "Ella",  "Fay",  "Fred",  "Gail", "Glen", "Hal",   "Hope", "Ian",  "Ida",
    "Jack",  "Jane",  "Joan", "John",  "Kate", "Kurt", "Lars",  "Lena", "Mark", "Mia",
    "Ned",   "Nina",  "Olga", "Otto",  "Paul", "Pia",  "Quinn", "Rae",  "Rob",  "Rose",
    "Sam",   "Sara",  "Ted",  "Tina",  "Uma",  "Vic",  "Wade",  "Wren", "Yves", "Zoe",
    "Abe",   "Ada",   "Bo",   "Bea",   "Cy",   "Cleo", "Dirk",  "Dee",  "Eli",  "Eve",
    "Finn",  "Flo",   "Gus",  "Gwen",  "Hugo", "Hana", "Ivan",  "Iris", "Jon",  "Jill",
    "Kai",   "Kim",   "Leo",  "Liv",   "Max",  "May",  "Nils",  "Noa",  "Oren", "Opal",
    "Pete",  "Peg",   "Ray",  "Ria",   "Sid",  "Sue",  "Tom",   "Tess", "Ugo",  "Una",
    "Val",   "Vera",  "Walt", "Wilma", "Xavi", "Xena", "Yuri",  "Yael", "Zack", "Zia"};
// The last name is i mod 50 and the first name (i / 50) mod 100, so the name pairs repeat every
// 5,000 accounts; with this assert, each pair is used at most twice among the 10,000.
static_assert(std::size(kLastNames) * std::size(kFirstNames) >= kAccounts / 2);

// A 200,000 loan at 6 % over 360 monthly payments from 1 March 2026.
void ThirtyYearLoan(TbufFlexAmort& b) {
    const TDayNumber origin = DMYToDate(1, 3, 2026);
    b.SetInput(TbufFlexAmort::kPV, 200000);
    b.SetInput(TbufFlexAmort::kRate, 6);
    b.SetInput(TbufFlexAmort::kNumPmts, 360);
    b.SetInput(TbufFlexAmort::kPmt, 0);
    b.SetInput(TbufFlexAmort::kOrgDate, origin);
    // The payment is entered as 0, and the first payment date comes from FirstPaymentDateFor the
    // origin; Calculate runs before any transfer uses the buffer.
    b.SetInput(TbufFlexAmort::kFirstPmtDate, TbufFlexAmort::FirstPaymentDateFor(origin));
    b.Calculate();
}

// The database of 10,000 accounts with two loans each, built once in a scratch folder and
// removed when the program ends.
class Office {
  public:
    // As a function-local static, the database is built on the first Get, outside the timed loop
    // of whichever benchmark calls it first, and destroyed at program exit.
    static Office& Get() {
        static Office office;
        return office;
    }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& FirstAccount() const { return firstAccount_; }

    ~Office() {
        // The error_code overload reports a failed removal instead of throwing from a destructor
        // at exit.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    Office() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv-bench-loandb-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the writable string in place and creates the folder.
        folder_ = ::mkdtemp(pattern.data());
        TAccountInfo info;
        TbufFlexAmort b(info);
        ThirtyYearLoan(b);
        TdmAmort module(folder_);
        std::vector<std::string> accounts;
        // One Save transfer covers posting every account and creating every loan; the
        // FinishTransfer below closes it, saving the calculated schedule as loans[0] of
        // accounts[0].
        module.BeginTransfer(b, TTransferMode::Save);
        for (int i = 0; i < kAccounts; ++i) {
            TAccountRecord account;
            account.LastName = kLastNames[i % std::size(kLastNames)];
            account.FirstName = kFirstNames[(i / std::size(kLastNames)) % std::size(kFirstNames)];
            account.City = "Springfield";
            module.PostAccount(account);
            // The account number is read after PostAccount; it is what NewLoan and FinishTransfer
            // take.
            accounts.push_back(account.AccountNumber);
        }
        std::vector<std::string> loans;
        for (int i = 0; i < kLoans; ++i) {
            // Loan i goes to account i mod 10,000, so each account gets exactly two: i and i +
            // 10,000.
            loans.push_back(module.NewLoan(accounts[static_cast<std::size_t>(i % kAccounts)]));
        }
        module.FinishTransfer(accounts[0], loans[0]);
        // Each further scheduled loan needs its own Save transfer with the same buffer, and i
        // starts at 1 because loans[0] was saved above; with i = 1 the loan index is 20, held by
        // accounts[20].
        for (int i = 1; i < kScheduledLoans; ++i) {
            const std::size_t loan = static_cast<std::size_t>(i) * (kLoans / kScheduledLoans);
            module.BeginTransfer(b, TTransferMode::Save);
            module.FinishTransfer(accounts[loan % kAccounts], loans[loan]);
        }
        firstAccount_ = accounts[0];
        std::printf(
            "built %s: %lld bytes\n", folder_.c_str(),
            static_cast<long long>(std::filesystem::file_size(TdmAmort::DatabaseFile(folder_))));
    }

    std::filesystem::path folder_;
    std::string firstAccount_;
};

// What the window does as it opens: a module on the database, a loading transfer, the
// accounts in last-name order and the first one's loans.
void BM_OpenWindow(benchmark::State& state) {
    // Getting the office before the loop keeps the build out of the timing, while the module is
    // made inside the loop so that opening the database is timed.
    const Office& office = Office::Get();
    TAccountInfo info;
    TbufFlexAmort b(info);
    for (auto _ : state) {
        TdmAmort module(office.Folder());
        module.BeginTransfer(b, TTransferMode::Load);
        const std::vector<TRecordNumber> order = module.AccountOrder(TAccountSearch::LastName);
        const TAccountRecord first = module.ReadAccount(order.front());
        benchmark::DoNotOptimize(module.LoansOfAccount(first.AccountNumber));
    }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

// Typing "smi" in the last-name search: the account found and its loans.
void BM_LastNameSearch(benchmark::State& state) {
    // Here the module stays open across iterations, so only the seek, the read and the loan lookup
    // are timed.
    TdmAmort module(Office::Get().Folder());
    for (auto _ : state) {
        const std::optional<TRecordNumber> found =
            module.SeekAccount(TAccountSearch::LastName, "smi");
        const TAccountRecord account = module.ReadAccount(*found);
        benchmark::DoNotOptimize(module.LoansOfAccount(account.AccountNumber));
    }
}
BENCHMARK(BM_LastNameSearch)->Unit(benchmark::kMillisecond);

// "&Get" on loan "1": its 361 rows into the buffer, then the recalculation the window runs
// after every load.
void BM_LoadLoan360(benchmark::State& state) {
    const Office& office = Office::Get();
    TdmAmort module(office.Folder());
    TAccountInfo info;
    TbufFlexAmort b(info);
    for (auto _ : state) {
        module.BeginTransfer(b, TTransferMode::Load);
        module.FinishTransfer(office.FirstAccount(), "1");
        benchmark::DoNotOptimize(b.Periods().size());
    }
}
BENCHMARK(BM_LoadLoan360)->Unit(benchmark::kMillisecond);

void BM_LoadLoan360AndRecalc(benchmark::State& state) {
    const Office& office = Office::Get();
    TdmAmort module(office.Folder());
    TAccountInfo info;
    TbufFlexAmort b(info);
    for (auto _ : state) {
        module.BeginTransfer(b, TTransferMode::Load);
        module.FinishTransfer(office.FirstAccount(), "1");
        // ReCalc adds the recalculation to the load measured by BM_LoadLoan360.
        b.ReCalc();
        benchmark::DoNotOptimize(b.Periods().back().Balance);
    }
}
BENCHMARK(BM_LoadLoan360AndRecalc)->Unit(benchmark::kMillisecond);

// "&Save" of the same loan: its rows replaced in one transaction, committed to the disk.
void BM_SaveLoan360(benchmark::State& state) {
    const Office& office = Office::Get();
    TdmAmort module(office.Folder());
    TAccountInfo info;
    TbufFlexAmort b(info);
    // The schedule is calculated once; each iteration saves the same rows over loan "1".
    ThirtyYearLoan(b);
    for (auto _ : state) {
        module.BeginTransfer(b, TTransferMode::Save);
        module.FinishTransfer(office.FirstAccount(), "1");
    }
}
BENCHMARK(BM_SaveLoan360)->Unit(benchmark::kMillisecond);

// "New Acct" for a Jane Smith among 10,000 accounts, taken back afterwards.
void BM_NumberNewAccount(benchmark::State& state) {
    TdmAmort module(Office::Get().Folder());
    TAccountInfo info;
    info.FirstName = "Jane";
    info.LastName = "Smith";
    TbufFlexAmort b(info);
    for (auto _ : state) {
        module.BeginTransfer(b, TTransferMode::Save);
        TAccountRecord account = module.NewAccount();
        module.PostAccount(account);
        // Cancelling the transfer takes back the posted account, so the database keeps its 10,000
        // accounts across iterations.
        module.CancelTransfer();
    }
}
BENCHMARK(BM_NumberNewAccount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
