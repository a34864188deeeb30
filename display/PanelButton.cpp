#include "display/PanelButton.h"

#include <QApplication>
#include <QFontMetrics>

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
    fitCaption();
}

void PanelButton::setSize(int width, int height)
{
    size_ = QSize(width, height);
    resize(size_ * scale_);
    fitCaption();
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
    QFont shown = QApplication::font(this);
    if (shown.pointSizeF() <= 0) {
        return; // a font sized in pixels is left as the desktop gives it
    }
    shown.setPointSizeF(shown.pointSizeF() * scale_);
    while (shown.pointSizeF() > kSmallestPoints * scale_ &&
           QFontMetrics(shown).boundingRect(QRect(), 0, text()).width() >
               width() - kMargin * scale_) {
        shown.setPointSizeF(shown.pointSizeF() - 0.5);
    }
    setFont(shown);
}

void PanelButton::moveTo(int originX, int originY)
{
    move(originX + position_.x(), originY + position_.y());
}
