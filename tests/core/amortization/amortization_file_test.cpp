/*
 * Exercises the amortization file reader and writer. A save reads back and rewrites byte for byte,
 * a 361-record file puts its fields at fixed offsets, damaged bytes are refused with one message,
 * and saves that fail leave neither a changed target nor an extra file. The fixture makes a fresh
 * directory per test with mkdtemp; on teardown it gives the owner full rights again before
 * removing it, since one test makes the directory read-only. TFileSizeLimit lowers the process's
 * file size limit for a scope, so a save runs out of room part way.
 */
#include "core/amortization/amortization_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "amortization_test_values.h"
#include "core/finance/finance_errors.h"
#include "support/apr_test_loans.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<std::uint8_t>;
using test::Calculated;
using test::D;
using test::DoubleAt;
using test::FullAccount;
using test::FullHeader;
using test::Int32At;
using test::PutDouble;
using test::PutInt32;
using test::SingleAt;
using test::TextAt;
using test::UnsignedAt;

// Where the blocks start.
constexpr std::size_t kAccountAt = 752;
// The account block takes 331 bytes and the loan header 400, so the loan header starts at 1083 and
// the records at 1483.
constexpr std::size_t kHeaderAt = 752 + 331;
constexpr std::size_t kRecordsAt = 752 + 331 + 400;

// Each record takes 344 bytes: RecordAt(13) = 1483 + 13 * 344 = 5955, the size of a file with 13
// records, and 361 records end at 125,667.
std::size_t RecordAt(std::size_t n) {
    return kRecordsAt + n * 344;
}

const char kUnsupportedFile[] =
    "Data file was created with an unsupported version.\r\rOr unrecognized file type.";

// 200,000 at 6 % over 360 monthly payments, the payment solved.
TFlexScheduleInputs ThirtyYears() {
    TFlexScheduleInputs in = test::TwelveMonths();
    in.Term = 360;
    in.LoanAmount = Money::FromReal(200000);
    in.AnnualRate = 6.0;
    in.EnteredDate = D(2026, 2, 20);
    return in;
}

TBytes BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const TBytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The finance error's message, or what happened instead.
std::string FinanceErrorOfReading(const fs::path& file) {
    // "read" comes back when no exception is thrown, and any other exception is prefixed, so
    // neither can be mistaken for the expected message.
    try {
        ReadAmortizationFile(file);
    } catch (const EFinanceException& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("another error: ") + e.what();
    }
    return "read";
}

// The file-system error of `action`, expected to name `file`.
fs::filesystem_error FileErrorOf(const std::function<void()>& action, const fs::path& file) {
    // Checks that the error names the file in path1 and in its message; if nothing is thrown, the
    // failure is recorded and an error with an empty code is returned, so the caller's code
    // comparison fails as well.
    try {
        action();
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.path1(), file);
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        return e;
    }
    ADD_FAILURE() << "no file-system error for " << file;
    return fs::filesystem_error("", std::error_code());
}

