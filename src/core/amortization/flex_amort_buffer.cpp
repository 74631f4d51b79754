/*
 * Keeps one amortization window's loan and runs the schedule engine on it. EngineInputs turns the
 * Calculator record's fields plus Settings, Preferences and Events into engine inputs, and
 * SetScheduleInputs writes them back the other way. A calculation is built in a TEngineRun:
 * RunCalculate fills it from a fresh engine, RunReCalc recalculates its rows, and only Commit
 * moves the engine, rows and results into the buffer, so a throw before Commit leaves the stored
 * schedule untouched. ReCalc and BuildComparisonSchedule reuse RunReCalc with rows that carry
 * earlier edits, and solvedFor_, set after each committed Compute, tells later runs which figure
 * was solved.
 */
#include "core/amortization/flex_amort_buffer.h"

#include <stdexcept>
#include <utility>

#include "core/amortization/schedule_copy_text.h"
#include "core/apr/schedule_apr.h"
#include "core/base/today.h"
#include "core/calculators/canadian_rule.h"
#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_schedule_factory.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/schedule_errors.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// Payments at most this large count as "no payment entered" for the Interest Only method.
constexpr double kNoPaymentEntered = 0.001;
// A balloon amount below this counts as none.
constexpr double kLeastBalloon = 0.01;

// Returns an empty string for any index outside 0..N-1, e.g. a stored index of -1 or N, instead of
// reading past the list; the text getters below rely on this.
template <std::size_t N>
std::string ItemAt(const ItemList<N>& items, int index) {
    if (index < 0 || index >= static_cast<int>(N)) {
        return {};
    }
    return std::string(items[static_cast<std::size_t>(index)]);
}

// Translates the engine's integer unknown code into TAmortUnknown; any other code maps to None,
// which FieldOf then turns into -1.
TAmortUnknown UnknownOf(int engineUnknown) {
    switch (engineUnknown) {
        case kUnknownAmount:
            return TAmortUnknown::Amount;
        case kUnknownTerm:
            return TAmortUnknown::Periods;
        case kUnknownRate:
            return TAmortUnknown::Rate;
        case kUnknownPayment:
            return TAmortUnknown::Payment;
        default:
            return TAmortUnknown::None;
    }
}

// Zeros the figure a calculation solved so the engine, given these inputs, treats it as the
// unknown once more; Periods and None change nothing, so a solved term stays as entered.
void ClearSolvedFigure(TFlexScheduleInputs& in, TAmortUnknown solved) {
    switch (solved) {
        case TAmortUnknown::Amount:
            in.LoanAmount = Money{};
            break;
        case TAmortUnknown::Rate:
            in.AnnualRate = 0.0;
            break;
        case TAmortUnknown::Payment:
            in.PeriodicPayment = Money{};
            break;
        default:
            break;
    }
}

// The InputField index Compute returns for the solved figure, e.g. Payment gives kPmt; None gives
// -1, meaning no field was solved.
int FieldOf(TAmortUnknown unknown) {
    switch (unknown) {
        case TAmortUnknown::Amount:
            return TbufFlexAmort::kPV;
        case TAmortUnknown::Periods:
            return TbufFlexAmort::kNumPmts;
        case TAmortUnknown::Rate:
            return TbufFlexAmort::kRate;
        case TAmortUnknown::Payment:
            return TbufFlexAmort::kPmt;
        case TAmortUnknown::None:
            break;
    }
    return -1;
}

}  // namespace

// One run of the engine, committed to the buffer only when it finished.
struct TbufFlexAmort::TEngineRun {
    std::unique_ptr<TschFlexAmort> Engine;
    std::vector<TPeriodRecord> Rows;
    TFlexScheduleResults Results;
    // Set by RunCalculate only; a ReCalc run leaves it None and falls back on solvedFor_.
    TAmortUnknown Solved = TAmortUnknown::None;
};

