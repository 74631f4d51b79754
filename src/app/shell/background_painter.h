#pragma once

#include <QColor>
#include <vector>

class QPainter;
class QRect;

namespace qv {

// The main window's blue background: horizontal bands of blue, one per shade.
struct ShadeBand {
    int top = 0;
    int bottom = 0;  // exclusive
    QColor colour;
};

struct ShadeSettings {
    int shadeCount = 256;  // 128 on palette displays
    int shadeStep = 1;     // 256 div shadeCount, at least 1
    bool paletteDevice = false;
};

// 128 shades on a display of 8 bits or fewer (a palette display), 256 on the
// others.
ShadeSettings ShadeSettingsForDepth(int depth);

// The bands for a client area `height` pixels high. A palette display shows
// the brightest blue at the top; the others run from black-blue at the top to
// full blue at the bottom.
std::vector<ShadeBand> BackgroundBands(int height, const ShadeSettings& shades);

void PaintBackground(QPainter& painter, const QRect& client, const ShadeSettings& shades);

}  // namespace qv
