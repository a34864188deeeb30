#include "display/WindowStall.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

// How often a wait looks again whether a move has ended.
constexpr int kPollMs = 20;

} // namespace

WindowStall::WindowStall(QWidget& window)
    : window_(window)
{
    window_.installEventFilter(this);
}

bool WindowStall::stalled() const
{
    if (QApplication::activePopupWidget() != nullptr) {
        return true;
    }
    return sinceMove_.isValid() && sinceMove_.elapsed() < kMoveQuietMs;
}

void WindowStall::waitWhileStalled(const std::function<bool()>& stop)
{
    while (stalled() && !(stop && stop())) {
        QEventLoop wait;
        QTimer::singleShot(kPollMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

bool WindowStall::eventFilter(QObject* watched, QEvent* event)
{
    // The game never moves its own window once shown: a move is the user dragging it.
    if (watched == &window_ && event->type() == QEvent::Move && window_.isVisible()) {
        sinceMove_.start();
    }
    return false;
}
