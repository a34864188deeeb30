#include "display/PauseBanner.h"

#include "display/FrameBuffer.h"
#include "display/MainWindow.h"

#include <QEvent>

PauseBanner::PauseBanner(MainWindow& window)
    : QLabel(QStringLiteral("Paus / Paused"), window.clientArea())
    , window_(window)
{
    setAlignment(Qt::AlignCenter);
    // White on black, whatever the desktop's colours, like the game's own cards.
    setStyleSheet(QStringLiteral("QLabel { background: black; color: white; "
                                 "border: 1px solid white; padding: 4px 10px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    window.clientArea()->installEventFilter(this);
    hide();
}

void PauseBanner::setShown(bool shown)
{
    if (shown) {
        adjustSize();
        place();
        raise();
    }
    setVisible(shown);
}

bool PauseBanner::eventFilter(QObject* watched, QEvent* event)
{
    // The window lays the playfield out in its own resize handling, which runs after this.
    if (event->type() == QEvent::Resize && isVisible()) {
        QMetaObject::invokeMethod(this, &PauseBanner::place, Qt::QueuedConnection);
    }
    return QLabel::eventFilter(watched, event);
}

void PauseBanner::place()
{
    const QRect field(window_.layoutOrigin(), QSize(FrameBuffer::kWidth, FrameBuffer::kHeight));
    move(field.center() - rect().center());
}