// A function-local static, built on first call and shared by every buffer made with the
// constructor's default argument, so all such windows edit one set of details.
TAccountInfo& SharedAccountInfo() {
    static TAccountInfo info;
    return info;
}

TbufFlexAmort::TbufFlexAmort(TAccountInfo& accountInfo)
    : TbufCalculator(AmortLayout()), accountInfo_(&accountInfo) {
    InitInputs();
}

TbufFlexAmort::~TbufFlexAmort() = default;

// Worked: 1 March gives 1 April (month + 1); 15 March gives 1 May (month + 2); 20 November gives
// month 13, which wraps to 1 January of the next year.
TDayNumber TbufFlexAmort::FirstPaymentDateFor(TDayNumber origination) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(origination, day, month, year);
    month += day == 1 ? 1 : 2;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    return DMYToDate(1, month, year);
}

void TbufFlexAmort::InitInputs() {
    // The base reset runs first so the date fields written next are not overwritten;
    // QuickSaveAndLoad is held across the preferences reset, and the high bit is cleared so a
    // loaded method byte is not saved with a new loan.
    TbufCalculator::ResetCalc();
    const TDayNumber today = DayNumberOf(Today());
    CalcRecord.fields[kOrgDate].value = today;
    CalcRecord.fields[kFirstPmtDate].value = FirstPaymentDateFor(today);
    const bool quickSave = Preferences.QuickSaveAndLoad;
    Preferences = TAmortPreferences{};
    Preferences.QuickSaveAndLoad = quickSave;
    Events = TScheduleEvents{};
    amortMethodHighBit_ = 0;
}

// Reads only the given record for the Calculator figures, so RunCalculate can pass a working copy;
// the rest comes from the buffer's Settings, Preferences and Events.
TFlexScheduleInputs TbufFlexAmort::EngineInputs(const TransferRecord& record) const {
    TFlexScheduleInputs in;
    in.Term = record.Index(kNumPmts);
    in.OrigDate = record.Index(kOrgDate);
    in.LoanAmount = Money::FromReal(record.Value(kPV));
    in.PeriodicPayment = Money::FromReal(record.Value(kPmt));
    in.AnnualRate = static_cast<float>(record.Value(kRate));
    in.FirstPmtDate = record.Index(kFirstPmtDate);
    in.EnteredDate = DayNumberOf(Today());
    in.BalloonPeriod = Events.BalloonPeriod;
    in.BalloonAmount = Money::FromReal(Events.FinalBalloonAmount);
    in.IntOnlyPeriods = Events.InterestOnlyPeriods;
    in.PointsPercent = static_cast<float>(record.Value(kPoints));
    // The record keeps the payment period as a 0-based item index and the engine takes a code one
    // higher, e.g. index 0 becomes 1; compounding and method pass unchanged.
    in.PaymentPeriod = static_cast<std::uint8_t>(record.Index(kPYR) + 1);
    in.CompoundingPeriod = static_cast<std::uint8_t>(record.Index(kCmpPYR));
    in.AmortMethod = static_cast<std::uint8_t>(record.Index(kAmortMthd));
    in.RateBasis = Settings.RateBasis;
    in.AccelMethod = Settings.AccelMethod;
    in.LastPeriodAdjust = Settings.LastPeriodAdjust;
    in.WeekendAdjust = Settings.WeekendAdjust;
    in.MonthEndAdjust = Settings.LastDayOfMonthAdjust;
    in.OddInterestCalc = Settings.OddInterestCalc;
    in.OddInterestWhen = Settings.OddInterestPaidWhen;
    in.PointsPaid = Settings.PointsPaidHow;
    in.ShortInterestCalc = Settings.ShortInterestCalc;
    in.ShortInterestPaid = Settings.ShortInterestPaidHow;
    in.TwiceMonthlyDays = Settings.TwiceMonthlyDays;
    in.USRule = Settings.ApplyUSRule ? 1 : 0;
    in.ForcePmtCalc = Preferences.ForcePaymentCalc;
    in.OptimizePmts = Preferences.OptimizePayments;
    in.RecalcAfterZero = Preferences.RecalcPmtAfterZero;
    return in;
}

