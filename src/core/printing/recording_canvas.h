#pragma once

#include <string>
#include <vector>

#include "core/printing/report_canvas.h"

namespace qv {

struct RecordedText {
    int page = 1;
    double x = 0;  // anchor: left edge, centre or right edge by align
    double y = 0;
    std::string text;
    TextAlign align = TextAlign::Left;
    ReportFont font;
};

struct RecordedLine {
    int page = 1;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// A canvas that keeps what was drawn, so the layout of a report can be
// checked without a printer. Paper is US Letter unless told otherwise.
class RecordingCanvas : public ReportCanvas {
  public:
    explicit RecordingCanvas(const PageSetup& setup = StandardPageSetup(), double paperWidth = 8.5,
                             double paperHeight = 11);

    const std::vector<RecordedText>& Texts() const { return texts_; }
    const std::vector<RecordedLine>& Lines() const { return lines_; }
    int Pages() const { return PageNumber(); }

    // The printed lines in order: the texts of one page and baseline joined
    // by single blanks, in the order they were printed.
    std::vector<std::string> TextLines() const;
    // The first text printed with exactly this content, or nullptr.
    const RecordedText* Find(std::string_view text) const;

  protected:
    void DrawText(double x, double y, std::string_view text, TextAlign align) override;
    void DrawLineSegment(double x1, double y1, double x2, double y2) override;
    void FillRectangle(double, double, double, double, int) override {}
    void StartPage() override {}
    void FontChanged(const ReportFont&) override {}

  private:
    std::vector<RecordedText> texts_;
    std::vector<RecordedLine> lines_;
};

}  // namespace qv
