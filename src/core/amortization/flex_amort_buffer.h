#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/amortization/account_info.h"
#include "core/amortization/loan_header.h"
#include "core/apr/apr_detail.h"
#include "core/calculators/calculator_buffer.h"
#include "core/schedule/flex_amort.h"

namespace qv {

class TStRegIniEx;

// The loan settings that steer the engine, as the buffer, the loan header, the loan database
// and the engine keep them: the item index of each setting's list, except "Points Paid How"
// and "Short Period Interest Calculation", which are the index plus one. A new buffer starts
// at the settings store's read defaults.
struct TLoanSettings {
    std::uint8_t RateBasis = 0;
    std::uint8_t AccelMethod = 0;
    std::uint8_t LastPeriodAdjust = 1;
    std::uint8_t WeekendAdjust = 0;
    std::uint8_t LastDayOfMonthAdjust = 1;
    std::uint8_t OddInterestCalc = 2;
    std::uint8_t OddInterestPaidWhen = 1;
    std::uint8_t PointsPaidHow = 1;
    std::uint8_t ShortInterestCalc = 2;
    std::uint8_t ShortInterestPaidHow = 1;
    std::uint8_t TwiceMonthlyDays = 0;
    bool ApplyUSRule = false;
    // The disclosure's late charge: 0 "Fixed Amount", 1 "% of Payment".
    std::uint8_t LateChargeKind = 0;

    friend bool operator==(const TLoanSettings&, const TLoanSettings&) = default;
};

struct TAmortPreferences {
    // 1..12; the fiscal year ends with this month.
    int YearEndingMonth = 12;
    bool ForcePaymentCalc = true;
    bool RecalcPmtAfterZero = true;
    bool OptimizePayments = true;
    bool QuickSaveAndLoad = true;

    friend bool operator==(const TAmortPreferences&, const TAmortPreferences&) = default;
};

// Edited by the schedule's detail dialogs.
struct TScheduleEvents {
    std::int32_t InterestOnlyPeriods = 0;
    // Only the APR sees them; the schedule does not.
    double OneTimeFees = 0.0;
    std::int32_t BalloonPeriod = 0;
    double FinalBalloonAmount = 0.0;

    friend bool operator==(const TScheduleEvents&, const TScheduleEvents&) = default;
};

// The records of one fiscal year (or of the whole loan) and their totals.
struct TYearRange {
    // Indexes into the period list, first and last included.
    int First = 0;
    int Last = -1;
    double Payments = 0.0;
    double Principal = 0.0;
    double Interest = 0.0;
    // At the range's last record, counted from the loan's start.
    double RunningPayments = 0.0;
    double RunningPrincipal = 0.0;
    double RunningInterest = 0.0;
};

// What the last calculation solved for.
enum class TAmortUnknown : std::uint8_t {
    None = 0,
    Amount = 1,
    Periods = 2,
    Rate = 3,
    Payment = 4
};

// Whether a loan read from a file or the database can be taken into a buffer: every code in its
// list, counts that fit their fields, and `recordCount` period records, at least the starting
// row and one payment.
bool LoanHeaderTakeable(const TLoanHeader& header, std::size_t recordCount);

// The process-wide borrower's details that every window shows and every loan saves.
TAccountInfo& SharedAccountInfo();

// The data behind one Amortization Schedule window: the loan's inputs as the Calculator page
// shows them (a calculator transfer record), the Options page's starting values, the loan
// settings, preferences and events, the calculated schedule and its totals, the loan header
// and the borrower's details it saves with, and the APR.
class TbufFlexAmort : public TbufCalculator {
  public:
    // The Calculator page, in control order: ten inputs, then the totals panel's labels.
    enum InputField {
        kPV,
        kNumPmts,
        kRate,
        kPmt,
        kOrgDate,
        kFirstPmtDate,
        kPYR,
        kCmpPYR,
        kPoints,
        kAmortMthd,
        kAnnualTotals,
        kTotalPmt,
        kTotalPrincipal,
        kTotalInterest,
        kRunningTotals,
        kRunningTotalPmt,
        kRunningTotalPrincipal,
        kRunningTotalInterest,
    };
    // The Options page's local defaults, in control order.
    enum DefaultField {
        kDefaultRate,
        kDefaultPYR,
        kDefaultCmpPYR,
        kDefaultRateBasis,
        kDefaultAccelMthd,
        kDefaultPointsPaidMthd,
        kDefaultLongPeriodSettings,
        kDefaultLongInterestPmtMthd,
        kDefaultLongInterestCalcMthd,
        kDefaultShortPeriodSettings,
        kDefaultShortInterestPmtMthd,
        kDefaultShortInterestCalcMthd,
        kDefaultAmortMthd,
        kDefaultPoints,
    };

    static const CalculatorLayout& AmortLayout();
    // The settings key of the window's values.
    static constexpr const char* kSettingsName = "Amortization Schedule";

    explicit TbufFlexAmort(TAccountInfo& accountInfo = SharedAccountInfo());
    ~TbufFlexAmort() override;

    // First values: the publisher's inputs, today's origination date and its first payment
    // date, and the preferences and events of a new loan. Settings and "Quick Save & Load"
    // keep their values.
    void InitInputs();
    void ResetCalc() override { InitInputs(); }
    // The first payment date of a loan originated on `origination`: the 1st of the next month
    // when it is the 1st, else the 1st of the month after.
    static TDayNumber FirstPaymentDateFor(TDayNumber origination);