TFlexScheduleInputs TbufFlexAmort::ScheduleInputs() const {
    return EngineInputs(CalcRecord);
}

// A term beyond what a schedule can hold is the engine's error, not the field's.
void TbufFlexAmort::SetScheduleInputs(const TFlexScheduleInputs& in) {
    if (in.Term > kMostScheduledPayments) {
        RaiseScheduleError(ScheduleError::TermTooLong);
    }
    SetInput(kNumPmts, in.Term);
    SetInput(kOrgDate, in.OrigDate);
    SetInput(kPV, in.LoanAmount.ToDouble());
    SetInput(kPmt, in.PeriodicPayment.ToDouble());
    SetInput(kRate, in.AnnualRate);
    SetInput(kFirstPmtDate, in.FirstPmtDate);
    SetInput(kPoints, in.PointsPercent);
    SetInput(kPYR, in.PaymentPeriod - 1);
    SetInput(kCmpPYR, in.CompoundingPeriod);
    SetInput(kAmortMthd, in.AmortMethod);
    Events.BalloonPeriod = in.BalloonPeriod;
    Events.FinalBalloonAmount = in.BalloonAmount.ToDouble();
    Events.InterestOnlyPeriods = in.IntOnlyPeriods;
    Settings.RateBasis = in.RateBasis;
    Settings.AccelMethod = in.AccelMethod;
    Settings.LastPeriodAdjust = in.LastPeriodAdjust;
    Settings.WeekendAdjust = in.WeekendAdjust;
    Settings.LastDayOfMonthAdjust = in.MonthEndAdjust;
    Settings.OddInterestCalc = in.OddInterestCalc;
    Settings.OddInterestPaidWhen = in.OddInterestWhen;
    Settings.PointsPaidHow = in.PointsPaid;
    Settings.ShortInterestCalc = in.ShortInterestCalc;
    Settings.ShortInterestPaidHow = in.ShortInterestPaid;
    Settings.TwiceMonthlyDays = in.TwiceMonthlyDays;
    Settings.ApplyUSRule = in.USRule != 0;
    Preferences.ForcePaymentCalc = in.ForcePmtCalc;
    Preferences.OptimizePayments = in.OptimizePmts;
    Preferences.RecalcPmtAfterZero = in.RecalcAfterZero;
    // Any schedule, comparison or engine made from the old inputs no longer matches them, so all
    // are dropped.
    ClearSchedule();
}

// The method's engine, with the method's own checks on the record.
// A payment the last calculation solved is not one the user entered, so a recalculation
// accepts it.
std::unique_ptr<TschFlexAmort> TbufFlexAmort::NewEngine(const TransferRecord& record,
                                                        bool paymentSolved) const {
    // Example: Interest Only with 500 in the payment field, ForcePaymentCalc off and no solved
    // payment raises PaymentMustBeSolved; a payment of 0.001 or less passes.
    const int method = record.Index(kAmortMthd);
    if (method == kAmortInterestOnly && record.Value(kPmt) > kNoPaymentEntered &&
        !Preferences.ForcePaymentCalc && !paymentSolved) {
        RaiseScheduleError(ScheduleError::PaymentMustBeSolved);
    }
    return CreateFlexSchedule(method);
}

