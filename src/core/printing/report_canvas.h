#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/printing/page_setup.h"

namespace qv {

enum class TextAlign { Left, Center, Right };

struct ReportFont {
    std::string name = "Courier New";
    int size = 10;
    bool bold = false;
    bool underline = false;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

// A column that a tab character in PrintTabbed moves to.
struct TabStop {
    double position = 0;  // left edge, inches from the paper's left edge
    TextAlign align = TextAlign::Left;
    double width = 0;
    int margin = 0;  // space kept between text and the cell's edges, 1/100 inch
    bool boxLines = false;
    int shading = 0;  // percent grey behind the cell, 0 for none

    double Right() const { return position + width; }
    // Where text of this cell is anchored (its left edge, centre or right edge).
    double Anchor() const;
};

// The surface every report draws on, in inches from the paper's top-left
// corner. The layout (fonts, print position, lines, tab stops, pages) lives
// here; a subclass only puts text and lines on its medium.
//
// The print position y is the baseline of the current line. Each page starts
// one line below the top margin at the left margin; NewLine moves down one
// line height (1 / lines per inch) and back to the left margin.
class ReportCanvas {
  public:
    ReportCanvas(const PageSetup& setup, double paperWidth, double paperHeight);
    virtual ~ReportCanvas() = default;
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    const PageSetup& Setup() const { return setup_; }
    double PaperWidth() const { return paperWidth_; }
    double PaperHeight() const { return paperHeight_; }

    void SetFont(std::string_view name, int size);
    void SetBold(bool bold);
    void SetUnderline(bool underline);
    const ReportFont& Font() const { return font_; }

    double YPos() const { return y_; }
    void SetYPos(double y) { y_ = y; }
    double LineHeight() const;
    int PageNumber() const { return page_; }

    void PrintLeft(std::string_view text, double x);
    void PrintCenter(std::string_view text, double x);
    void PrintRight(std::string_view text, double x);
    // Text before the first '\t' prints at the current x; each '\t' moves to
    // the next tab stop of the line, whose text it aligns in that column.
    // Text beyond the last stop continues where the last column ended.
    void PrintTabbed(std::string_view text);
    void PrintTabbedLn(std::string_view text);

    void NewLine();
    void NewPage();
    // Whole lines that still fit above the bottom margin.
    int LinesLeft() const;
    void DrawLine(double x1, double y1, double x2, double y2);

    void ClearTabs();
    // position empty: directly after the previous stop (or at the left
    // margin for the first one).
    void SetTab(std::optional<double> position, TextAlign align, double width, int margin,
                bool boxLines = false, int shading = 0);
    const std::vector<TabStop>& Tabs() const { return tabs_; }

  protected:
    // x is the text's left edge, centre or right edge as align says; y its
    // baseline.
    virtual void DrawText(double x, double y, std::string_view text, TextAlign align) = 0;
    virtual void DrawLineSegment(double x1, double y1, double x2, double y2) = 0;
    virtual void FillRectangle(double x, double y, double width, double height,
                               int percentGrey) = 0;
    // Called when a page after the first begins.
    virtual void StartPage() = 0;
    virtual void FontChanged(const ReportFont& font) = 0;

  private:
    void StartOfLine();
    void PrintInCell(const TabStop& cell, std::string_view text);

    PageSetup setup_;
    double paperWidth_;
    double paperHeight_;
    ReportFont font_;
    std::vector<TabStop> tabs_;
    std::size_t nextTab_ = 0;
    double x_ = 0;
    double y_ = 0;
    int page_ = 1;
};

}  // namespace qv
