/*
 * Converts account, loan, link and schedule records to and from rows of the loan database's
 * tables. Each record has one visit template that names its columns in the table's order. That
 * template runs either with TRowWriter, which builds the values to bind, or with TRowReader, which
 * fills the record from a result row. Both check every name against the schema's column at the
 * same position, so a visit and its table must list columns in the same order. Schedule rows also
 * unpack extra fields from the period record's reserved byte blocks through ExtrasOf, and pack
 * them back with PutExtras.
 */
#include "core/loandb/loandb_rows.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/base/win1252.h"
#include "core/finance/frequency_tables.h"
#include "core/loandb/column_values.h"
#include "core/loandb/loandb_errors.h"
#include "core/loandb/loandb_schema.h"

namespace qv {

namespace {

// Each record's one list of columns, in the table's column order, is walked by the writer and
// the reader alike; both check the names against the table as they go.
class TRowWriter {
  public:
    // Reserving the column count up front matches what Values demands at the end: exactly one
    // value per column of the table.
    explicit TRowWriter(const TTableDef& table) : table_(table) { values_.reserve(Size()); }

    // Next uses values_.size() as the current column's position, so it must run before the push;
    // here it does, since the argument is evaluated before push_back runs. The column's width goes
    // to CharValue with the text.
    void Text(std::string_view name, const std::string& value) {
        values_.push_back(CharValue(value, Next(name).Width));
    }
    template <typename T>
    void Number(std::string_view name, const T& value) {
        // Every number, integral or floating, is widened to long double and handed to NumericValue
        // with the column's decimal count, e.g. 2 for PV in the loan table.
        values_.push_back(NumericValue(static_cast<long double>(value), Next(name).Decimals));
    }
    // The writer needs no range check, so the reader's bounds are ignored and the code is written
    // as a plain number.
    template <typename T>
    void Code(std::string_view name, const T& value, int, int) {
        Number(name, value);
    }
    void Date(std::string_view name, const TDayNumber& value) {
        Next(name);
        values_.push_back(DateValue(value));
    }
    template <typename T>
    void Logical(std::string_view name, const T& value) {
        // Takes bool fields and two-byte Booleans alike: any nonzero value, including -1, is
        // written as true.
        Next(name);
        values_.push_back(LogicalValue(value != 0));
    }

    std::vector<TDbValue> Values() {
        // A visit that stops early throws here, e.g. 18 values for the 19 accnts columns. The
        // vector is moved out, so a writer hands over its values only once.
        if (values_.size() != Size()) {
            throw std::logic_error("A row of " + std::string(table_.Name) + " misses columns.");
        }
        return std::move(values_);
    }

  private:
    std::size_t Size() const { return table_.Columns.size(); }
    const TColumnDef& Next(std::string_view name) {
        // The column at the position equal to the count of values written so far must carry the
        // name the visit asked for. A mismatch means the visit and the schema disagree in order,
        // and it is thrown with both names.
        const TColumnDef& column = table_.Columns[values_.size()];
        if (column.Name != name) {
            throw std::logic_error("The row of " + std::string(table_.Name) + " has " +
                                   std::string(column.Name) + " where " + std::string(name) +
                                   " was written.");
        }
        return column;
    }

    const TTableDef& table_;
    std::vector<TDbValue> values_;
};

class TRowReader {
  public:
    // Holds references to the table and the result row, so both must outlive the reader.
    TRowReader(const TTableDef& table, const TDbStatement& row) : table_(table), row_(row) {}