// const: every change lands in the returned run or in the caller's record, never in the buffer;
// Compute commits the run, BuildComparisonSchedule keeps only its rows.
TbufFlexAmort::TEngineRun TbufFlexAmort::RunCalculate(TransferRecord& record) const {
    TEngineRun run;
    run.Engine = NewEngine(record, false);
    const int method = record.Index(kAmortMthd);
    if (method == kAmortNoInterest) {
        // Written into the record, not just the inputs, so the solved record also carries a zero
        // rate for No Interest loans.
        record.fields[kRate].value = 0.0;
    }
    ApplyCanadianRule(record, method, kPYR, kCmpPYR);
    TschFlexAmort& engine = *run.Engine;
    engine.SetInputs(EngineInputs(record));
    engine.Calculate();

    const TFlexScheduleInputs& solved = engine.Inputs();
    run.Solved = UnknownOf(engine.Results().Unknown);
    switch (run.Solved) {
        case TAmortUnknown::Amount:
            record.fields[kPV].value = solved.LoanAmount.ToDouble();
            break;
        case TAmortUnknown::Periods:
            record.fields[kNumPmts].value = CheckedResult(kNumPmts, solved.Term);
            break;
        case TAmortUnknown::Rate:
            record.fields[kRate].value = CheckedResult(kRate, solved.AnnualRate);
            break;
        case TAmortUnknown::Payment:
            record.fields[kPmt].value = solved.PeriodicPayment.ToDouble();
            break;
        case TAmortUnknown::None:
            break;
    }
    // With OptimizePayments the engine's payment overwrites the payment field even when another
    // figure was the unknown.
    if (Preferences.OptimizePayments) {
        record.fields[kPmt].value = solved.PeriodicPayment.ToDouble();
    }
    run.Rows = engine.RecordList();
    // Each row's CalcPayment survives only when the payment was solved; otherwise all are zeroed.
    if (run.Solved != TAmortUnknown::Payment) {
        for (TPeriodRecord& row : run.Rows) {
            row.CalcPayment = 0;
        }
    }
    run.Results = engine.Results();
    // The last payment's interest and principal split is cleared unless there is a balloon period
    // or a balloon amount of at least 0.01; written as a negated >=, a NaN amount also counts as
    // none.
    if (Events.BalloonPeriod == 0 && !(Events.FinalBalloonAmount >= kLeastBalloon)) {
        run.Results.LastPaymentInterest = Money{};
        run.Results.LastPaymentPrincipal = Money{};
    }
    // Prepaid Principal needs the recalculation pass on the same engine and rows before the run is
    // returned.
    if (Settings.AccelMethod == kAccelPrepaidPrincipal) {
        RunReCalc(run, record);
    }
    return run;
}

// Recalculates run.Rows with run.Engine, or with a new engine first calculated from the
// record when there is none (a loaded loan): the engine then knows the loan's points, odd
// days and first payment as a calculation leaves them, and the rows keep their changes.
void TbufFlexAmort::RunReCalc(TEngineRun& run, const TransferRecord& record) const {
    // Half Monthly acceleration is refused unless the record's period code, index + 1, equals
    // kPeriodMonthly.
    if (Settings.AccelMethod == kAccelHalfMonthly && record.Index(kPYR) + 1 != kPeriodMonthly) {
        RaiseScheduleError(ScheduleError::HalfMonthlyNeedsMonthlyPayments);
    }
    TFlexScheduleInputs inputs = EngineInputs(record);
    if (inputs.AmortMethod == kAmortNoInterest) {
        inputs.AnnualRate = 0.0;
    }
    // True when this run or the last committed calculation solved the payment, so NewEngine's
    // Interest Only check does not reject it.
    const bool paymentSolved =
        run.Solved == TAmortUnknown::Payment || solvedFor_ == TAmortUnknown::Payment;
    // Only a run without an engine gets here, as ReCalc's does; RunCalculate's run already holds
    // its calculated engine.
    if (!run.Engine) {
        run.Engine = NewEngine(record, paymentSolved);
        TFlexScheduleInputs calculated = inputs;
        // The figure the calculation solved is solved again, to the same value, where taking
        // it as entered would change the loan: the balloon equation needs an unknown, and a
        // Half Monthly loan's solved payment is already the half payment.
        if (calculated.BalloonPeriod > 0 || calculated.BalloonAmount.TenThousandths() > 0 ||
            calculated.AccelMethod == kAccelHalfMonthly) {
            // A ReCalc run's Solved is None, so the buffer's solvedFor_ names the figure to clear.
            ClearSolvedFigure(calculated,
                              run.Solved != TAmortUnknown::None ? run.Solved : solvedFor_);
        }
        run.Engine->SetInputs(calculated);
        run.Engine->Calculate();
    }
    TschFlexAmort& engine = *run.Engine;
    if (inputs.AccelMethod == kAccelHalfMonthly) {
        // The half payment the calculation made of the monthly one (Recalc makes the rest of
        // the monthly loan half payments every two weeks again).
        inputs.PeriodicPayment = engine.Inputs().PeriodicPayment;
    }
    engine.SetInputs(inputs);
    // Recalc reads the edited rows passed in; the list is then read back from the engine so
    // run.Rows matches its results.
    engine.Recalc(&run.Rows);
    run.Rows = engine.RecordList();
    // The run keeps the calculation's Unknown and, without a balloon period, its earlier
    // last-payment split rather than what Recalc reports.
    const TFlexScheduleResults kept = run.Results;
    run.Results = engine.Results();
    run.Results.Unknown = kept.Unknown;
    if (Events.BalloonPeriod == 0) {
        run.Results.LastPaymentInterest = kept.LastPaymentInterest;
        run.Results.LastPaymentPrincipal = kept.LastPaymentPrincipal;
    }
}

