/*
 * Places report output in inches on the page and hands each piece to virtual drawing hooks a
 * concrete canvas supplies. The canvas keeps a current x and baseline y, a font and a row of tab
 * stops. PrintTabbed spreads a tab-separated line over those stops. NewLine and NewPage move the
 * baseline and return x to the left margin and the first stop. Each font setter reports the change
 * through FontChanged, and NewPage calls StartPage before it counts the page.
 */
#include "core/printing/report_canvas.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double kMarginUnit = 0.01;  // tab margins are in hundredths of an inch
// Share of a line height below the baseline, for the cell of a tab stop.
constexpr double kCellDescent = 0.25;

}  // namespace

// Left text starts margin hundredths of an inch inside the cell and right text ends that far
// inside its right edge, while centred text ignores the margin; a left stop at 1 with margin 10
// anchors at 1.1.
double TabStop::Anchor() const {
    switch (align) {
        case TextAlign::Left:
            return position + margin * kMarginUnit;
        case TextAlign::Center:
            return position + width / 2;
        case TextAlign::Right:
            return Right() - margin * kMarginUnit;
    }
    return position;
}

ReportCanvas::ReportCanvas(const PageSetup& setup, double paperWidth, double paperHeight)
    : setup_(setup), paperWidth_(paperWidth), paperHeight_(paperHeight) {
    // The first baseline lies one line below the top margin, so the first line's text stays inside
    // the page; a top margin of 0.5 at 6 lines per inch gives y of about 0.667.
    y_ = setup_.margins.top + LineHeight();
    x_ = setup_.margins.left;
}

void ReportCanvas::SetFont(std::string_view name, int size) {
    font_.name = std::string(name);
    font_.size = size;
    FontChanged(font_);
}

void ReportCanvas::SetBold(bool bold) {
    font_.bold = bold;
    FontChanged(font_);
}

void ReportCanvas::SetUnderline(bool underline) {
    font_.underline = underline;
    FontChanged(font_);
}

double ReportCanvas::LineHeight() const {
    // A lines-per-inch of zero or below falls back to 6, which keeps the division here and in
    // LinesLeft finite.
    return setup_.linesPerInch > 0 ? 1.0 / setup_.linesPerInch : 1.0 / 6;
}

void ReportCanvas::PrintLeft(std::string_view text, double x) {
    DrawText(x, y_, text, TextAlign::Left);
}

void ReportCanvas::PrintCenter(std::string_view text, double x) {
    DrawText(x, y_, text, TextAlign::Center);
}

void ReportCanvas::PrintRight(std::string_view text, double x) {
    DrawText(x, y_, text, TextAlign::Right);
}

// Text before the first tab prints at the current x. Each later piece takes the next unused stop,
// even when empty, so a trailing tab still draws that stop's shading and box. Pieces after the
// last stop print at x, where the last cell left it at its right edge. "\tA\tB" puts A in the
// first stop and B in the second.
void ReportCanvas::PrintTabbed(std::string_view text) {
    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\t', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (first) {
            if (!piece.empty()) {
                DrawText(x_, y_, piece, TextAlign::Left);
            }
            first = false;
        } else if (nextTab_ < tabs_.size()) {
            PrintInCell(tabs_[nextTab_++], piece);
        } else if (!piece.empty()) {
            DrawText(x_, y_, piece, TextAlign::Left);
        }
        start = end + 1;
    }
}

void ReportCanvas::PrintTabbedLn(std::string_view text) {
    PrintTabbed(text);
    NewLine();
}

void ReportCanvas::PrintInCell(const TabStop& cell, std::string_view text) {
    // The cell reaches three quarters of a line above the baseline and a quarter below it; at 6
    // lines per inch that is 0.125 above and about 0.042 below.
    const double top = y_ - LineHeight() * (1 - kCellDescent);
    const double bottom = y_ + LineHeight() * kCellDescent;
    if (cell.shading > 0) {
        FillRectangle(cell.position, top, cell.width, bottom - top, cell.shading);
    }
    if (cell.boxLines) {
        DrawLineSegment(cell.position, top, cell.Right(), top);
        DrawLineSegment(cell.position, bottom, cell.Right(), bottom);
        DrawLineSegment(cell.position, top, cell.position, bottom);
        DrawLineSegment(cell.Right(), top, cell.Right(), bottom);
    }
    if (!text.empty()) {
        DrawText(cell.Anchor(), y_, text, cell.align);
    }
    // Moves x past the cell, so untabbed text that follows continues from its right edge.
    x_ = cell.Right();
}

void ReportCanvas::StartOfLine() {
    x_ = setup_.margins.left;
    nextTab_ = 0;
}

void ReportCanvas::NewLine() {
    y_ += LineHeight();
    StartOfLine();
}

void ReportCanvas::NewPage() {
    // StartPage is called while page_ still holds the finished page's number.
    StartPage();
    ++page_;
    y_ = setup_.margins.top + LineHeight();
    StartOfLine();
}

int ReportCanvas::LinesLeft() const {
    // Counts whole lines between the baseline and the bottom margin. On 11-inch paper with a 0.5
    // bottom margin and y at 10, room is 0.5, and at 6 lines per inch that is 3 lines.
    const double room = paperHeight_ - setup_.margins.bottom - y_;
    // A small tolerance keeps a line that fits exactly from being lost to
    // rounding.
    return room < 0 ? 0 : static_cast<int>(std::floor(room / LineHeight() + 1e-9));
}

void ReportCanvas::DrawLine(double x1, double y1, double x2, double y2) {
    DrawLineSegment(x1, y1, x2, y2);
}

void ReportCanvas::ClearTabs() {
    tabs_.clear();
    nextTab_ = 0;
}

// Without a position, a stop starts at the previous stop's right edge, or at the left margin for
// the first stop, so stops set one after another sit side by side.
void ReportCanvas::SetTab(std::optional<double> position, TextAlign align, double width, int margin,
                          bool boxLines, int shading) {
    const double left =
        position ? *position : (tabs_.empty() ? setup_.margins.left : tabs_.back().Right());
    tabs_.push_back({left, align, width, margin, boxLines, shading});
}

}  // namespace qv
