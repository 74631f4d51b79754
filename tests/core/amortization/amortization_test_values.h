/*
 * Builds values from bytes and writes values into bytes, plus FullAccount and FullHeader, which
 * set every field of an account and a loan header. UnsignedAt is the base reader, and Int32At,
 * DoubleAt and SingleAt reinterpret its result. PutDouble and PutInt32 write the same byte order
 * back, so tests can damage single fields of encoded records. The record tests compare encoder
 * output against these readers at fixed offsets and against the two full records.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/amortization/account_info.h"
#include "core/amortization/loan_header.h"
#include "core/finance/day_number.h"

// Little-endian reads of saved bytes, made here apart from the code that writes them, and
// records with every field set, for the amortization file tests.
namespace qv::test {

// Walks from the last byte to the first, shifting the value left each time, so the byte at offset
// ends up least significant. For example, bytes 0x68, 0x01 at offset 24 give 0x0168 = 360. size
// must be at most 8.
inline std::uint64_t UnsignedAt(std::span<const std::uint8_t> bytes, std::size_t offset,
                                std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

inline std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Going through uint32 keeps the two's-complement bit pattern, so the bytes 0xEF, 0xFF, 0xFF,
    // 0xFF read back as -17.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(UnsignedAt(bytes, offset, 4)));
}

inline double DoubleAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<double>(UnsignedAt(bytes, offset, 8));
}

inline float SingleAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The low 32 bits read are taken as the float's bit pattern.
    return std::bit_cast<float>(static_cast<std::uint32_t>(UnsignedAt(bytes, offset, 4)));
}

// The characters of the text whose length byte is at `offset`, as stored.
inline std::string TextAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The first byte gives the count and the characters follow it; bytes past that count are not
    // read.
    return std::string(bytes.begin() + offset + 1, bytes.begin() + offset + 1 + bytes[offset]);
}

inline void PutDouble(std::span<std::uint8_t> bytes, std::size_t offset, double value) {
    // Writes the least significant byte first, the order UnsignedAt reads, so PutDouble then
    // DoubleAt gives back the same bits.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

inline void PutInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    // The cast keeps a negative value's bit pattern, so PutInt32 followed by Int32At returns the
    // same int.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Texts as long as their fields, some with characters beyond ASCII.
inline TAccountInfo FullAccount() {
    TAccountInfo a;
    a.AccountNumber = "ACCT-000000000001234";
    a.FirstName = "Zoë Marguerite-Anneliese";
    a.MiddleInitial = "Q";
    a.LastName = "Müller-Lüdenscheidt";
    a.Business = "Façade & Garçon Restoration Partners Ltd";
    a.Address1 = "1200 North Lakeshore Drive, Suite 4500";
    a.Address2 = "c/o Trust Department";
    a.City = "Coeur d’Alene";
    a.Zip = "83814-1234";
    a.Country = "United States";
    a.Phone1 = "208-555-0142";
    a.Phone2 = "208-555-0199";
    a.Phone2Extension = "4410";
    a.State = "ID";
    return a;
}

inline TLoanHeader FullHeader() {
    TLoanHeader h;
    h.LoanNumber = "L-0042";
    h.AmountOfLoan = 200000.0;
    h.InitialPeriods = 360;
    h.AnnualRate = 6.125f;
    h.PeriodicPayment = 1215.22;
    h.OriginationDate = DMYToDate(20, 2, 2026);
    h.FirstPaymentDate = DMYToDate(1, 4, 2026);
    h.PaymentPeriod = 6;
    h.Compounding = 6;
    h.Points = 1.5f;
    // Bit 7 set over "Fixed Principal".
    h.AmortMethod = 0x82;
    h.RateBasis = 3;
    h.AdvancePayment = true;
    h.AccelMethod = 2;
    h.PointsPaidHow = 3;
    h.TwiceMonthlyDays = 4;
    h.WeekendAdjust = 5;
    h.LastPeriodAdjust = 7;
    h.ApplyUSRule = true;
    h.LastDayOfMonthAdjust = 9;
    h.OddInterestPaidWhen = 3;
    h.OddInterestCalc = 5;
    h.ShortInterestPaidHow = 2;
    h.ShortInterestCalc = 3;
    h.TotalPayments = 437479.2;
    h.OddInterest = 367.12;
    h.OddDays = 9;
    h.InterestOnlyPeriods = 12;
    h.BalloonPeriod = 120;
    h.OneTimeFees = 1295.5;
    h.PointsAmount = 3000.0;
    h.DaysToFirstPayment = 40;
    h.WholePeriodsToFirstPayment = 1;
    h.FractionToFirstPayment = 0.3;
    h.DaysToMaturity = 10997;
    // A negative value checks that the signed field at 140 keeps its sign through encoding.
    h.DatabaseIpyr = -17;
    h.ForcePaymentCalc = false;
    h.RecalcPaymentAfterZero = true;
    h.OptimizePayments = true;
    h.Collateral = "Single-family residence 1";
    h.BlockNumber = "Blk 1234";
    h.LotNumber = "Lot 5678";
    h.PropertyAddress = "77 Rue de l’Église, Appartement 3B, Nord";
    h.PropertyCity = "Saint-Jean";
    h.PropertyState = "QC";
    h.PropertyZip = "J3B 1A1";
    h.PropertyCountry = "Canada";
    h.OtherCollateral = "Comment: garage and 2 ha of land, cost €18,500";
    h.FinalBalloonAmount = 25000.75;
    // The full header must decode again, so this count has to be one the decoder accepts.
    h.RecordCount = 361;
    return h;
}

}  // namespace qv::test
