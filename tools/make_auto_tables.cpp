// Writes the "auto.bin" the program ships: the yearly depreciation limits of passenger
// automobiles, the lease inclusion amounts and the listed-property inclusion percentages the
// MACRS calculator looks up. Every figure below names the published table it was taken from;
// a table that could not be confirmed from a public copy is left empty and says so, rather than
// holding a remembered or guessed figure.
//
// usage: make_auto_tables OUTPUT

#include <cstdio>
#include <exception>
#include <string_view>

#include "core/advisors/auto_tables.h"

namespace {

using qv::TAutoTables;
using qv::TLimitRow;

// Passenger automobiles (trucks and vans included since 2019) placed in service in each year:
// the tax year, then the limit of the 1st, 2nd and 3rd tax years and of each succeeding year
// when the section 168(k) additional first-year depreciation ("bonus") applies, and the 1st
// year's limit when it does not. The rows run oldest to newest: a year not listed falls back to
// the last row.
struct TYearLimits {
    float Year;
    float FirstWithAllowance;
    float Second;
    float Third;
    float Later;
    float FirstWithoutAllowance;
};

constexpr TYearLimits kPassengerAutomobiles[qv::kLimitRows] = {
    // Rev. Proc. 2019-26, Tables 2 (acquired after 27 September 2017, bonus) and 3 (no bonus).
    {2019, 18100, 16100, 9700, 5760, 10100},
    // Rev. Proc. 2020-37, Tables 1 and 2.
    {2020, 18100, 16100, 9700, 5760, 10100},
    // Rev. Proc. 2021-31, Tables 1 and 2.
    {2021, 18200, 16400, 9800, 5860, 10200},
    // Rev. Proc. 2022-17, Tables 1 and 2.
    {2022, 19200, 18000, 10800, 6460, 11200},
    // Rev. Proc. 2023-14, Tables 1 and 2.
    {2023, 20200, 19500, 11700, 6960, 12200},
    // Rev. Proc. 2024-13, Tables 1 and 2.
    {2024, 20400, 19800, 11900, 7160, 12400},
    // Rev. Proc. 2025-16, Tables 1 and 2.
    {2025, 20200, 19600, 11800, 7060, 12200},
    // Rev. Proc. 2026-15, Tables 1 and 2, as a practitioner's summary of March 2026 quotes
    // them; the revenue procedure's own text was not at hand.
    {2026, 20300, 19800, 11900, 7160, 12300},
};

TAutoTables Tables() {
    TAutoTables tables;
    constexpr std::string_view kSignature = "Quorvant auto limits 2019-2026";
    for (std::size_t k = 0; k < kSignature.size() && k < tables.Header.size(); ++k) {
        tables.Header[k] = static_cast<std::uint8_t>(kSignature[k]);
    }

    for (std::size_t row = 0; row < qv::kLimitRows; ++row) {
        const TYearLimits& limits = kPassengerAutomobiles[row];
        const TLimitRow limitRow = {limits.Year, limits.FirstWithAllowance, limits.Second,
                                    limits.Third, limits.Later};
        tables.AutoLimitTable[row] = limitRow;
        tables.AutoFirstYearTable[row] = {limits.Year, limits.FirstWithoutAllowance};
        // The tripled limits of section 280F(a)(1)(C) applied to electric automobiles placed
        // in service after 5 August 1997 and before 1 January 2007 only (Rev. Proc. 2006-18,
        // section 2.01); every year listed here gives an electric automobile the ordinary
        // limits, and the revenue procedures above publish no separate electric table.
        tables.ElectricLimitTable[row] = limitRow;
        tables.ElectricFirstYearTable[row] = {limits.Year, limits.FirstWithoutAllowance};
    }

    // Lease inclusion amounts (AutoInclusionTable, ElectricInclusionTable): the dollar amounts
    // of Rev. Proc. 2026-15, Table 3 (passenger automobiles with a lease term beginning in
    // 2026) belong here. Neither that table nor Table 3 of an earlier year on the list could be
    // read from a public copy, so both blocks stay empty: every fair market value then finds no
    // bracket and a lessee's inclusion amount is 0. Since 2007 the IRS publishes no separate
    // electric-vehicle table; the electric block would repeat the first 33 brackets.

    // Listed property other than passenger automobiles (ListedInclusionTableA and B): the
    // percentages of Publication 946, Tables A-19 and A-20 (from Treas. Reg. 1.280F-7(b)),
    // could not be read from a public copy either, so these blocks stay 0 and the inclusion
    // amount of such property is 0.
    return tables;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_auto_tables OUTPUT\n", stderr);
        return 2;
    }
    try {
        qv::SaveAutoTables(argv[1], Tables());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_auto_tables: %s\n", failure.what());
        return 1;
    }
    return 0;
}
