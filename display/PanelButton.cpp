#include "display/PanelButton.h"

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
    : QPushButton(shownCaption(caption), parent), command_(command), position_(x, y)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setGeometry(x, y, width, height);
}

void PanelButton::setSize(int width, int height)
{
    resize(width, height);
}

void PanelButton::moveTo(int originX, int originY)
{
    move(originX + position_.x(), originY + position_.y());
}
