/*
 * Tests the functions that turn C++ values into the TDbValue variant stored in the loan database
 * and back, along with the database's error texts. Each kind of value is written with one function
 * and read with another, and the cases check both directions. ColumnText shows a stored value as a
 * grid does. Null is std::monostate, and a stored value that cannot be read raises EAmortDB with
 * the UnreadableValue text.
 */
#include "core/loandb/column_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "core/loandb/loandb_errors.h"
#include "loandb_test_support.h"

namespace qv {
namespace {

using test::D;

// Shows null as NULL so a case table can name an empty store; std::get throws for any kind other
// than text.
std::string ShownText(const TDbValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return "NULL";
    }
    return std::get<std::string>(value);
}

// The text every unreadable-value error must carry.
std::string UnreadableText() {
    return AmortDbErrorMessage(AmortDbError::UnreadableValue);
}

TEST(LoanDbValues, TextIsTrimmedCutToItsWidthInCharactersAndEmptyIsNull) {
    struct Case {
        const char* Text;
        int Width;
        const char* Stored;
    };
    // Width counts characters rather than bytes. A seven-character text at width 4 keeps its first
    // four characters, and a three-character text of four bytes fits width 3 whole. Text that is
    // blank after trimming is stored as null.
    const Case cases[] = {
        {"  Smith  ", 25, "Smith"},
        {"O'Brien", 25, "O'Brien"},
        {"Say \"Hi\"", 25, "Say \"Hi\""},
        {"ABCDEFGHIJ", 4, "ABCD"},
        // Four characters, eight bytes.
        {"Müllerß", 4, "Müll"},
        {"Zoë", 3, "Zoë"},
        {"", 10, "NULL"},
        {"   ", 10, "NULL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownText(CharValue(c.Text, c.Width)), c.Stored) << c.Text;
    }
    // TextOf reads null back as empty text and cuts longer text to the width.
    EXPECT_EQ(TextOf(std::monostate{}, 10), "");
    EXPECT_EQ(TextOf(std::string("Longer than four"), 4), "Long");
}

TEST(LoanDbValues, NumbersRoundToTheirDecimalsAndKeepValuesTheirWidthCannotShow) {
    struct Case {
        long double Value;
        int Decimals;
        double Stored;
    };
    // Values round half away from zero at the given decimals: 1234.565 gives 1234.57, -1234.565
    // gives -1234.57 and 0.125 gives 0.13. No field width limits the result.
    const Case cases[] = {
        {1234.565L, 2, 1234.57},
        {-1234.565L, 2, -1234.57},
        {0.125L, 2, 0.13},
        {6.1234567L, 5, 6.12346},
        // A rate of 10 % or more does not fit N 7.5 and is kept whole.
        {12.345678L, 5, 12.34568},
        {123.5L, 5, 123.5},
        // Beyond N 11.2.
        {123456789012.34L, 2, 123456789012.34},
        {0.0833333333333L, 8, 0.08333333},
    };
    for (const Case& c : cases) {
        const TDbValue stored = NumericValue(c.Value, c.Decimals);
        ASSERT_TRUE(std::holds_alternative<double>(stored)) << static_cast<double>(c.Value);
        EXPECT_EQ(std::get<double>(stored), c.Stored) << static_cast<double>(c.Value);
    }
    // With 0 decimals the value is stored as an int64 instead of a double; 2.5 rounds to 3.
    EXPECT_EQ(std::get<std::int64_t>(NumericValue(360, 0)), 360);
    EXPECT_EQ(std::get<std::int64_t>(NumericValue(2.5L, 0)), 3);
    EXPECT_EQ(std::get<std::int64_t>(NumericValue(-17, 0)), -17);
}

TEST(LoanDbValues, WholeNumbersReadBackOnlyWhenWholeAndWithinTheirField) {
    // The last two arguments bound the accepted whole values; null reads as 0, and a whole double
    // reads as its integer.
    EXPECT_EQ(WholeNumberOf(std::int64_t{255}, 0, 255), 255);
    EXPECT_EQ(WholeNumberOf(3.0, 0, 255), 3);
    EXPECT_EQ(WholeNumberOf(std::monostate{}, 0, 255), 0);
    // 256 is above the range, -1.0 below it, 2.5 is not whole and text is not a number, so each
    // raises EAmortDB.
    for (const TDbValue& bad :
         {TDbValue{std::int64_t{256}}, TDbValue{-1.0}, TDbValue{2.5}, TDbValue{std::string("7")}}) {
        try {
            WholeNumberOf(bad, 0, 255);
            ADD_FAILURE() << "read a value outside 0..255";
        } catch (const EAmortDB& e) {
            EXPECT_EQ(e.what(), UnreadableText());
        }
    }
}

TEST(LoanDbValues, DatesAreYearMonthDayTextAndNoDateIsNull) {
    // DateValue stores year-month-day text across the years 1600 to 3999; kNoDate and a negative
    // value store null.
    EXPECT_EQ(ShownText(DateValue(D(2026, 2, 20))), "2026-02-20");
    EXPECT_EQ(ShownText(DateValue(D(1600, 1, 1))), "1600-01-01");
    EXPECT_EQ(ShownText(DateValue(D(3999, 12, 31))), "3999-12-31");
    EXPECT_EQ(ShownText(DateValue(kNoDate)), "NULL");
    EXPECT_EQ(ShownText(DateValue(-5)), "NULL");
    EXPECT_EQ(DateOf(std::string("2024-02-29")), D(2024, 2, 29));
    EXPECT_EQ(DateOf(std::monostate{}), kNoDate);
    // DateOf takes only yyyy-mm-dd naming a real day from year 1600 on. A day the month lacks,
    // month 13, a two-digit year, slashes, no dashes and a letter in the month are all refused.
    for (const char* bad : {"2023-02-29", "2026-13-01", "26-02-20", "2026/02/20", "1599-12-31",
                            "20260220", "2026-0a-01"}) {
        try {
            DateOf(std::string(bad));
            ADD_FAILURE() << bad << " read as a date";
        } catch (const EAmortDB& e) {
            EXPECT_EQ(e.what(), UnreadableText()) << bad;
        }
    }
}

TEST(LoanDbValues, LogicalsAreZeroOrOne) {
    // Flags store as 1 or 0; null reads as false, and any other number raises EAmortDB.
    EXPECT_EQ(std::get<std::int64_t>(LogicalValue(true)), 1);
    EXPECT_EQ(std::get<std::int64_t>(LogicalValue(false)), 0);
    EXPECT_TRUE(LogicalOf(std::int64_t{1}));
    EXPECT_FALSE(LogicalOf(std::monostate{}));
    EXPECT_THROW(LogicalOf(std::int64_t{2}), EAmortDB);
}

TEST(LoanDbValues, UpperCaseTakesTheLatinLettersAndLeavesTheRest) {
    // ASCII and accented Latin letters get their capitals; ß, ÷ and € stay as they are.
    EXPECT_EQ(UpperCased("smith"), "SMITH");
    EXPECT_EQ(UpperCased("o'brien"), "O'BRIEN");
    EXPECT_EQ(UpperCased("müller"), "MÜLLER");
    EXPECT_EQ(UpperCased("zoë ÷ ß"), "ZOË ÷ ß");
    EXPECT_EQ(UpperCased("€uro"), "€URO");
}

TEST(LoanDbErrors, EachCodeHasItsTextAndTheVersionErrorItsOwnClass) {
    struct Case {
        int Code;
        const char* Text;
    };
    // Codes 300 to 313 each have a text, with trailing spaces and the line-break pair kept; any
    // code outside that range reads Unknown Error.
    const Case cases[] = {
        {300, "Account No MUST be given "},
        {301, "Loan No MUST be given "},
        {302, "Invalid Due date "},
        {303, "Invalid Penalty date "},
        {304, "Programming error -- data module not initialized."},
        {305, "Programming error -- data records not initialized."},
        {306, "Accounts.dbf not created."},
        {307, "Loans.dbf not created."},
        {308, "SysInfo.dbf not created."},
        {309, "Trans.dbf not created."},
        {310, "XRef.dbf not created."},
        {311, "Missing source table for copy operation.\n\rUpdate operation failed."},
        {312, "Source table is not a v1 table. Update operation failed."},
        {313, "Wrong version of the database. Operation failed."},
        {299, "Unknown Error "},
        {400, "Unknown Error "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmortDbErrorMessage(c.Code), c.Text) << c.Code;
    }
    EXPECT_THROW(RaiseAmortDbError(AmortDbError::WrongVersion), EAmortDBVer);
    // The EAmortDBVer handler is tried first, so reaching the EAmortDB handler shows code 300 was
    // not raised as a version error.
    try {
        RaiseAmortDbError(AmortDbError::AccountNoRequired);
    } catch (const EAmortDBVer&) {
        ADD_FAILURE() << "error 300 raised as a version error";
    } catch (const EAmortDB& e) {
        EXPECT_STREQ(e.what(), "Account No MUST be given ");
    }
}

TEST(LoanDbValues, AGridShowsEachKindAsStoredWithItsDecimals) {
    struct Case {
        TColumnDef Column;
        TDbValue Stored;
        const char* Shown;
    };
    // Numbers show all their decimals, dates stored as year-month-day show as month/day/year,
    // flags show as T or F, and null shows as empty text.
    const Case cases[] = {
        {{"LASTNAME", TColumnKind::Character, 25}, std::string("O'Brien"), "O'Brien"},
        {{"PV", TColumnKind::Numeric, 11, 2}, 150000.5, "150000.50"},
        {{"RATE", TColumnKind::Numeric, 7, 5}, 12.125, "12.12500"},
        {{"NUMPMTS", TColumnKind::Numeric, 5}, std::int64_t{360}, "360"},
        {{"ORGDATE", TColumnKind::Date, 8}, std::string("2026-03-01"), "03/01/2026"},
        {{"USRULE", TColumnKind::Logical, 1}, std::int64_t{1}, "T"},
        {{"USRULE", TColumnKind::Logical, 1}, std::int64_t{0}, "F"},
        {{"PV", TColumnKind::Numeric, 11, 2}, std::monostate{}, ""},
        {{"ORGDATE", TColumnKind::Date, 8}, std::monostate{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnText(c.Stored, c.Column), c.Shown) << c.Column.Name << " " << c.Shown;
    }
    // A stored date not in year-month-day form cannot be shown and raises EAmortDB.
    EXPECT_THROW(ColumnText(std::string("01/03/2026"), {"ORGDATE", TColumnKind::Date, 8}),
                 EAmortDB);
}

}  // namespace
}  // namespace qv