// Writes beyond `bytes` fail with EFBIG (SIGXFSZ ignored) while it lives.
class TFileSizeLimit {
  public:
    // Only the soft limit is lowered; with SIGXFSZ ignored, a write past the limit fails with
    // EFBIG instead of ending the process.
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    // Restores the saved limit and signal handler; copying is deleted so they are restored only
    // once.
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

class AmortizationFile : public testing::Test {
  protected:
    AmortizationFile() {
        // mkdtemp replaces the XXXXXX in place, so it is given the string's own writable buffer.
        std::string pattern = (fs::temp_directory_path() / "qv-amo-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~AmortizationFile() override {
        std::error_code ignored;
        // Owner rights come back first, so a directory left read-only by a test can still be
        // emptied; the error_code overloads keep teardown from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    // Lets tests show that a failed save left no temporary or partial file beside the target.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(AmortizationFile, AnAdjustedScheduleReadsBackAndSavesAgainByteForByte) {
    const auto schedule = Calculated(ThirtyYears());
    std::vector<TPeriodRecord> edited = schedule->RecordList();
    // Adds a 5,000 extra payment at record 12 and an 8 % rate from record 60 on, then recalculates
    // so the saved records carry the adjustments.
    edited[12].ExtraPayment = 5000.0;
    for (std::size_t n = 60; n < edited.size(); ++n) {
        edited[n].Rate = 8.0;
        edited[n].AccrualRate = 8.0;
    }
    schedule->Recalc(&edited);
    const TAmortizationFile saved{FullAccount(), FullHeader(), schedule->RecordList()};

    const fs::path first = dir_ / "first.amo";
    WriteAmortizationFile(first, saved);
    const TAmortizationFile loaded = ReadAmortizationFile(first);
    EXPECT_TRUE(loaded.AccountInfo == saved.AccountInfo);
    TLoanHeader counted = saved.Header;
    // The writer stores the real count of records, so the header read back is compared with that
    // count filled in.
    counted.RecordCount = static_cast<std::int32_t>(saved.Records.size());
    EXPECT_TRUE(loaded.Header == counted);
    ASSERT_EQ(loaded.Records.size(), saved.Records.size());
    for (std::size_t n = 0; n < saved.Records.size(); ++n) {
        ASSERT_TRUE(loaded.Records[n] == saved.Records[n]) << "record " << n;
    }

    const fs::path second = dir_ / "second.amo";
    WriteAmortizationFile(second, loaded);
    // The second file is written from what was read, so equal bytes show that reading loses
    // nothing the writer stores.
    const TBytes bytes = BytesOf(first);
    EXPECT_EQ(BytesOf(second), bytes);
    // The adjustments where the period record keeps them: the extra payment at 56, the rate at
    // 136 and its changed flag at 144.
    EXPECT_EQ(DoubleAt(bytes, RecordAt(12) + 56), 5000.0);
    EXPECT_EQ(DoubleAt(bytes, RecordAt(59) + 136), 6.0);
    EXPECT_EQ(DoubleAt(bytes, RecordAt(60) + 136), 8.0);
    EXPECT_EQ(UnsignedAt(bytes, RecordAt(60) + 144, 2), 0xFFFFu);
}

TEST_F(AmortizationFile, ThreeHundredSixtyOneRecordsMakeTheDocumentedLayout) {
    const auto schedule = Calculated(ThirtyYears());
    const std::vector<TPeriodRecord>& rows = schedule->RecordList();
    ASSERT_EQ(rows.size(), 361u);
    // The writer counts the records itself.
    TLoanHeader header = FullHeader();
    // The count is deliberately wrong; the file still holds 361 at loan header offset 392.
    header.RecordCount = 5;
    const fs::path file = dir_ / "loan.amo";
    WriteAmortizationFile(file, {FullAccount(), header, rows});
    const TBytes b = BytesOf(file);
    ASSERT_EQ(b.size(), 125667u);

    // The signature is a length byte at 0 followed by its text, and the version takes bytes 17 and
    // 18 as major 1 and minor 0; the damage cases below alter exactly these.
    EXPECT_EQ(TextAt(b, 0), "Amt");
    EXPECT_EQ(b[17], 1);
    EXPECT_EQ(b[18], 0);
    // Only the signature and the version are written.
    const auto zero = [](std::uint8_t x) { return x == 0; };
    // Bytes 4 to 16 are the rest of the signature field after "Amt", and bytes 19 up to the
    // account block stay zero.
    EXPECT_TRUE(std::all_of(b.begin() + 4, b.begin() + 17, zero));
    EXPECT_TRUE(std::all_of(b.begin() + 19, b.begin() + kAccountAt, zero));
    EXPECT_EQ(TextAt(b, kAccountAt), "ACCT-000000000001234");
    EXPECT_EQ(TextAt(b, kAccountAt + 21), "Zo\xEB Marguerite-Anneliese");
    EXPECT_EQ(TextAt(b, kAccountAt + 328), "ID");
    EXPECT_EQ(TextAt(b, kHeaderAt), "L-0042");
    EXPECT_EQ(DoubleAt(b, kHeaderAt + 16), 200000.0);
    EXPECT_EQ(UnsignedAt(b, kHeaderAt + 24, 2), 360u);
    EXPECT_EQ(SingleAt(b, kHeaderAt + 28), 6.125f);
    EXPECT_EQ(Int32At(b, kHeaderAt + 40), D(2026, 2, 20));
    EXPECT_EQ(b[kHeaderAt + 56], 0x82);
    EXPECT_EQ(TextAt(b, kHeaderAt + 328),
              "Comment: garage and 2 ha of land, cost \x80"
              "18,500");
    EXPECT_EQ(DoubleAt(b, kHeaderAt + 384), 25000.75);
    EXPECT_EQ(Int32At(b, kHeaderAt + 392), 361);
    // The records in list order.
    for (const std::size_t n : {0u, 1u, 180u, 360u}) {
        SCOPED_TRACE("record " + std::to_string(n));
        EXPECT_EQ(Int32At(b, RecordAt(n) + 4), rows[n].Date);
        // Record n carries its own index in a two-byte field at offset 8; the last record's
        // balance at 112 is 0, the loan paid off.
        EXPECT_EQ(UnsignedAt(b, RecordAt(n) + 8, 2), n);
        EXPECT_EQ(DoubleAt(b, RecordAt(n) + 112), rows[n].Balance);
    }
    EXPECT_EQ(DoubleAt(b, RecordAt(0) + 64), 200000.0);
    EXPECT_EQ(DoubleAt(b, RecordAt(360) + 112), 0.0);
}

TEST_F(AmortizationFile, DamagedFilesAreRefusedWithTheUnsupportedFileError) {
    const auto schedule = Calculated(test::TwelveMonths());
    const fs::path file = dir_ / "loan.amo";
    WriteAmortizationFile(file, {FullAccount(), FullHeader(), schedule->RecordList()});
    const TBytes good = BytesOf(file);
    // TwelveMonths yields 13 records, so the file is 5,955 bytes; the undamaged copy must read
    // before any refusal is blamed on the damage.
    ASSERT_EQ(good.size(), RecordAt(13));
    WriteBytes(file, good);
    ASSERT_EQ(FinanceErrorOfReading(file), "read");

    struct TCase {
        const char* What;
        std::function<void(TBytes&)> Damage;
    };
    // Each case damages a fresh copy of the good bytes: a version other than 1.0, a wrong or
    // overlong signature, a cut at each block boundary, a record count of 12, 14 or -1 against 13
    // records, an extra byte, a length byte beyond its text field, a NaN loan amount and a day
    // number before 1600.
    const TCase cases[] = {
        {"version 1.1", [](TBytes& b) { b[18] = 1; }},
        {"version 2.0", [](TBytes& b) { b[17] = 2; }},
        {"signature AMT", [](TBytes& b) { b[2] = 'M', b[3] = 'T'; }},
        {"signature Amt0", [](TBytes& b) { b[0] = 4, b[4] = '0'; }},
        {"signature longer than its field", [](TBytes& b) { b[0] = 17; }},
        {"empty file", [](TBytes& b) { b.clear(); }},
        {"ends inside the file header", [](TBytes& b) { b.resize(kAccountAt - 1); }},
        {"ends inside the account", [](TBytes& b) { b.resize(kHeaderAt - 1); }},
        {"ends inside the loan header", [](TBytes& b) { b.resize(kRecordsAt - 1); }},
        {"ends before the records", [](TBytes& b) { b.resize(kRecordsAt); }},
        {"ends inside the last record", [](TBytes& b) { b.pop_back(); }},
        {"record count beyond the records", [](TBytes& b) { PutInt32(b, kHeaderAt + 392, 14); }},
        {"negative record count", [](TBytes& b) { PutInt32(b, kHeaderAt + 392, -1); }},
        {"record count short of the records", [](TBytes& b) { PutInt32(b, kHeaderAt + 392, 12); }},
        {"trailing bytes", [](TBytes& b) { b.push_back(0); }},
        {"account text longer than its field", [](TBytes& b) { b[kAccountAt + 47] = 2; }},
        {"header text longer than its field", [](TBytes& b) { b[kHeaderAt + 273] = 3; }},
        {"amount of loan not a number",
         [](TBytes& b) { PutDouble(b, kHeaderAt + 16, std::numeric_limits<double>::quiet_NaN()); }},
        {"origination date before 1600", [](TBytes& b) { PutInt32(b, kHeaderAt + 40, -2); }},
        {"record label longer than its field", [](TBytes& b) { b[RecordAt(1) + 12] = 9; }},
    };
    for (const TCase& c : cases) {
        TBytes bytes = good;
        c.Damage(bytes);
        WriteBytes(file, bytes);
        EXPECT_EQ(FinanceErrorOfReading(file), kUnsupportedFile) << c.What;
    }
}

TEST_F(AmortizationFile, AFailedSaveLeavesTheOldFileAsItWas) {
    const fs::path target = dir_ / "loan.amo";
    // The old file holds no records, 1483 bytes, while the new one holds 361.
    WriteAmortizationFile(target, {FullAccount(), FullHeader(), {}});
    const TBytes old = BytesOf(target);
    const TAmortizationFile bigger{FullAccount(), FullHeader(),
                                   Calculated(ThirtyYears())->RecordList()};
    const auto save = [&] { WriteAmortizationFile(target, bigger); };
    {
        // The disk takes part of the new file and then no more.
        const TFileSizeLimit limit(old.size() + 10000);
        EXPECT_EQ(FileErrorOf(save, target).code(), std::errc::file_too_large);
    }
    EXPECT_EQ(BytesOf(target), old);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"loan.amo"});