    // The full calculation into the period list (the solved value replaces its zero input);
    // with "Prepaid Principal" acceleration a ReCalc follows. Schedule and finance errors leave
    // the schedule as it was.
    void Calculate();
    // Recalculates the period list keeping the changes held in its records; the inputs and
    // what was solved for stay. Raises RecalcListNotAllocated without a schedule.
    void ReCalc();
    // The same loan with the period list's dates and rates, computed payments and no extra
    // payments, into the comparison list; the inputs, results and solved-for marker stay.
    void BuildComparisonSchedule();
    void ClearSchedule();
    bool HasSchedule() const { return !periods_.empty(); }

    const std::vector<TPeriodRecord>& Periods() const { return periods_; }
    // For the dialogs that edit records before a ReCalc.
    std::vector<TPeriodRecord>& EditablePeriods() { return periods_; }
    const std::vector<TPeriodRecord>& ComparisonPeriods() const { return comparison_; }
    // ScheduleError::RecordNotAllocated for an index outside the list.
    const TPeriodRecord& PeriodRecord(int index) const;

    TAmortUnknown SolvedFor() const { return solvedFor_; }
    // The results of the last calculation; zero without a schedule.
    const TFlexScheduleResults& Results() const { return results_; }
    bool AdvancePayment() const;
    std::int32_t DaysToFirstPayment() const;

    // Solves the APR of the calculated schedule (finance error CannotDeriveIrr when no rate
    // balances its flows) and keeps it.
    void ComputeAPR();
    long double Apr() const { return apr_; }
    // The APR detail figures of the calculated schedule with the APR last computed.
    TAprDetail AprDetail() const;
    // Payments a year of the payment period on the Calculator page.
    int PaymentsPerYear() const;

    // The fiscal year starting on the 1st of `startMonth` of `startYear`; it becomes the
    // selected range.
    const TYearRange& YearTotals(int startMonth, int startYear);
    // Selects the whole list.
    const TYearRange& ResetYearRange();
    const TYearRange& YearRange() const { return yearRange_; }

    // The loan-setting setters of the settings dialog; each takes the item index of its list,
    // except SetShortCalc, which takes the code (index + 1) the dialog's getter gives.
    void SetRateBasis(int index);
    void SetAccelMethod(int index);
    void SetPointsPaidHow(int index);
    void SetTwiceMonthlyDays(int index);
    void SetWeekendAdj(int index);
    void SetLastPeriodAdj(int index);
    void SetLastDayOfMonth(int index);
    void SetOddDaysPaidWhen(int index);
    void SetOddDaysCalc(int index);
    void SetShortPaidHow(int index);
    void SetShortCalc(int index);
    void SetUSRule(bool apply);

    // The loan header, created zero-filled on first use.
    TLoanHeader& LoanHeader();
    bool HasLoanHeader() const { return header_.has_value(); }
    // The header of the last save, load or details edit; nullptr before any.
    const TLoanHeader* SavedHeader() const { return header_ ? &*header_ : nullptr; }
    // Fills the loan header from the buffer; its record count is the period list's size.
    void InputsToHeader();
    // Takes inputs, settings, preferences, events and results from the loan header; false when
    // there is none. The period list is left to the caller.
    bool HeaderToInputs();
    TAccountInfo& AccountInfo() { return *accountInfo_; }
    const TAccountInfo& AccountInfo() const { return *accountInfo_; }

    // The ".amo" data file. A file that cannot be read whole (finance error 412, or a file
    // system error) changes nothing, the borrower's details included.
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path);

    // The registry persistence under "Amortization Schedule": the calculator's values and the
    // preferences, settings and events.
    void LoadLastCalc(TStRegIniEx& regIni) override;
    void SaveLastCalc(TStRegIniEx& regIni) const override;
    void ApplyLocalDefaults() override;

    // The schedule's clipboard text.
    std::string CopyText() const override;

    // Item texts of the inputs and settings; an index outside its list gives "".
    std::string PaymentPeriodText() const;
    std::string CompoundingText() const;
    std::string AmortMethodText() const;
    std::string RateBasisText() const;
    std::string AccelMethodText() const;

    TLoanSettings Settings;
    TAmortPreferences Preferences;
    TScheduleEvents Events;
    // Set by the print command when the borrower and collateral details are to be printed.
    bool PrintDetails = false;

    // What the engine is given for the loan on the Calculator page, and the reverse: the
    // inputs, settings, preferences and events a set of engine inputs stands for.
    TFlexScheduleInputs ScheduleInputs() const;
    void SetScheduleInputs(const TFlexScheduleInputs& inputs);
    // An engine of the loan's method set up with the loan as it stands, for questions about
    // single rows; the method's checks apply as they do to a recalculation.
    std::unique_ptr<TschFlexAmort> NewScheduleEngine() const;
    // The engine of the last Calculate or ReCalc; std::logic_error without one.
    const TschFlexAmort& Schedule() const;

  protected:
    int Compute(TransferRecord& record) override;

  private:
    struct TEngineRun;
    TFlexScheduleInputs EngineInputs(const TransferRecord& record) const;
    std::unique_ptr<TschFlexAmort> NewEngine(const TransferRecord& record,
                                             bool paymentSolved) const;
    TEngineRun RunCalculate(TransferRecord& record) const;
    void RunReCalc(TEngineRun& run, const TransferRecord& record) const;
    void Commit(TEngineRun&& run);

    TAccountInfo* accountInfo_;
    std::vector<TPeriodRecord> periods_;
    std::vector<TPeriodRecord> comparison_;
    // The engine of the last Calculate or ReCalc, for the APR and its detail.
    std::unique_ptr<TschFlexAmort> engine_;
    TFlexScheduleResults results_;
    TAmortUnknown solvedFor_ = TAmortUnknown::None;
    long double apr_ = 0.0L;
    TYearRange yearRange_;
    std::optional<TLoanHeader> header_;
    // Bit 7 of a loaded amortizing-method byte, saved again until the next calculation.
    std::uint8_t amortMethodHighBit_ = 0;
};

}  // namespace qv
