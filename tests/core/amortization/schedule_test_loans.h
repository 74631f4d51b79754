#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"

// Schedules written out by hand for the report, copy text and CSV tests: a cents ledger whose
// rows go straight into a buffer's period list, and the texts the outputs should show, made
// with the C library's printf and integer arithmetic.
namespace qv::test {

inline TDayNumber Day(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

inline std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Whole cents in the en_US money format: "$1,234.56", negative amounts in parentheses.
inline std::string Dollars(long long cents) {
    const bool negative = cents < 0;
    const long long magnitude = negative ? -cents : cents;
    std::string whole = std::to_string(magnitude / 100);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
        whole.insert(static_cast<std::size_t>(at), ",");
    }
    const std::string text = "$" + whole + Printf(".%02lld", magnitude % 100);
    return negative ? "(" + text + ")" : text;
}

struct LedgerRow {
    std::string Label;
    TDayNumber Date = kNoDate;
    long long Payment = 0;
    long long Principal = 0;
    long long Interest = 0;
    long long Balance = 0;
    long long Extra = 0;
};

// Row 0 on the origination date, then `count` payments on the 1st of each month from the
// first payment's month: 1 % interest a month on the balance, rounded half up to the cent, a
// level payment, and a last payment that clears the balance. Labels "period/year".
inline std::vector<LedgerRow> MonthlyLedger(long long amountCents, long long paymentCents,
                                            int count, TDayNumber origination, int firstYear,
                                            int firstMonth) {
    std::vector<LedgerRow> rows;
    rows.push_back({"Init/1", origination, 0, 0, 0, amountCents, 0});
    long long balance = amountCents;
    for (int n = 1; n <= count; ++n) {
        const int monthIndex = firstMonth - 1 + (n - 1);
        LedgerRow row;
        row.Label = std::to_string((n - 1) % 12 + 1) + "/" + std::to_string((n - 1) / 12 + 1);
        row.Date = Day(firstYear + monthIndex / 12, monthIndex % 12 + 1, 1);
        row.Interest = (balance + 50) / 100;
        row.Payment = n == count ? balance + row.Interest : paymentCents;
        row.Principal = row.Payment - row.Interest;
        balance -= row.Principal;
        row.Balance = balance;
        rows.push_back(row);
    }
    return rows;
}

inline TPeriodRecord RecordOf(const LedgerRow& row) {
    TPeriodRecord record;
    record.Label = row.Label;
    record.Date = row.Date;
    record.Payment = row.Payment / 100.0;
    record.Principal = row.Principal / 100.0;
    record.Interest = row.Interest / 100.0;
    record.Balance = row.Balance / 100.0;
    record.ExtraPayment = row.Extra / 100.0;
    return record;
}

inline void SetPeriods(TbufFlexAmort& buffer, const std::vector<LedgerRow>& rows) {
    std::vector<TPeriodRecord>& list = buffer.EditablePeriods();
    list.clear();
    for (const LedgerRow& row : rows) {
        list.push_back(RecordOf(row));
    }
}

// 10,000 at 7.25 % over 12 monthly payments of 866.56, originated on 15 March 2026 and first
// paying on 1 May, 1.5 points, the Normal method; the schedule is left to the caller.
inline void SetLoanInputs(TbufFlexAmort& buffer) {
    using B = TbufFlexAmort;
    buffer.SetTitle("Amortization Schedule 1");
    buffer.SetInput(B::kPV, 10000.0);
    buffer.SetInput(B::kNumPmts, 12);
    buffer.SetInput(B::kRate, 7.25);
    buffer.SetInput(B::kPmt, 866.56);
    buffer.SetInput(B::kOrgDate, Day(2026, 3, 15));
    buffer.SetInput(B::kFirstPmtDate, Day(2026, 5, 1));
    buffer.SetInput(B::kPYR, 5);
    buffer.SetInput(B::kCmpPYR, 6);
    buffer.SetInput(B::kPoints, 1.5);
    buffer.SetInput(B::kAmortMthd, 0);
}

inline TAccountInfo Borrower() {
    TAccountInfo a;
    a.FirstName = "John";
    a.MiddleInitial = "Q";
    a.LastName = "Public";
    a.Business = "Public Hardware";
    a.Address1 = "12 Main Street";
    a.Address2 = "Suite 4";
    a.City = "Boise";
    a.State = "ID";
    a.Zip = "83702";
    a.Country = "USA";
    a.Phone1 = "208-555-0142";
    a.Phone2 = "208-555-0199";
    a.Phone2Extension = "17";
    return a;
}

// RFC 4180 records: fields split on commas, quoted fields with doubled quotes, records ended
// by CRLF. Fails the test on anything else.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < csv.size()) {
        if (csv[i] == '"') {
            for (++i; i < csv.size(); ++i) {
                if (csv[i] == '"') {
                    if (i + 1 < csv.size() && csv[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field += csv[i];
                }
            }
        }
        if (i < csv.size() && csv[i] == ',') {
            record.push_back(field);
            field.clear();
            ++i;
        } else if (csv.compare(i, 2, "\r\n") == 0) {
            record.push_back(field);
            field.clear();
            records.push_back(record);
            record.clear();
            i += 2;
        } else if (i < csv.size()) {
            EXPECT_NE(csv[i], '\r') << "a bare CR at " << i;
            EXPECT_NE(csv[i], '\n') << "a bare LF at " << i;
            field += csv[i++];
        }
    }
    EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no CRLF";
    return records;
}

}  // namespace qv::test