std::unique_ptr<TschFlexAmort> TbufFlexAmort::NewScheduleEngine() const {
    auto engine = NewEngine(CalcRecord, solvedFor_ == TAmortUnknown::Payment);
    TFlexScheduleInputs inputs = EngineInputs(CalcRecord);
    if (inputs.AmortMethod == kAmortNoInterest) {
        inputs.AnnualRate = 0.0;
    }
    engine->SetInputs(inputs);
    return engine;
}

// The year range indexes the old rows, so it returns to its empty default (First 0, Last -1).
void TbufFlexAmort::Commit(TEngineRun&& run) {
    engine_ = std::move(run.Engine);
    periods_ = std::move(run.Rows);
    results_ = run.Results;
    yearRange_ = TYearRange{};
}

// solvedFor_ and the high bit change only after Commit returns, so a throw from RunCalculate
// leaves both as they were.
int TbufFlexAmort::Compute(TransferRecord& record) {
    TEngineRun run = RunCalculate(record);
    const TAmortUnknown solved = run.Solved;
    Commit(std::move(run));
    solvedFor_ = solved;
    amortMethodHighBit_ = 0;
    return FieldOf(solved);
}

void TbufFlexAmort::Calculate() {
    Calc();
}

void TbufFlexAmort::ReCalc() {
    // A ReCalc needs rows to carry the edits; without any it raises instead of recalculating.
    if (periods_.empty()) {
        RaiseScheduleError(ScheduleError::RecalcListNotAllocated);
    }
    // A new engine from the inputs as they stand (events may have changed since); the rows
    // carry the user's changes.
    TEngineRun run;
    // Copies, so the committed rows and results stay as they were unless RunReCalc finishes and
    // Commit runs.
    run.Rows = periods_;
    run.Results = results_;
    RunReCalc(run, CalcRecord);
    Commit(std::move(run));
}

void TbufFlexAmort::BuildComparisonSchedule() {
    // A copy of the record, and the run is never committed, so the inputs, engine_, results_ and
    // solvedFor_ stay.
    TransferRecord record = CalcRecord;
    TEngineRun run = RunCalculate(record);
    // Only rows both lists have are copied: a new list of 360 rows against 300 stored ones takes
    // dates and rates for the first 300.
    const std::size_t shared = std::min(run.Rows.size(), periods_.size());
    for (std::size_t i = 0; i < shared; ++i) {
        run.Rows[i].Date = periods_[i].Date;
        run.Rows[i].Rate = periods_[i].Rate;
        run.Rows[i].AccrualRate = periods_[i].AccrualRate;
    }
    RunReCalc(run, record);
    comparison_ = std::move(run.Rows);
}

void TbufFlexAmort::ClearSchedule() {
    periods_.clear();
    comparison_.clear();
    engine_.reset();
    results_ = TFlexScheduleResults{};
    yearRange_ = TYearRange{};
}

