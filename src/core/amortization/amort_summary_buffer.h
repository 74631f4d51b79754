#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/finance/day_number.h"
#include "core/printing/page_setup.h"
#include "core/printing/report_canvas.h"
#include "core/text/locale_conventions.h"

namespace qv {

class TbufFlexAmort;
class TStRegIni;

// The "Amortization Schedule Summary" of a calculated loan: the state of the loan at a period
// or a date, what the extra payments did, taxes, and the discounted value of the payments still
// due. It reads the loan's period list and comparison schedule and never changes the loan.
class TbufAmortSum {
  public:
    // The labels of the window, in control order.
    enum CaptionIndex {
        kThroughCaption,
        kPeriodCaption,
        kOrCaption,
        kDateCaption,
        kDiscountRateCaption,
        kTaxBracketCaption,
        kFirstResultCaption,
    };
    // The eleven results, in the window's order.
    enum Result {
        kRemainingBalance,
        kTotalOfPayments,
        kTotalPrincipal,
        kTotalExtraPayments,
        kFutureValueOfExtras,
        kInterestBefore,
        kInterestAfter,
        kInterestSaved,
        kNetInterestAfterTaxes,
        kTaxesSaved,
        kDiscountedValue,
        kResultCount
    };
    static constexpr std::size_t kCaptionCount =
        static_cast<std::size_t>(kFirstResultCaption) + static_cast<std::size_t>(kResultCount);
    static const std::array<std::string_view, kCaptionCount> kCaptions;
    // The settings key of the four inputs and the window position.
    static const std::string kSubKey;
    // One copy, pages 1 to 9999, 6 lines per inch, inches, no margins, portrait.
    static PageSetup ReportPageSetup();

    // ScheduleError::BufferNotInitialized without a loan. Starts at today with every value 0
    // and builds the loan's comparison schedule (the loan without its extra payments).
    explicit TbufAmortSum(TbufFlexAmort* loan);

    // The four inputs under kSubKey (selected first), named by their captions; a missing value
    // keeps the input as it is.
    void ReadInputs(TStRegIni& regIni);
    void WriteInputs(TStRegIni& regIni) const;

    // Typing a period other than 0 summarizes by period; typing a date, by date (period 0).
    void SetPeriod(int period);
    void SetDate(TDayNumber date);

    // Computes the results from the inputs. By date, the period becomes that of the last row on
    // or before the date and the balance grows by the interest accrued from that row to the
    // date, which stays as entered. Schedule errors propagate with the results as far as they
    // were computed.
    void Calc();

    // The clipboard text, dates written in `datePicture`.
    std::string CopyText(std::string_view datePicture = "mm/dd/yyyy",
                         const LocaleConventions& locale = UserLocale()) const;
    // The printout on a canvas set up with ReportPageSetup().
    void Print(ReportCanvas& canvas, std::string_view datePicture = "mm/dd/yyyy",
               const LocaleConventions& locale = UserLocale()) const;

    TDayNumber Date = kNoDate;
    std::int16_t Period = 0;
    float DiscountRate = 0.0f;
    float TaxBracket = 0.0f;
    bool ByDate = true;
    std::array<double, kResultCount> Results{};
    std::string Caption = "Amortization Schedule Summary";

  private:
    TbufFlexAmort& loan_;
};

}  // namespace qv