    // Permissions do not stop the superuser.
    if (::geteuid() != 0) {
        // With only read and search rights on the directory, no file can be created in it, and the
        // save is refused with the target unchanged.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(FileErrorOf(save, target).code(), std::errc::permission_denied);
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_EQ(BytesOf(target), old);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"loan.amo"});
    }
}

// A new file holds a borrower's details and is its owner's alone; one the user shared stays
// shared when saved over.
TEST_F(AmortizationFile, ANewFileIsItsOwnersAloneAndASharedOneStaysShared) {
    const fs::path target = dir_ / "loan.amo";
    // An empty TAmortizationFile is enough to create the file, whose mode must come out as owner
    // read and write only.
    WriteAmortizationFile(target, {});
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
    // The user widens the mode; the next save must keep it rather than narrow it again.
    fs::permissions(target, shared);
    WriteAmortizationFile(target, {FullAccount(), FullHeader(), {}});
    EXPECT_EQ(fs::status(target).permissions(), shared);
}

TEST_F(AmortizationFile, ASaveOverAPrivateFileKeepsItPrivate) {
    const fs::path target = dir_ / "loan.amo";
    WriteAmortizationFile(target, {});
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(target, ownerOnly);
    WriteAmortizationFile(target, {FullAccount(), FullHeader(), {}});
    EXPECT_EQ(fs::status(target).permissions(), ownerOnly);
    // The account read back shows that the save really replaced the contents while the mode
    // stayed.
    EXPECT_EQ(ReadAmortizationFile(target).AccountInfo, FullAccount());
}

