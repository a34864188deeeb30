#include "display/FramePresenter.h"

#include "display/FrameBuffer.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

void FramePresenter::setScale(int scale, qreal devicePixelRatio)
{
    scale = std::max(scale, 1);
    devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int deviceScale = std::max(1, static_cast<int>(std::lround(scale * devicePixelRatio)));
    if (scale == scale_ && deviceScale == deviceScale_ && devicePixelRatio == ratio_) {
        return;
    }
    scale_ = scale;
    deviceScale_ = deviceScale;
    ratio_ = devicePixelRatio;
    image_ = QImage();
    imageCurrent_ = false;
    converted_ = false;
}

void FramePresenter::setPalette(const Palette& palette)
{
    colours_ = colourTable(palette);
    hasColours_ = true;
}

bool FramePresenter::convert(const FrameBuffer& frame)
{
    if (!hasColours_ || frame.pixels == nullptr || frame.width != FrameBuffer::kWidth ||
        frame.height != FrameBuffer::kHeight) {
        return false;
    }
    if (deviceScale_ == 0) {
        setScale(scale_, ratio_);
    }
    // A copy of the frame as it is now: the game may draw the next one before a late paint
    // (an expose, a dialog's) shows this one.
    indices_.assign(frame.pixels, frame.pixels + FrameBuffer::kWidth * FrameBuffer::kHeight);
    shownColours_ = colours_;
    imageCurrent_ = false;
    converted_ = true;
    return true;
}

QSize FramePresenter::size() const
{
    return {FrameBuffer::kWidth * scale_, FrameBuffer::kHeight * scale_};
}

const QImage& FramePresenter::image() const
{
    if (!converted_) {
        return image_;
    }
    if (image_.isNull()) {
        image_ = QImage(FrameBuffer::kWidth * deviceScale_, FrameBuffer::kHeight * deviceScale_,
                        QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio_);
        imageCurrent_ = false;
    }
    if (!imageCurrent_) {
        // The image's rows are 32-bit aligned, so a row is a whole number of colours.
        scaleFrame(indices_.data(), FrameBuffer::kWidth, FrameBuffer::kHeight, shownColours_,
                   deviceScale_, reinterpret_cast<std::uint32_t*>(image_.bits()),
                   image_.bytesPerLine() / 4);
        imageCurrent_ = true;
    }
    return image_;
}

void FramePresenter::paint(QPainter& painter, QPoint origin, const QRegion& region) const
{
    if (!converted_) {
        return;
    }
    const QRegion shown = region & QRect(origin, size());
    if (shown.isEmpty() || paintDirectly(painter, origin, shown)) {
        return;
    }
    const QImage& whole = image();
    for (const QRect& part : shown) {
        // Source in device pixels: the image is drawn one to one, without any scaling.
        const QRect source((part.x() - origin.x()) * deviceScale_ / scale_,
                           (part.y() - origin.y()) * deviceScale_ / scale_,
                           part.width() * deviceScale_ / scale_,
                           part.height() * deviceScale_ / scale_);
        painter.drawImage(part.topLeft(), whole, source);
    }
}

// Where the painter draws on a 32-bit image (the window's backing store) with nothing but a
// whole-pixel offset and the playfield's own device scale, the colours are written into it:
// one pass instead of converting into an image of our own and copying that.
bool FramePresenter::paintDirectly(QPainter& painter, QPoint origin, const QRegion& shown) const
{
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster ||
        engine->paintDevice() == nullptr || engine->paintDevice()->devType() != QInternal::Image) {
        return false;
    }
    auto* target = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QTransform transform = painter.deviceTransform();
    const qreal step = static_cast<qreal>(deviceScale_) / scale_;
    if (transform.type() > QTransform::TxScale || transform.m11() != step ||
        transform.m22() != step || transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy()) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0) {
        return false;
    }
    const QPoint corner = transform.map(origin);
    const QRect bounds = target->rect();
    for (const QRect& part : shown) {
        const QRect device =
            QRect(transform.map(part.topLeft()), part.size() * deviceScale_ / scale_) & bounds;
        if (device.isEmpty()) {
            continue;
        }
        // The paint engine draws into this buffer as it stands, shared or not, without
        // detaching it again; so does this. Rows of a 32-bit image are whole colours apart.
        auto* out = reinterpret_cast<std::uint32_t*>(
                        const_cast<uchar*>(target->constScanLine(device.y()))) +
                    device.x();
        scaleFrameArea(
            indices_.data(), FrameBuffer::kWidth, shownColours_, deviceScale_,
            {device.x() - corner.x(), device.y() - corner.y(), device.width(), device.height()},
            out, target->bytesPerLine() / 4);
    }
    return true;
}