const TPeriodRecord& TbufFlexAmort::PeriodRecord(int index) const {
    if (index < 0 || index >= static_cast<int>(periods_.size())) {
        RaiseScheduleError(ScheduleError::RecordNotAllocated);
    }
    return periods_[static_cast<std::size_t>(index)];
}

const TschFlexAmort& TbufFlexAmort::Schedule() const {
    if (!engine_) {
        throw std::logic_error("The loan is not calculated.");
    }
    return *engine_;
}

bool TbufFlexAmort::AdvancePayment() const {
    return CalcRecord.Index(kOrgDate) == CalcRecord.Index(kFirstPmtDate);
}

std::int32_t TbufFlexAmort::DaysToFirstPayment() const {
    return CalcRecord.Index(kFirstPmtDate) - CalcRecord.Index(kOrgDate);
}

void TbufFlexAmort::ComputeAPR() {
    // Schedule() throws without a committed engine; only the one-time fees of Events are added, as
    // the schedule never sees them.
    apr_ = qv::ComputeAPR(Schedule(), Money::FromReal(Events.OneTimeFees)).Percent;
}

TAprDetail TbufFlexAmort::AprDetail() const {
    return BuildAprDetail(Schedule(), Money::FromReal(Events.OneTimeFees), apr_);
}

int TbufFlexAmort::PaymentsPerYear() const {
    return qv::PaymentsPerYear(CalcRecord.Index(kPYR) + 1);
}

void TbufFlexAmort::SetRateBasis(int index) {
    Settings.RateBasis = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetAccelMethod(int index) {
    Settings.AccelMethod = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetPointsPaidHow(int index) {
    // Stored as index + 1, the Points Paid How convention TLoanSettings describes; the other
    // setters store the index as is.
    Settings.PointsPaidHow = static_cast<std::uint8_t>(index + 1);
}
void TbufFlexAmort::SetTwiceMonthlyDays(int index) {
    Settings.TwiceMonthlyDays = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetWeekendAdj(int index) {
    Settings.WeekendAdjust = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetLastPeriodAdj(int index) {
    Settings.LastPeriodAdjust = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetLastDayOfMonth(int index) {
    Settings.LastDayOfMonthAdjust = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetOddDaysPaidWhen(int index) {
    Settings.OddInterestPaidWhen = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetOddDaysCalc(int index) {
    Settings.OddInterestCalc = static_cast<std::uint8_t>(index);
}
void TbufFlexAmort::SetShortPaidHow(int index) {
    Settings.ShortInterestPaidHow = static_cast<std::uint8_t>(index);
}
// Takes the code (index + 1), as the settings dialog's getter gives it.
void TbufFlexAmort::SetShortCalc(int code) {
    Settings.ShortInterestCalc = static_cast<std::uint8_t>(code);
}
void TbufFlexAmort::SetUSRule(bool apply) {
    Settings.ApplyUSRule = apply;
}

std::string TbufFlexAmort::CopyText() const {
    return ScheduleCopyText(*this);
}

std::string TbufFlexAmort::PaymentPeriodText() const {
    // Each text getter passes the stored index to ItemAt, so an out-of-range value shows as an
    // empty string.
    return ItemAt(kPaymentFrequencyItems, CalcRecord.Index(kPYR));
}
std::string TbufFlexAmort::CompoundingText() const {
    return ItemAt(kCompoundingFrequencyItems, CalcRecord.Index(kCmpPYR));
}
std::string TbufFlexAmort::AmortMethodText() const {
    return ItemAt(kAmortizationMethodItems, CalcRecord.Index(kAmortMthd));
}
std::string TbufFlexAmort::RateBasisText() const {
    return ItemAt(kRateBasisItems, Settings.RateBasis);
}
std::string TbufFlexAmort::AccelMethodText() const {
    return ItemAt(kAccelerationItems, Settings.AccelMethod);
}

}  // namespace qv
