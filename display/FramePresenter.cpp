#include "display/FramePresenter.h"

#include "display/FrameBuffer.h"

#include <QPainter>
#include <QRect>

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
    image_ = QImage(FrameBuffer::kWidth * deviceScale, FrameBuffer::kHeight * deviceScale,
                    QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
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
    // The image's rows are 32-bit aligned, so a row is a whole number of colours.
    scaleFrame(frame.pixels, frame.width, frame.height, colours_, deviceScale_,
               reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine() / 4);
    converted_ = true;
    return true;
}

QSize FramePresenter::size() const
{
    return {FrameBuffer::kWidth * scale_, FrameBuffer::kHeight * scale_};
}

void FramePresenter::paint(QPainter& painter, QPoint origin, const QRect& clip) const
{
    if (!converted_) {
        return;
    }
    const QRect shown = clip & QRect(origin, size());
    if (shown.isEmpty()) {
        return;
    }
    // Source in device pixels: the image is drawn one to one, without any scaling.
    const QRect source((shown.x() - origin.x()) * deviceScale_ / scale_,
                       (shown.y() - origin.y()) * deviceScale_ / scale_,
                       shown.width() * deviceScale_ / scale_,
                       shown.height() * deviceScale_ / scale_);
    painter.drawImage(shown.topLeft(), image_, source);
}
