#pragma once
// The playfield as the window shows it: the frame buffer's pixels through a 256-colour table
// at the window's whole-number scale in device pixels, so Qt never converts, scales or
// smooths a picture of its own. A paint converts the part it repaints straight into the
// window's own picture; where the painter draws on anything else (a grab, a printer), a
// 32-bit image of the whole playfield is converted and drawn one to one. The main window
// owns it; the table is rebuilt only when the palette changes.

#include "display/FrameScaler.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

class FrameBuffer;
class QPainter;
class QRegion;

class FramePresenter
{
public:
    // The scale in window pixels and the screen's device pixels per window pixel; a change
    // empties the playfield until the next conversion.
    void setScale(int scale, qreal devicePixelRatio);
    int scale() const { return scale_; }
    int deviceScale() const { return deviceScale_; }
    qreal devicePixelRatio() const { return ratio_; }

    void setPalette(const Palette& palette);
    // Takes the frame buffer's pixels and the palette's colours as the frame to show; false
    // while there is no frame or no palette yet.
    bool convert(const FrameBuffer& frame);

    bool hasFrame() const { return converted_; }
    // The playfield's size in window pixels.
    QSize size() const;
    // Draws the part of the playfield that lies in region (window pixels), its corner at
    // origin.
    void paint(QPainter& painter, QPoint origin, const QRegion& region) const;
    // The whole playfield as a 32-bit image in device pixels.
    const QImage& image() const;

private:
    bool paintDirectly(QPainter& painter, QPoint origin, const QRegion& region) const;

    std::vector<std::uint8_t> indices_;
    ColourTable colours_{};
    ColourTable shownColours_{};
    mutable QImage image_;
    mutable bool imageCurrent_ = false;
    int scale_ = 1;
    int deviceScale_ = 0;
    qreal ratio_ = 1.0;
    bool hasColours_ = false;
    bool converted_ = false;
};
