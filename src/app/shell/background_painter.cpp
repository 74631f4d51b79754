#include "app/shell/background_painter.h"

#include <QPainter>
#include <QRect>
#include <algorithm>

namespace qv {

ShadeSettings ShadeSettingsForDepth(int depth) {
    ShadeSettings shades;
    shades.paletteDevice = depth <= 8;
    shades.shadeCount = shades.paletteDevice ? 128 : 256;
    shades.shadeStep = std::max(1, 256 / shades.shadeCount);
    return shades;
}

std::vector<ShadeBand> BackgroundBands(int height, const ShadeSettings& shades) {
    std::vector<ShadeBand> bands;
    if (height <= 0) {
        return bands;
    }
    const int firstBlue = 255 - (shades.shadeCount - 1) * shades.shadeStep;
    int shadeBlue = firstBlue;
    int bandBottom = 0;
    int previous = 0;
    for (int y = 0; y <= height; ++y) {
        int shade = shades.shadeCount * (height - y) / height;
        if (shade == shades.shadeCount) {
            --shade;
        }
        if (shade != previous || y == height) {
            // A palette display takes the colour of the shade's palette
            // entry; the others count the blue up band by band. The counter
            // passes 255 on the last band, which stays full blue.
            const int blue =
                shades.paletteDevice ? firstBlue + shade * shades.shadeStep : shadeBlue;
            if (y > bandBottom) {
                bands.push_back({bandBottom, y, QColor(0, 0, std::clamp(blue, 0, 255))});
            }
            bandBottom = y;
            shadeBlue += shades.shadeStep;
            previous = shade;
        }
    }
    return bands;
}

void PaintBackground(QPainter& painter, const QRect& client, const ShadeSettings& shades) {
    for (const ShadeBand& band : BackgroundBands(client.height(), shades)) {
        painter.fillRect(client.left(), client.top() + band.top, client.width(),
                         band.bottom - band.top, band.colour);
    }
}

}  // namespace qv
