/*
 * Collects key events through an application-wide filter and answers the game's polls from three
 * flags per key. A press sets held and tapped, a release clears held, and a poll reads both but
 * uses up the tap. Losing the focus clears all three.
 */
#include "app/QtKeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

QtKeyState::QtKeyState(QWidget* window)
    : window_(window)
{
    qApp->installEventFilter(this);
}

QtKeyState::~QtKeyState()
{
    // The application may already be gone when the key source is destroyed.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

int QtKeyState::keyIndex(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return static_cast<int>(Key::Up);
    case Qt::Key_Down:
        return static_cast<int>(Key::Down);
    case Qt::Key_Left:
        return static_cast<int>(Key::Left);
    case Qt::Key_Right:
        return static_cast<int>(Key::Right);
    case Qt::Key_Space:
        return static_cast<int>(Key::Space);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return static_cast<int>(Key::Return);
    case Qt::Key_F1:
        return static_cast<int>(Key::F1);
    default:
        return -1;
    }
}

bool QtKeyState::isHeld(Key key)
{
    const auto i = static_cast<std::size_t>(key);
    const bool held = held_[i] || tapped_[i];
    // The first poll uses up the tap: press and release between two polls give true once, then
    // false.
    tapped_[i] = false;
    return held;
}

void QtKeyState::releaseAll()
{
    held_.fill(false);
    tapped_.fill(false);
    stale_.fill(false);
}

bool QtKeyState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (window_ != nullptr && widget != nullptr && widget->window() == window_) {
            keyEvent(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
        }
        break;
    }
    // Once the focus is gone, a key's release may go elsewhere, and the key would stay held.
    case QEvent::WindowDeactivate:
        if (watched == window_) {
            releaseAll();
        }
        break;
    case QEvent::ApplicationDeactivate:
        releaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void QtKeyState::keyEvent(const QKeyEvent& event, bool pressed)
{
    const int index = keyIndex(event.key());
    if (index < 0) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    if (event.isAutoRepeat()) {
        // A key that repeats without having gone down here was held before the window had
        // the keyboard, like a Return still held from starting the game.
        if (!held_[i]) {
            stale_[i] = true;
        }
        return;
    }
    // Alt+Enter toggles full screen; Return held with Alt is not the start key.
    if (pressed && i == static_cast<std::size_t>(Key::Return) &&
        event.modifiers().testFlag(Qt::AltModifier)) {
        return;
    }
    if (pressed) {
        // A stale key takes no press until a real release has cleared the mark below.
        if (!stale_[i]) {
            held_[i] = true;
            tapped_[i] = true;
        }
    } else {
        // The tap stays set, or a press and release between two polls would be lost.
        held_[i] = false;
        stale_[i] = false;
    }
}
