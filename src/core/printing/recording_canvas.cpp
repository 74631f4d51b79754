/*
 * Keeps each text and line the report canvas draws, tagged with its page, and rebuilds printed
 * lines from the texts for layout checks.
 */
#include "core/printing/recording_canvas.h"

#include <cmath>

namespace qv {

RecordingCanvas::RecordingCanvas(const PageSetup& setup, double paperWidth, double paperHeight)
    : ReportCanvas(setup, paperWidth, paperHeight) {}

void RecordingCanvas::DrawText(double x, double y, std::string_view text, TextAlign align) {
    // The current font is stored with each text, so a check can see the size or boldness a piece
    // was printed in.
    texts_.push_back({PageNumber(), x, y, std::string(text), align, Font()});
}

void RecordingCanvas::DrawLineSegment(double x1, double y1, double x2, double y2) {
    lines_.push_back({PageNumber(), x1, y1, x2, y2});
}

// Joins consecutive texts on the same page whose baselines differ by under 1e-9 inch. Texts on one
// baseline separated by a text on another line start separate lines.
std::vector<std::string> RecordingCanvas::TextLines() const {
    std::vector<std::string> lines;
    const RecordedText* previous = nullptr;
    for (const auto& text : texts_) {
        if (previous != nullptr && previous->page == text.page &&
            std::abs(previous->y - text.y) < 1e-9) {
            lines.back() += " " + text.text;
        } else {
            lines.push_back(text.text);
        }
        previous = &text;
    }
    return lines;
}

// Searches in print order and returns a pointer into texts_, which any later text drawn can
// invalidate.
const RecordedText* RecordingCanvas::Find(std::string_view text) const {
    for (const auto& recorded : texts_) {
        if (recorded.text == text) {
            return &recorded;
        }
    }
    return nullptr;
}

}  // namespace qv
