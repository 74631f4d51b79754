#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/apr/apr_detail.h"
#include "core/printing/page_setup.h"
#include "core/printing/report_canvas.h"
#include "core/text/locale_conventions.h"

namespace qv {

// One figure of the APR detail: its label in the window, its label in the copy text and the
// printout (they differ only for the odd days' interest), and its value as both show it.
struct AprDetailField {
    std::string_view label;
    std::string_view printLabel;
    std::string value;
};

inline constexpr int kAprDetailFieldCount = 26;
using AprDetailFieldList = std::array<AprDetailField, kAprDetailFieldCount>;

// The figures in pairs, left then right, in the order of the copy text: money with two
// decimals in the money format, the rates and the fractional period with four, counts as
// integers, dates written by `formatDate`.
AprDetailFieldList AprDetailFields(const TAprDetail& detail,
                                   const std::function<std::string(TDayNumber)>& formatDate,
                                   const LocaleConventions& locale = UserLocale());

// The page the APR detail prints on: portrait, inches, 6 lines per inch, margins top 0.5,
// bottom 1, left 0.3 and right 0.
PageSetup AprDetailPageSetup();

// The one-page printout in "Courier New" 10 point: "APR Detail" bold and centred, two empty
// lines, then a line per pair: the left label at 0.75 inches and its value ending at 4, the
// right label at 4.5 and its value ending at 7.5.
void PrintAprDetail(ReportCanvas& canvas, const TAprDetail& detail,
                    const std::function<std::string(TDayNumber)>& formatDate,
                    const LocaleConventions& locale = UserLocale());

}  // namespace qv