    // Into a string or a row's label.
    template <typename Target>
    void Text(std::string_view name, Target& value) {
        const TColumnDef& column = Next(name);
        // The column's width goes to TextOf with the stored value.
        value = TextOf(Value(), column.Width);
    }
    template <typename T>
    void Number(std::string_view name, T& value) {
        Next(name);
        // Floating fields take the stored number as it is. Integral fields pass their own type's
        // limits to WholeNumberOf, e.g. -32768 to 32767 for std::int16_t, so the range is checked
        // against the field's real type before the cast.
        if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(NumberOf(Value()));
        } else {
            using Limits = std::numeric_limits<T>;
            value = static_cast<T>(WholeNumberOf(Value(), static_cast<std::int64_t>(Limits::min()),
                                                 static_cast<std::int64_t>(Limits::max())));
        }
    }
    // An empty column keeps the field's value.
    template <typename T>
    void Code(std::string_view name, T& value, int lo, int hi) {
        Next(name);
        const TDbValue stored = Value();
        // Only a non-empty column replaces the value, held to lo..hi. A NULL leaves what the
        // record was built with, which in ReadTransRow is a default TPeriodRecord's value.
        if (!std::holds_alternative<std::monostate>(stored)) {
            value = static_cast<T>(WholeNumberOf(stored, lo, hi));
        }
    }
    void Date(std::string_view name, TDayNumber& value) {
        Next(name);
        value = DateOf(Value());
    }
    void Logical(std::string_view name, bool& value) {
        Next(name);
        value = LogicalOf(Value());
    }
    // The period record's two-byte Booleans: -1 for true.
    void Logical(std::string_view name, std::int16_t& value) {
        Next(name);
        // -1 has all bits set in two bytes, so a stored true reads back as -1, and the writer's
        // nonzero test turns it into true again.
        value = LogicalOf(Value()) ? -1 : 0;
    }

    TRecordNumber RecordNumber() const {
        // The record number is not one of the schema's columns; it is read straight from result
        // column 0 and must be 0 or more. It leaves index_ alone, so it can be called before or
        // after the visit.
        return static_cast<TRecordNumber>(
            WholeNumberOf(row_.Column(0), 0, std::numeric_limits<std::int64_t>::max()));
    }

  private:
    // Next has already advanced index_, so table column k is read from result column k + 1, past
    // the record number. ACCOUNTNO, column 0 of accnts, comes from result column 1.
    TDbValue Value() const { return row_.Column(static_cast<int>(index_)); }
    // The same name check as the writer's, but here the position comes from index_, which grows by
    // one for every field whatever its kind.
    const TColumnDef& Next(std::string_view name) {
        const TColumnDef& column = table_.Columns[index_++];
        if (column.Name != name) {
            throw std::logic_error("The row of " + std::string(table_.Name) + " has " +
                                   std::string(column.Name) + " where " + std::string(name) +
                                   " was read.");
        }
        return column;
    }

