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
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setGeometry(x, y, width, height);
    fitCaption();
}

void PanelButton::setSize(int width, int height)
{
    resize(width, height);
    fitCaption();
}

void PanelButton::fitCaption()
{
    constexpr int kMargin = 8;
    constexpr qreal kSmallestPoints = 6.0;
    QFont shown = QApplication::font(this);
    if (shown.pointSizeF() <= 0) {
        return; // a font sized in pixels is left as the desktop gives it
    }
    while (shown.pointSizeF() > kSmallestPoints &&
           QFontMetrics(shown).boundingRect(QRect(), 0, text()).width() > width() - kMargin) {
        shown.setPointSizeF(shown.pointSizeF() - 0.5);
    }
    setFont(shown);
}

void PanelButton::moveTo(int originX, int originY)
{
    move(originX + position_.x(), originY + position_.y());
}
