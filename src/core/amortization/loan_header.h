#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/finance/day_number.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// One loan's inputs, settings, results and collateral, as the amortization file and the loan
// database keep them. The settings hold the codes of the loan settings: item indexes, except
// the payment period, "Points Paid" and "Short Interest Calc", which are the index plus one.
// Texts in UTF-8; the record keeps at most the number of characters noted on each.
struct TLoanHeader {
    // Given by the loan database.
    std::string LoanNumber;  // 9
    double AmountOfLoan = 0.0;
    std::uint16_t InitialPeriods = 0;
    // Percent.
    float AnnualRate = 0.0f;
    double PeriodicPayment = 0.0;
    TDayNumber OriginationDate = kNoDate;
    TDayNumber FirstPaymentDate = kNoDate;
    std::uint8_t PaymentPeriod = 0;
    std::uint8_t Compounding = 0;
    // Percent.
    float Points = 0.0f;
    // The item index in bits 0-6; bit 7 is kept as it came.
    std::uint8_t AmortMethod = 0;
    std::uint8_t RateBasis = 0;
    // The first payment falls on the origination date.
    bool AdvancePayment = false;
    std::uint8_t AccelMethod = 0;
    std::uint8_t PointsPaidHow = 0;
    std::uint8_t TwiceMonthlyDays = 0;
    std::uint8_t WeekendAdjust = 0;
    std::uint8_t LastPeriodAdjust = 0;
    bool ApplyUSRule = false;
    std::uint8_t LastDayOfMonthAdjust = 0;
    std::uint8_t OddInterestPaidWhen = 0;
    std::uint8_t OddInterestCalc = 0;
    std::uint8_t ShortInterestPaidHow = 0;
    std::uint8_t ShortInterestCalc = 0;
    double TotalPayments = 0.0;
    double OddInterest = 0.0;
    std::int32_t OddDays = 0;
    std::int32_t InterestOnlyPeriods = 0;
    std::int32_t BalloonPeriod = 0;
    double OneTimeFees = 0.0;
    // The amount due to points.
    double PointsAmount = 0.0;
    std::int32_t DaysToFirstPayment = 0;
    std::int32_t WholePeriodsToFirstPayment = 0;
    double FractionToFirstPayment = 0.0;
    std::int32_t DaysToMaturity = 0;
    // Only the loan database sets and reads this one.
    std::int32_t DatabaseIpyr = 0;
    bool ForcePaymentCalc = false;
    bool RecalcPaymentAfterZero = false;
    bool OptimizePayments = false;
    std::string Collateral;       // 25
    std::string BlockNumber;      // 8
    std::string LotNumber;        // 8
    std::string PropertyAddress;  // 40
    std::string PropertyCity;     // 40
    std::string PropertyState;    // 2
    std::string PropertyZip;      // 10
    std::string PropertyCountry;  // 40
    std::string OtherCollateral;  // 50
    double FinalBalloonAmount = 0.0;
    // The number of period records saved with the loan.
    std::int32_t RecordCount = 0;

    friend bool operator==(const TLoanHeader&, const TLoanHeader&) = default;
};

// The record as files keep it: 400 bytes, little-endian, each text a length byte and its
// Windows-1252 characters.
inline constexpr std::size_t kLoanHeaderSize = 400;
// Row 0 and one row per payment of the longest schedule.
inline constexpr std::int32_t kMostPeriodRecords = kMostScheduledPayments + 1;
using TLoanHeaderBytes = std::array<std::uint8_t, kLoanHeaderSize>;

// A text longer than its field keeps its first characters; Booleans are written as 0 or 1;
// unused and reserved bytes are zero.
TLoanHeaderBytes EncodeLoanHeader(const TLoanHeader& header);

// The record, or nothing when the bytes cannot be one: a size other than 400, a text length
// above its field's, a real that is not finite, a date that is neither "no date" nor in the
// years 1600..3999, or a record count below 0 or above the rows a schedule can have.
std::optional<TLoanHeader> DecodeLoanHeader(std::span<const std::uint8_t> bytes);

}  // namespace qv