    const TTableDef& table_;
    const TDbStatement& row_;
    // Column 0 of the result is the record number.
    std::size_t index_ = 0;
};

template <typename Record, typename Fields>
void VisitAccount(Record& a, Fields& field) {
    // Record is const for the writer and mutable for the reader, so this one list drives both
    // directions; its order is the accnts column order.
    field.Text("ACCOUNTNO", a.AccountNumber);
    field.Text("LASTNAME", a.LastName);
    field.Text("FIRSTNAME", a.FirstName);
    field.Text("MI", a.MiddleInitial);
    field.Text("ADDRESS1", a.Address1);
    field.Text("ADDRESS2", a.Address2);
    field.Text("CITY", a.City);
    field.Text("STATE", a.State);
    field.Text("ZIP", a.Zip);
    field.Text("COUNTRY", a.Country);
    field.Text("PHONE1", a.Phone1);
    field.Text("PHONE2", a.Phone2);
    field.Text("PHONE2EXT", a.Phone2Extension);
    field.Text("USERID", a.UserId);
    field.Date("RECORDDATE", a.RecordDate);
    field.Text("RECORDTIME", a.RecordTime);
    field.Text("COMMENT", a.Comment);
    field.Text("BUSINESS", a.Business);
    field.Text("SSNUMBER", a.SSNumber);
}

template <typename Record, typename Fields>
void VisitLoan(Record& l, Fields& field) {
    // Header fields and the row's own columns share one list, in loans column order. The header's
    // record count and balloon amount are not visited, so they never reach this row.
    auto& h = l.Header;
    field.Text("LOANNO", h.LoanNumber);
    field.Text("COLLATERIA", h.Collateral);
    field.Text("PROPADDRES", h.PropertyAddress);
    field.Text("BLOCKNO", h.BlockNumber);
    field.Text("LOTNO", h.LotNumber);
    field.Text("PROPCITY", h.PropertyCity);
    field.Text("PROPSTATE", h.PropertyState);
    field.Text("PROPZIP", h.PropertyZip);
    field.Text("PROPCNTRY", h.PropertyCountry);
    field.Text("OTHERCOLLA", h.OtherCollateral);
    field.Number("PV", h.AmountOfLoan);
    field.Number("NUMPMTS", h.InitialPeriods);
    field.Number("RATE", h.AnnualRate);
    field.Number("PMT", h.PeriodicPayment);
    field.Date("ORGDATE", h.OriginationDate);
    field.Date("FIRSTPMTDT", h.FirstPaymentDate);
    field.Number("PYR", h.PaymentPeriod);
    field.Number("CMPPYR", h.Compounding);
    field.Number("POINTS", h.Points);
    field.Number("AMORTMETHD", h.AmortMethod);
    field.Number("RATEBASIS", h.RateBasis);
    field.Number("PMTMETHD", h.AdvancePayment);
    field.Number("ACCELMETHD", h.AccelMethod);
    field.Number("PNTSPDMETH", h.PointsPaidHow);
    field.Number("TWMONMETH", h.TwiceMonthlyDays);
    field.Number("ADJWKMETHD", h.WeekendAdjust);
    field.Number("ADJLSTMETH", h.LastPeriodAdjust);
    field.Logical("USRULE", h.ApplyUSRule);
    field.Number("LSTDAYMONT", h.LastDayOfMonthAdjust);
    field.Number("LINTPMTMET", h.OddInterestPaidWhen);
    field.Number("LINTCLCMET", h.OddInterestCalc);
    field.Number("SINTPMTMET", h.ShortInterestPaidHow);
    field.Number("SINTCLCMET", h.ShortInterestCalc);
    field.Number("TOTALPMTS", h.TotalPayments);
    field.Number("LODDPERIOD", h.OddInterest);
    field.Number("ODDDAYS", h.OddDays);
    field.Number("INTONLYPER", h.InterestOnlyPeriods);
    field.Number("BALLOONPER", h.BalloonPeriod);
    field.Number("ONETIMEFEE", h.OneTimeFees);
    field.Number("PNTSINMON", h.PointsAmount);
    field.Number("TDYS2FSTPM", h.DaysToFirstPayment);
    field.Number("UPER2FSTPM", h.WholePeriodsToFirstPayment);
    field.Number("FPER2FSTPM", h.FractionToFirstPayment);
    field.Number("TOTALDAYS", h.DaysToMaturity);
    field.Number("IPYR", h.DatabaseIpyr);
    field.Logical("FRCEPMTCLC", h.ForcePaymentCalc);
    field.Logical("RECALCPM", h.RecalcPaymentAfterZero);
    field.Logical("OPTIPMTS", h.OptimizePayments);
    field.Text("USERID", l.UserId);
    field.Date("RECORDDATE", l.RecordDate);
    field.Text("RECORDTIME", l.RecordTime);
    field.Text("COMMENTS", l.Comments);
}

template <typename Record, typename Fields>
void VisitLink(Record& x, Fields& field) {
    // The xref table's six columns, with LOANNO first as in the schema.
    field.Text("LOANNO", x.LoanNumber);
    field.Text("ACCOUNTNO", x.AccountNumber);
    field.Text("PRIMARY", x.Primary);
    field.Text("USERID", x.UserId);
    field.Date("RECORDDATE", x.RecordDate);
    field.Text("RECORDTIME", x.RecordTime);
}

// The fields of the period record that only the database gives a meaning, taken out of the
// record's reserved blocks and put back.
struct TTransExtras {
    double MinPaymentDue = 0.0;
    double Escrow = 0.0;
    double LatePenalty = 0.0;
    // Kept as two bytes in Block184 and read through the two-byte Logical overload, so true is -1.
    std::int16_t CalcLatePenalty = 0;
    double Other = 0.0;
    double EscrowBalance = 0.0;
    double PenaltyBalance = 0.0;
    std::string UserId;
    std::string ClientRef;
    std::string Comment;
};

template <std::size_t N>
std::uint64_t BitsAt(const std::array<std::uint8_t, N>& block, std::size_t offset,
                     std::size_t size) {
    std::uint64_t bits = 0;
    // Assembles size bytes little-endian, last byte first: bytes 0x34, 0x12 with size 2 give 0x12
    // after the first step and 0x1234 after the second.
    for (std::size_t i = size; i-- > 0;) {
        bits = (bits << 8) | block[offset + i];
    }
    return bits;
}

template <std::size_t N>
void PutBits(std::array<std::uint8_t, N>& block, std::size_t offset, std::size_t size,
             std::uint64_t bits) {
    // The inverse of BitsAt: byte i takes bits 8i to 8i+7, so 0x1234 in two bytes is stored as
    // 0x34, then 0x12.
    for (std::size_t i = 0; i < size; ++i) {
        block[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

template <std::size_t N>
double DoubleAt(const std::array<std::uint8_t, N>& block, std::size_t offset) {
    // The eight bytes are taken as the bit pattern of a double, not converted from an integer
    // value.
    return std::bit_cast<double>(BitsAt(block, offset, 8));
}

template <std::size_t N>
void PutDouble(std::array<std::uint8_t, N>& block, std::size_t offset, double value) {
    PutBits(block, offset, 8, std::bit_cast<std::uint64_t>(value));
}

// A length byte and Windows-1252 characters, as UTF-8.
template <std::size_t N>
std::string TextField(const std::array<std::uint8_t, N>& field) {
    // The stored length is clipped to the N - 1 bytes after the length byte, so a length byte of
    // 200 in a 9-byte field reads only 8 characters.
    const std::size_t length = std::min<std::size_t>(field[0], N - 1);
    return Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(field.data() + 1), length));
}

template <std::size_t N>
void PutTextField(std::array<std::uint8_t, N>& field, std::string_view text) {
    // Truncation works on the converted Windows-1252 bytes, one per character. The field is then
    // zeroed, so no bytes of an older, longer text remain past the new one.
    std::string bytes = Utf8ToWin1252(text);
    bytes.resize(std::min(bytes.size(), N - 1));
    field = {};
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), field.begin() + 1);
}

