#pragma once
// The playfield as the window shows it: one 32-bit image at the window's whole-number scale
// in device pixels, converted from the frame buffer through a 256-colour table and drawn one
// to one, so Qt never converts, scales or smooths a picture of its own. The main window
// owns it; the table is rebuilt only when the palette changes.

#include "display/FrameScaler.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class FrameBuffer;
class QPainter;
class QRect;

class FramePresenter
{
public:
    // The scale in window pixels and the screen's device pixels per window pixel; a change
    // empties the image until the next conversion.
    void setScale(int scale, qreal devicePixelRatio);
    int scale() const { return scale_; }
    int deviceScale() const { return deviceScale_; }
    qreal devicePixelRatio() const { return ratio_; }

    void setPalette(const Palette& palette);
    // Converts the whole frame buffer into the image; false while there is no frame or no
    // palette yet.
    bool convert(const FrameBuffer& frame);

    bool hasFrame() const { return converted_; }
    // The playfield's size in window pixels.
    QSize size() const;
    // Draws the part of the image that lies in clip (window pixels), its corner at origin.
    void paint(QPainter& painter, QPoint origin, const QRect& clip) const;
    const QImage& image() const { return image_; }

private:
    QImage image_;
    ColourTable colours_{};
    int scale_ = 1;
    int deviceScale_ = 0;
    qreal ratio_ = 1.0;
    bool hasColours_ = false;
    bool converted_ = false;
};