TEST_F(AmortizationFile, AFileThatCannotBeMadeOrReadRaisesAFileErrorNamingIt) {
    // A missing parent folder fails creation, a missing file fails reading, and a directory given
    // as the file fails with is_a_directory; FileNames shows none of these left anything behind.
    const fs::path noFolder = dir_ / "missing" / "loan.amo";
    EXPECT_EQ(FileErrorOf([&] { WriteAmortizationFile(noFolder, {}); }, noFolder).code(),
              std::errc::no_such_file_or_directory);
    const fs::path absent = dir_ / "absent.amo";
    EXPECT_EQ(FileErrorOf([&] { ReadAmortizationFile(absent); }, absent).code(),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileErrorOf([&] { ReadAmortizationFile(dir_); }, dir_).code(),
              std::errc::is_a_directory);
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(AmortizationFile, MoreRecordsThanAHeaderCanCountAreNotWritten) {
    TAmortizationFile file;
    // Two more records than kMostScheduledPayments are refused with std::length_error before any
    // file is created.
    file.Records.resize(kMostScheduledPayments + 2);
    const fs::path target = dir_ / "loan.amo";
    EXPECT_THROW(WriteAmortizationFile(target, file), std::length_error);
    EXPECT_TRUE(FileNames().empty());
}

}  // namespace
}  // namespace qv