// Offsets inside the blocks at 184 and 216 of the record.
constexpr std::size_t kMinPaymentDueAt = 0;
constexpr std::size_t kEscrowAt = 8;
constexpr std::size_t kLatePenaltyAt = 16;
// CalcLatePenalty's two bytes follow the three doubles at 0, 8 and 16, taking bytes 24 and 25 of
// Block184. The Block216 offsets start again at 0.
constexpr std::size_t kCalcLatePenaltyAt = 24;
constexpr std::size_t kOtherAt = 0;
constexpr std::size_t kEscrowBalanceAt = 8;
constexpr std::size_t kPenaltyBalanceAt = 16;

// Reads the fields in place. PutExtras writes the same fields at the same offsets, so a record
// that passes through both keeps every other reserved byte.
TTransExtras ExtrasOf(const TPeriodRecordReserved& r) {
    TTransExtras x;
    x.MinPaymentDue = DoubleAt(r.Block184, kMinPaymentDueAt);
    x.Escrow = DoubleAt(r.Block184, kEscrowAt);
    x.LatePenalty = DoubleAt(r.Block184, kLatePenaltyAt);
    x.CalcLatePenalty = static_cast<std::int16_t>(BitsAt(r.Block184, kCalcLatePenaltyAt, 2));
    x.Other = DoubleAt(r.Block216, kOtherAt);
    x.EscrowBalance = DoubleAt(r.Block216, kEscrowBalanceAt);
    x.PenaltyBalance = DoubleAt(r.Block216, kPenaltyBalanceAt);
    x.UserId = TextField(r.UserIdText);
    x.ClientRef = TextField(r.ClientRefText);
    x.Comment = TextField(r.CommentText);
    return x;
}

