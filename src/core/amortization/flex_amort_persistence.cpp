/*
 * Saves and restores the flexible amortization buffer's loan settings, preferences and schedule
 * events in the settings store. It also moves the loan between the buffer's inputs and the
 * TLoanHeader record that amortization files hold. One table of setting specs drives the reading,
 * range-checking and writing of the eleven coded loan settings, so loading, saving and the file
 * check share one list of names, item counts and offsets. InputsToHeader fills the header before
 * SaveToFile writes it. LoadFromFile checks a read header with LoanHeaderTakeable before
 * HeaderToInputs copies it back. Bit 7 of the amortization-method byte is held in
 * amortMethodHighBit_, so it survives the round trip while only bits 0-6 reach the input field.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/amortization/amortization_file.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/calculators/field_range_error.h"
#include "core/finance/finance_errors.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// Bits 0-6 of the stored amortization-method byte are the item index and bit 7 is split off and
// put back unchanged; for example, 0x82 gives index 2 and a high bit of 0x80.
constexpr std::uint8_t kAmortMethodIndexBits = 0x7F;
constexpr std::uint8_t kAmortMethodHighBit = 0x80;

// One loan setting: its settings value name, the list its code picks from and how far the
// code sits from the item index.
struct TSettingSpec {
    const char* Name;
    // A member pointer into TLoanSettings, so one loop can read, write or check every setting
    // without naming each one.
    std::uint8_t TLoanSettings::*Code;
    std::size_t ItemCount;
    // The code of the first item, so valid codes run from Offset to Offset + ItemCount - 1; for
    // example, Offset 1 with 3 items accepts 1, 2 and 3.
    int Offset;
    // The code used when the store has no value; ReadChecked range-checks it like a stored value,
    // so it must lie within the setting's own range.
    std::uint8_t ReadDefault;
};

// The order here is the order LoadLastCalc reads the settings, SaveLastCalc writes them and
// LoanHeaderTakeable checks them.
const TSettingSpec kSettingSpecs[] = {
    {"Rate Basis?:", &TLoanSettings::RateBasis, kRateBasisItems.size(), 0, 0},
    {"Loan Acceleration Method?:", &TLoanSettings::AccelMethod, kAccelerationItems.size(), 0, 0},
    {"&Points Paid How?:", &TLoanSettings::PointsPaidHow, kPointsTimingItems.size(), 1, 1},
    {"Last Period Adjusting Method?:", &TLoanSettings::LastPeriodAdjust,
     kPaymentAdjustmentItems.size(), 0, 1},
    {"Twice Monthly Days?:", &TLoanSettings::TwiceMonthlyDays, kTwiceMonthlyDaysItems.size(), 0, 0},
    {"Weekend Adjustment Method?:", &TLoanSettings::WeekendAdjust, kWeekendRuleItems.size(), 0, 0},
    {"Last Day of Month Adjustment?:", &TLoanSettings::LastDayOfMonthAdjust,
     kIgnoreOrAdjustItems.size(), 0, 1},
    {"Odd Days Interest Paid When?:", &TLoanSettings::OddInterestPaidWhen,
     kOddDaysInterestPaidItems.size(), 0, 1},
    {"Odd Days Interest Calculation?:", &TLoanSettings::OddInterestCalc,
     kOddDaysInterestCalculationItems.size(), 0, 2},
    {"Short Period Interest Paid How?:", &TLoanSettings::ShortInterestPaidHow,
     kShortPeriodInterestPaidItems.size(), 0, 1},
    {"Short Period Interest Calculation?:", &TLoanSettings::ShortInterestCalc,
     kShortPeriodInterestCalculationItems.size(), 1, 2},
};

// Turns a code back into its item index; for example, code 0 with Offset 1 gives index -1, which
// is rejected.
bool CodeInList(int code, const TSettingSpec& spec) {
    const int index = code - spec.Offset;
    return index >= 0 && index < static_cast<int>(spec.ItemCount);
}

// Value names for the settings outside the spec table; LoadLastCalc and SaveLastCalc share them,
// so reads and writes stay matched.
const char kYearEnding[] = "Year Ending";
const char kForcePayment[] = "Force Payment Calculation:";
const char kRecalcAfterZero[] = "Recalc Pmt After 0 Pmt:";
const char kOptimize[] = "Optimize Payments:";
const char kQuickSave[] = "Quick Save & Load";
const char kUSRule[] = "Apply US Rule?:";
const char kInterestOnly[] = "Number of Initial Interest Only Periods:";
const char kOneTimeFees[] = "Total One Time Fees:";
const char kBalloonPeriod[] = "Balloon Period Number :";
const char kBalloonAmount[] = "Final Balloon Amount :";

// A stored whole number that must lie in lo..hi; EFieldRange names the value otherwise.
std::int32_t ReadChecked(const TStRegIni& regIni, const char* name, std::int32_t fallback,
                         std::int32_t lo, std::int32_t hi) {
    // A missing value yields the fallback, which then gets the same range check.
    const std::int32_t value = regIni.ReadInteger(name, fallback);
    // For example, a stored Year Ending of 13 against 1..12 throws "Year Ending holds 13, which is
    // not from 1 to 12."
    if (value < lo || value > hi) {
        throw EFieldRange(std::string(name) + " holds " + std::to_string(value) +
                          ", which is not from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ".");
    }
    return value;
}

double ReadMoney(const TStRegIni& regIni, const char* name, double fallback) {
    return CheckedFieldValue(name, FieldKind::Money, 0, regIni.ReadFloat(name, fallback));
}

}  // namespace

// Decides whether a header read from a file can be loaded: every coded setting must be a code of
// its list, and the index fields must fit their lists. The period counts must be in range, and
// there must be at least two records, row 0 and one payment.
bool LoanHeaderTakeable(const TLoanHeader& h, std::size_t recordCount) {
    // Copies the header's codes into a TLoanSettings so the spec table's member pointers, which
    // point into TLoanSettings, can check them.
    TLoanSettings codes;
    codes.RateBasis = h.RateBasis;
    codes.AccelMethod = h.AccelMethod;
    codes.PointsPaidHow = h.PointsPaidHow;
    codes.LastPeriodAdjust = h.LastPeriodAdjust;
    codes.TwiceMonthlyDays = h.TwiceMonthlyDays;
    codes.WeekendAdjust = h.WeekendAdjust;
    codes.LastDayOfMonthAdjust = h.LastDayOfMonthAdjust;
    codes.OddInterestPaidWhen = h.OddInterestPaidWhen;
    codes.OddInterestCalc = h.OddInterestCalc;
    codes.ShortInterestPaidHow = h.ShortInterestPaidHow;
    codes.ShortInterestCalc = h.ShortInterestCalc;
    for (const TSettingSpec& spec : kSettingSpecs) {
        if (!CodeInList(codes.*spec.Code, spec)) {
            return false;
        }
    }
    // The payment period is stored as the index plus one, so 1 becomes index 0 and 0 is rejected.
    const int paymentIndex = h.PaymentPeriod - 1;
    // InitialPeriods is unsigned but must fit a signed 16-bit value, so 40000 fails; the
    // amortization method is checked with bit 7 masked off.
    return paymentIndex >= 0 && paymentIndex < static_cast<int>(kPaymentFrequencyItems.size()) &&
           h.Compounding < kCompoundingFrequencyItems.size() &&
           (h.AmortMethod & kAmortMethodIndexBits) < kAmortizationMethodItems.size() &&
           h.InitialPeriods <=
               static_cast<std::uint16_t>(std::numeric_limits<std::int16_t>::max()) &&
           h.InterestOnlyPeriods >= 0 && h.BalloonPeriod >= 0 && recordCount >= 2;
}

// Every value is read into local copies and assigned to the members only after all reads succeed.
// An EFieldRange thrown partway therefore leaves Settings, Preferences and Events as they were.
void TbufFlexAmort::LoadLastCalc(TStRegIniEx& regIni) {
    TbufCalculator::LoadLastCalc(regIni);
    // The base class loads first; the reads below then come from this buffer's subkey.
    regIni.SetCurrentSubKey(SubKey());
    // Starting from the current settings keeps any members of TLoanSettings that are not read
    // here.
    TLoanSettings settings = Settings;
    for (const TSettingSpec& spec : kSettingSpecs) {
        const std::int32_t lo = spec.Offset;
        // For example, Offset 1 with 3 items gives hi = 1 + 3 - 1 = 3.
        const std::int32_t hi = spec.Offset + static_cast<std::int32_t>(spec.ItemCount) - 1;
        settings.*spec.Code =
            static_cast<std::uint8_t>(ReadChecked(regIni, spec.Name, spec.ReadDefault, lo, hi));
    }
    settings.ApplyUSRule = regIni.ReadBoolean(kUSRule, false);
    TAmortPreferences preferences;
    preferences.YearEndingMonth = ReadChecked(regIni, kYearEnding, 12, 1, 12);
    preferences.ForcePaymentCalc = regIni.ReadBoolean(kForcePayment, true);
    preferences.RecalcPmtAfterZero = regIni.ReadBoolean(kRecalcAfterZero, false);
    preferences.OptimizePayments = regIni.ReadBoolean(kOptimize, false);
    preferences.QuickSaveAndLoad = regIni.ReadBoolean(kQuickSave, true);
    TScheduleEvents events;
    // The current values serve as fallbacks, and both period counts must lie in
    // 0..kMostScheduledPayments.
    events.InterestOnlyPeriods =
        ReadChecked(regIni, kInterestOnly, Events.InterestOnlyPeriods, 0, kMostScheduledPayments);
    events.OneTimeFees = ReadMoney(regIni, kOneTimeFees, Events.OneTimeFees);
    events.BalloonPeriod =
        ReadChecked(regIni, kBalloonPeriod, Events.BalloonPeriod, 0, kMostScheduledPayments);
    events.FinalBalloonAmount = ReadMoney(regIni, kBalloonAmount, Events.FinalBalloonAmount);
    // This is the commit point, reached only when no read has thrown.
    Settings = settings;
    Preferences = preferences;
    Events = events;
    // Any schedule built from the earlier inputs is dropped.
    ClearSchedule();
}

void TbufFlexAmort::SaveLastCalc(TStRegIniEx& regIni) const {
    // oneWrite lives to the end of the method, spanning the base save and every write below.
    SettingsStore::DeferredSave oneWrite(regIni.Store());
    TbufCalculator::SaveLastCalc(regIni);
    regIni.SetCurrentSubKey(SubKey());
    regIni.WriteInteger(std::string(Field(kOrgDate).caption), CalcRecord.Index(kOrgDate));
    regIni.WriteInteger(std::string(Field(kFirstPmtDate).caption), CalcRecord.Index(kFirstPmtDate));
    for (const TSettingSpec& spec : kSettingSpecs) {
        // Codes are written as stored, with no offset applied, matching the ranges LoadLastCalc
        // checks.
        regIni.WriteInteger(spec.Name, Settings.*spec.Code);
    }
    regIni.WriteBoolean(kUSRule, Settings.ApplyUSRule);
    regIni.WriteInteger(kYearEnding, Preferences.YearEndingMonth);
    regIni.WriteBoolean(kForcePayment, Preferences.ForcePaymentCalc);
    regIni.WriteBoolean(kRecalcAfterZero, Preferences.RecalcPmtAfterZero);
    regIni.WriteBoolean(kOptimize, Preferences.OptimizePayments);
    regIni.WriteBoolean(kQuickSave, Preferences.QuickSaveAndLoad);
    regIni.WriteInteger(kInterestOnly, Events.InterestOnlyPeriods);
    regIni.WriteFloat(kOneTimeFees, Events.OneTimeFees);
    regIni.WriteInteger(kBalloonPeriod, Events.BalloonPeriod);
    regIni.WriteFloat(kBalloonAmount, Events.FinalBalloonAmount);
}

// The options record holds item indexes, but the Points Paid How and Short Interest Calc codes are
// index plus one, hence the +1; for example, option index 0 becomes code 1.
void TbufFlexAmort::ApplyLocalDefaults() {
    TbufCalculator::ApplyLocalDefaults();
    const auto index = [this](int field) {
        return static_cast<std::uint8_t>(OptionsRecord.fields.at(field).value);
    };
    Settings.RateBasis = index(kDefaultRateBasis);
    Settings.AccelMethod = index(kDefaultAccelMthd);
    Settings.OddInterestPaidWhen = index(kDefaultLongInterestPmtMthd);
    Settings.OddInterestCalc = index(kDefaultLongInterestCalcMthd);
    Settings.ShortInterestPaidHow = index(kDefaultShortInterestPmtMthd);
    Settings.PointsPaidHow = static_cast<std::uint8_t>(index(kDefaultPointsPaidMthd) + 1);
    Settings.ShortInterestCalc =
        static_cast<std::uint8_t>(index(kDefaultShortInterestCalcMthd) + 1);
}

// Creates the header on first use; later calls return the same object, so fields this buffer never
// sets, such as LoanNumber, collateral and DatabaseIpyr, keep what was loaded.
TLoanHeader& TbufFlexAmort::LoanHeader() {
    if (!header_) {
        header_.emplace();
    }
    return *header_;
}

void TbufFlexAmort::InputsToHeader() {
    TLoanHeader& h = LoanHeader();
    const TransferRecord& r = CalcRecord;
    h.AmountOfLoan = r.Value(kPV);
    // Narrowed to 16 bits; LoanHeaderTakeable accepts at most 32767 back.
    h.InitialPeriods = static_cast<std::uint16_t>(r.Index(kNumPmts));
    h.AnnualRate = static_cast<float>(r.Value(kRate));
    h.PeriodicPayment = r.Value(kPmt);
    h.OriginationDate = r.Index(kOrgDate);
    h.FirstPaymentDate = r.Index(kFirstPmtDate);
    // The period index is stored plus one, for example index 3 as 4; HeaderToInputs subtracts the
    // one again.
    h.PaymentPeriod = static_cast<std::uint8_t>(r.Index(kPYR) + 1);
    h.Compounding = static_cast<std::uint8_t>(r.Index(kCmpPYR));
    h.Points = static_cast<float>(r.Value(kPoints));
    // Restores the bit 7 kept from the last loaded header onto the index.
    h.AmortMethod = static_cast<std::uint8_t>(r.Index(kAmortMthd) | amortMethodHighBit_);
    h.RateBasis = Settings.RateBasis;
    h.AdvancePayment = AdvancePayment();
    h.AccelMethod = Settings.AccelMethod;
    h.PointsPaidHow = Settings.PointsPaidHow;
    h.TwiceMonthlyDays = Settings.TwiceMonthlyDays;
    h.WeekendAdjust = Settings.WeekendAdjust;
    h.LastPeriodAdjust = Settings.LastPeriodAdjust;
    h.ApplyUSRule = Settings.ApplyUSRule;
    h.LastDayOfMonthAdjust = Settings.LastDayOfMonthAdjust;
    h.OddInterestPaidWhen = Settings.OddInterestPaidWhen;
    h.OddInterestCalc = Settings.OddInterestCalc;
    h.ShortInterestPaidHow = Settings.ShortInterestPaidHow;
    h.ShortInterestCalc = Settings.ShortInterestCalc;
    // Money results are stored as doubles, and HeaderToInputs turns them back with
    // Money::FromReal.
    h.TotalPayments = results_.TotalPayments.ToDouble();
    h.OddInterest = results_.OddInterest.ToDouble();
    h.OddDays = results_.OddDaysCount;
    h.InterestOnlyPeriods = Events.InterestOnlyPeriods;
    h.BalloonPeriod = Events.BalloonPeriod;
    h.OneTimeFees = Events.OneTimeFees;
    h.PointsAmount = results_.PointsAmount.ToDouble();
    h.DaysToFirstPayment = DaysToFirstPayment();
    h.WholePeriodsToFirstPayment = results_.WholePeriodsBefore;
    h.FractionToFirstPayment = results_.ShortFraction;
    h.DaysToMaturity = results_.DaysToMaturity;
    h.ForcePaymentCalc = Preferences.ForcePaymentCalc;
    h.RecalcPaymentAfterZero = Preferences.RecalcPmtAfterZero;
    h.OptimizePayments = Preferences.OptimizePayments;
    h.FinalBalloonAmount = Events.FinalBalloonAmount;
    // DecodeLoanHeader rejects a count above kMostPeriodRecords, and LoanHeaderTakeable rejects a
    // count below 2.
    h.RecordCount = static_cast<std::int32_t>(periods_.size());
}

// Returns false when no header exists yet. Preferences the header lacks, YearEndingMonth and
// QuickSaveAndLoad, keep their current values.
bool TbufFlexAmort::HeaderToInputs() {
    if (!header_) {
        return false;
    }
    const TLoanHeader& h = *header_;
    ClearSchedule();
    TransferRecord& r = CalcRecord;
    r.fields[kPV].value = h.AmountOfLoan;
    r.fields[kNumPmts].value = h.InitialPeriods;
    r.fields[kRate].value = h.AnnualRate;
    r.fields[kPmt].value = h.PeriodicPayment;
    r.fields[kOrgDate].value = h.OriginationDate;
    r.fields[kFirstPmtDate].value = h.FirstPaymentDate;
    r.fields[kPYR].value = h.PaymentPeriod - 1;
    r.fields[kCmpPYR].value = h.Compounding;
    r.fields[kPoints].value = h.Points;
    // Only bits 0-6 reach the input field, and the next line keeps bit 7 for the next
    // InputsToHeader.
    r.fields[kAmortMthd].value = h.AmortMethod & kAmortMethodIndexBits;
    amortMethodHighBit_ = h.AmortMethod & kAmortMethodHighBit;
    Settings.RateBasis = h.RateBasis;
    Settings.AccelMethod = h.AccelMethod;
    Settings.PointsPaidHow = h.PointsPaidHow;
    Settings.TwiceMonthlyDays = h.TwiceMonthlyDays;
    Settings.WeekendAdjust = h.WeekendAdjust;
    Settings.LastPeriodAdjust = h.LastPeriodAdjust;
    Settings.ApplyUSRule = h.ApplyUSRule;
    Settings.LastDayOfMonthAdjust = h.LastDayOfMonthAdjust;
    Settings.OddInterestPaidWhen = h.OddInterestPaidWhen;
    Settings.OddInterestCalc = h.OddInterestCalc;
    Settings.ShortInterestPaidHow = h.ShortInterestPaidHow;
    Settings.ShortInterestCalc = h.ShortInterestCalc;
    Preferences.ForcePaymentCalc = h.ForcePaymentCalc;
    Preferences.RecalcPmtAfterZero = h.RecalcPaymentAfterZero;
    Preferences.OptimizePayments = h.OptimizePayments;
    Events.InterestOnlyPeriods = h.InterestOnlyPeriods;
    Events.OneTimeFees = h.OneTimeFees;
    Events.BalloonPeriod = h.BalloonPeriod;
    Events.FinalBalloonAmount = h.FinalBalloonAmount;
    results_.TotalPayments = Money::FromReal(h.TotalPayments);
    results_.OddInterest = Money::FromReal(h.OddInterest);
    results_.OddDaysCount = h.OddDays;
    results_.PointsAmount = Money::FromReal(h.PointsAmount);
    results_.WholePeriodsBefore = h.WholePeriodsToFirstPayment;
    results_.ShortFraction = h.FractionToFirstPayment;
    results_.DaysToMaturity = h.DaysToMaturity;
    // Results are copied in, but no unknown is marked as solved after a load.
    solvedFor_ = TAmortUnknown::None;
    return true;
}

// InputsToHeader runs first, so header_ exists and is current before it is dereferenced.
void TbufFlexAmort::SaveToFile(const std::filesystem::path& path) {
    InputsToHeader();
    WriteAmortizationFile(path, {*accountInfo_, *header_, periods_});
}

// The whole file is read and checked before anything of the buffer or the borrower's details
// changes.
void TbufFlexAmort::LoadFromFile(const std::filesystem::path& path) {
    TAmortizationFile file = ReadAmortizationFile(path);
    // A rejected header stops the load here, before the account info, header or records are
    // replaced.
    if (!LoanHeaderTakeable(file.Header, file.Records.size())) {
        RaiseFinanceError(FinanceError::UnsupportedFileVersion);
    }
    *accountInfo_ = std::move(file.AccountInfo);
    header_ = std::move(file.Header);
    // periods_ is assigned after HeaderToInputs, which calls ClearSchedule.
    HeaderToInputs();
    periods_ = std::move(file.Records);
}

}  // namespace qv
