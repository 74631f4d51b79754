/*
 * Converts a TLoanHeader to and from its fixed 400-byte record. The VisitFields template lists
 * each field with its byte offset. Encoding runs it with a TRecordWriter and decoding with a
 * TRecordReader, so both directions share one layout. Decoding rejects a wrong size, anything the
 * reader marks invalid, and a record count outside 0..kMostPeriodRecords.
 */
#include "core/amortization/loan_header.h"

#include "core/amortization/record_fields.h"

namespace qv {

namespace {

// Header is const when encoding and writable when decoding. The offsets leave gaps: a text is a
// length byte plus its characters, so LoanNumber at 0 with 9 characters spans bytes 0..9 and
// Collateral at 147 with 25 spans 147..172, just before BlockNumber at 173.
template <typename Header, typename Fields>
void VisitFields(Header& h, Fields& field) {
    field.Text(0, 9, h.LoanNumber);
    field.Number(16, h.AmountOfLoan);
    field.Number(24, h.InitialPeriods);
    field.Number(28, h.AnnualRate);
    field.Number(32, h.PeriodicPayment);
    field.Date(40, h.OriginationDate);
    field.Date(44, h.FirstPaymentDate);
    field.Number(48, h.PaymentPeriod);
    field.Number(49, h.Compounding);
    field.Number(52, h.Points);
    field.Number(56, h.AmortMethod);
    field.Number(57, h.RateBasis);
    field.Number(58, h.AdvancePayment);
    field.Number(59, h.AccelMethod);
    field.Number(60, h.PointsPaidHow);
    field.Number(61, h.TwiceMonthlyDays);
    field.Number(62, h.WeekendAdjust);
    field.Number(63, h.LastPeriodAdjust);
    field.Number(64, h.ApplyUSRule);
    field.Number(65, h.LastDayOfMonthAdjust);
    field.Number(66, h.OddInterestPaidWhen);
    field.Number(67, h.OddInterestCalc);
    field.Number(68, h.ShortInterestPaidHow);
    field.Number(69, h.ShortInterestCalc);
    // Bytes 70 and 71 are skipped, so TotalPayments starts at 72.
    field.Number(72, h.TotalPayments);
    field.Number(80, h.OddInterest);
    field.Number(88, h.OddDays);
    field.Number(92, h.InterestOnlyPeriods);
    field.Number(96, h.BalloonPeriod);
    field.Number(104, h.OneTimeFees);
    field.Number(112, h.PointsAmount);
    field.Number(120, h.DaysToFirstPayment);
    field.Number(124, h.WholePeriodsToFirstPayment);
    field.Number(128, h.FractionToFirstPayment);
    field.Number(136, h.DaysToMaturity);
    field.Number(140, h.DatabaseIpyr);
    field.Number(144, h.ForcePaymentCalc);
    field.Number(145, h.RecalcPaymentAfterZero);
    field.Number(146, h.OptimizePayments);
    field.Text(147, 25, h.Collateral);
    field.Text(173, 8, h.BlockNumber);
    field.Text(182, 8, h.LotNumber);
    field.Text(191, 40, h.PropertyAddress);
    field.Text(232, 40, h.PropertyCity);
    field.Text(273, 2, h.PropertyState);
    field.Text(276, 10, h.PropertyZip);
    field.Text(287, 40, h.PropertyCountry);
    field.Text(328, 50, h.OtherCollateral);
    field.Number(384, h.FinalBalloonAmount);
    field.Number(392, h.RecordCount);
}

}  // namespace

TLoanHeaderBytes EncodeLoanHeader(const TLoanHeader& header) {
    // Value-initialised, so every byte that VisitFields skips stays zero.
    TLoanHeaderBytes bytes{};
    TRecordWriter writer(bytes);
    VisitFields(header, writer);
    return bytes;
}

std::optional<TLoanHeader> DecodeLoanHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kLoanHeaderSize) {
        return std::nullopt;
    }
    TLoanHeader header;
    TRecordReader reader(bytes);
    VisitFields(header, reader);
    // Validity is checked once after all fields are read, and the record count is bounded because
    // it sizes the records that follow in the file.
    if (!reader.Valid() || header.RecordCount < 0 || header.RecordCount > kMostPeriodRecords) {
        return std::nullopt;
    }
    return header;
}

}  // namespace qv