void PutExtras(TPeriodRecordReserved& r, const TTransExtras& x) {
    PutDouble(r.Block184, kMinPaymentDueAt, x.MinPaymentDue);
    PutDouble(r.Block184, kEscrowAt, x.Escrow);
    PutDouble(r.Block184, kLatePenaltyAt, x.LatePenalty);
    // -1 casts to 0xFFFF and is stored as two 0xFF bytes. BitsAt gives back 0xFFFF, and the cast
    // to std::int16_t restores -1.
    PutBits(r.Block184, kCalcLatePenaltyAt, 2, static_cast<std::uint16_t>(x.CalcLatePenalty));
    PutDouble(r.Block216, kOtherAt, x.Other);
    PutDouble(r.Block216, kEscrowBalanceAt, x.EscrowBalance);
    PutDouble(r.Block216, kPenaltyBalanceAt, x.PenaltyBalance);
    PutTextField(r.UserIdText, x.UserId);
    PutTextField(r.ClientRefText, x.ClientRef);
    PutTextField(r.CommentText, x.Comment);
}

template <typename Record, typename Extras, typename Text, typename Stamp, typename Fields>
void VisitTrans(Record& r, Extras& x, Text& loanNumber, Stamp& stamp, Fields& field) {
    auto& reserved = r.Reserved;
    field.Text("LOANNO", loanNumber);
    field.Date("TRANSDATE", r.Date);
    field.Number("TRANSNO", r.PeriodNumber);
    field.Number("NUMYEARS", r.YearNumber);
    field.Number("PMTNO", r.PaymentCount);
    field.Text("PMTNOYR", r.Label);
    field.Date("DUEDATE", r.EnteredDate);
    field.Logical("CALCDUEDT", reserved.Flag28);
    field.Date("PENALTYDT", reserved.Date32);
    field.Logical("CALCPENDT", reserved.Flag36);
    field.Number("PMT", r.Payment);
    field.Logical("CALCPMT", r.CalcPayment);
    field.Logical("PMTTRANS", reserved.Flag50);
    field.Number("EXTRAPMT", r.ExtraPayment);
    field.Number("ADVANCE", r.Advance);
    field.Number("PRINCIPAL", r.Principal);
    field.Logical("CALCPRIN", r.PrincipalFlag);
    field.Number("INTEREST", r.Interest);
    field.Number("ACCRUEDINT", r.AccruedInterest);
    field.Logical("INTTRANS", reserved.Flag104);
    field.Number("PRINBAL", r.Balance);
    field.Number("DAYSLATE", reserved.Word120);
    field.Number("DAYSSINCE", r.Days);
    field.Number("PERSINCE", r.Periods);
    field.Number("RATE", r.Rate);
    field.Logical("RATECHNG", r.RateChanged);
    field.Number("ACCRUALRT", r.AccrualRate);
    field.Number("ACCPERRT", r.PeriodRate);
    field.Number("ACCDLYRT", r.DailyRate);
    field.Logical("ACCRTCHNG", reserved.Flag176);
    field.Number("MINPMTDUE", x.MinPaymentDue);
    field.Number("ESCROW", x.Escrow);
    field.Number("LATEPENAL", x.LatePenalty);
    field.Logical("CALCLATEPN", x.CalcLatePenalty);
    field.Number("OTHER", x.Other);
    field.Number("ESCROWBAL", x.EscrowBalance);
    field.Number("PENBAL", x.PenaltyBalance);
    field.Logical("ACTUAL", reserved.Flag282);
    // The bounds matter only to the reader. A NULL PMTFREQ or CMPFREQ leaves the record's value.
    field.Code("PMTFREQ", r.PaymentPeriod, kFirstPaymentFrequency, kLastPaymentFrequency);
    field.Code("CMPFREQ", r.Compounding, 0, kLastCompounding);
    field.Number("TRANSTYPE", reserved.Byte284);
    field.Number("TRANSFLAG", reserved.Word288);
    field.Text("USERID", x.UserId);
    field.Date("RECDATE", stamp.Date);
    field.Text("RECTIME", stamp.Time);
    field.Text("CLIENTREF", x.ClientRef);
    field.Text("COMMENT", x.Comment);
}

}  // namespace

