#include "display/PanelButton.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

QString shownCaption(const QString& caption)
{
    // Kept on purpose, spelling included: the button has room for 49 characters only.
    return caption.size() <= PanelButton::kMaxCaptionLength ? caption
                                                            : QStringLiteral("caption to long");
}

} // namespace

PanelButton::PanelButton(const QString& caption, int command, int x, int y, int width, int height,
                         QWidget* parent)
    : QPushButton(shownCaption(caption), parent)
    , command_(command)
    , position_(x, y)
    , size_(width, height)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setGeometry(x, y, width, height);
}

void PanelButton::place(QPoint origin, int scale)
{
    const bool rescaled = scale != scale_;
    scale_ = scale;
    setGeometry(QRect(origin + position_ * scale, size_ * scale));
    if (rescaled) {
        fitCaption();
    }
}

void PanelButton::fitCaption()
{
    constexpr int kMargin = 8;
    constexpr qreal kSmallestPoints = 6.0;
    constexpr qreal kStep = 0.5;
    QFont shown = QApplication::font(this);
    if (shown.pointSizeF() <= 0) {
        return; // a font sized in pixels is left as the desktop gives it
    }
    // The caption gets the largest size, in half points down from the desktop's, that fits
    // the button, else the smallest size tried. Each size measured costs a font of its own,
    // so the search starts where the width at the full size says, and walks from there.
    const qreal largest = shown.pointSizeF() * scale_;
    const int room = width() - kMargin * scale_;
    const auto last = static_cast<int>(std::ceil((largest - kSmallestPoints * scale_) / kStep));
    const auto points = [largest](int step) { return largest - step * kStep; };
    const auto widthAt = [&](int step) {
        shown.setPointSizeF(points(step));
        return QFontMetrics(shown).boundingRect(QRect(), 0, text()).width();
    };
    const auto fits = [&](int step) { return step >= last || widthAt(step) <= room; };
    int step = 0;
    if (last > 0) {
        const int full = widthAt(0);
        if (full > room) {
            const qreal guess = full > 0 ? largest * room / full : largest;
            step = std::clamp(static_cast<int>(std::ceil((largest - guess) / kStep)), 1, last);
            if (fits(step)) {
                while (step > 1 && fits(step - 1)) {
                    --step;
                }
            } else {
                while (!fits(++step)) {
                }
            }
        }
    }
    shown.setPointSizeF(points(step));
    setFont(shown);
}