std::vector<TDbValue> AccountRow(const TAccountRecord& account) {
    // The visit and the column list both come from the accnts definition; if they drift apart, the
    // writer throws a logic_error.
    TRowWriter writer(AccntsTable());
    VisitAccount(account, writer);
    return writer.Values();
}

TAccountRecord ReadAccountRow(const TDbStatement& row) {
    TRowReader reader(AccntsTable(), row);
    TAccountRecord account;
    // The record number comes from result column 0 first; the visit then reads columns 1 onward.
    account.RecordNumber = reader.RecordNumber();
    VisitAccount(account, reader);
    return account;
}

std::vector<TDbValue> LoanRow(const TLoanRecord& loan) {
    TRowWriter writer(LoansTable());
    VisitLoan(loan, writer);
    return writer.Values();
}

TLoanRecord ReadLoanRow(const TDbStatement& row) {
    TRowReader reader(LoansTable(), row);
    TLoanRecord loan;
    loan.RecordNumber = reader.RecordNumber();
    VisitLoan(loan, reader);
    return loan;
}

std::vector<TDbValue> LinkRow(const TLinkRecord& link) {
    TRowWriter writer(XrefTable());
    VisitLink(link, writer);
    return writer.Values();
}

TLinkRecord ReadLinkRow(const TDbStatement& row) {
    TRowReader reader(XrefTable(), row);
    TLinkRecord link;
    link.RecordNumber = reader.RecordNumber();
    VisitLink(link, reader);
    return link;
}

std::vector<TDbValue> TransRow(std::string_view loanNumber, const TPeriodRecord& record,
                               const TRecordStamp& stamp) {
    // The copy lets the sign be dropped without touching the caller's record: a YearNumber of -3
    // is written as 3.
    TPeriodRecord stored = record;
    stored.YearNumber = static_cast<std::int16_t>(std::abs(record.YearNumber));
    // The extras are unpacked from the caller's reserved blocks so each one can be written as its
    // own column.
    TTransExtras extras = ExtrasOf(record.Reserved);
    const std::string number(loanNumber);
    TRowWriter writer(TransTable());
    VisitTrans(stored, extras, number, stamp, writer);
    return writer.Values();
}

TPeriodRecord ReadTransRow(const TDbStatement& row) {
    TRowReader reader(TransTable(), row);
    TPeriodRecord record;
    // This starts from a default record's blocks, and the visit then overwrites every extras
    // field. PutExtras packs them into the record, leaving the rest of the blocks as a default
    // record has them.
    TTransExtras extras = ExtrasOf(record.Reserved);
    // The loan number and stamp are read only to keep the column walk in step, and are then
    // dropped.
    std::string loanNumber;
    TRecordStamp stamp;
    VisitTrans(record, extras, loanNumber, stamp, reader);
    PutExtras(record.Reserved, extras);
    return record;
}

}  // namespace qv
