/*
 * Picks the desktop program's own keys out of the application's events before the widgets get
 * them. The filter sits on the application, so it sees the events of each widget and must itself
 * leave alone those outside the game's window. actionOf turns a key and its modifiers into an
 * action, and eventFilter passes that to onAction and swallows the event.
 */
#include "app/DesktopKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

DesktopKeys::DesktopKeys(QWidget* window)
    : window_(window)
{
    qApp->installEventFilter(this);
}

DesktopKeys::~DesktopKeys()
{
    // qApp is null once the application object is gone, and there is no filter left to remove.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

std::optional<DesktopAction> DesktopKeys::actionOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad's keys count like the others; Shift is what makes "+" on many layouts.
    const Qt::KeyboardModifiers held =
        modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier);
    // Control must be the only modifier left: Ctrl+Shift+Up is VolumeUp, but Ctrl+Alt+Up gives
    // nothing.
    if (held == Qt::ControlModifier) {
        switch (qtKey) {
        case Qt::Key_Up:
            return DesktopAction::VolumeUp;
        case Qt::Key_Down:
            return DesktopAction::VolumeDown;
        default:
            return std::nullopt;
        }
    }
    if (held != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (qtKey) {
    case Qt::Key_P:
    case Qt::Key_Pause:
        return DesktopAction::TogglePause;
    case Qt::Key_Minus:
        return DesktopAction::VolumeDown;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // "+" without Shift on many layouts
        return DesktopAction::VolumeUp;
    case Qt::Key_M:
        return DesktopAction::ToggleMute;
    case Qt::Key_F12:
        return DesktopAction::Screenshot;
    default:
        return std::nullopt;
    }
}

bool DesktopKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // A dialog is its own window(), so keys typed there pass through. window_ turns null when the
    // window is destroyed.
    if (window_ == nullptr || widget == nullptr || widget->window() != window_) {
        return QObject::eventFilter(watched, event);
    }
    // The cast is valid only because other event types have already returned above.
    const auto& key = *static_cast<QKeyEvent*>(event);
    const std::optional<DesktopAction> action = actionOf(key.key(), key.modifiers());
    if (!action) {
        return QObject::eventFilter(watched, event);
    }
    // A held volume key repeats; the others act once. Releases are only kept from the game.
    const bool repeats = *action == DesktopAction::VolumeDown || *action == DesktopAction::VolumeUp;
    if (event->type() == QEvent::KeyPress && (repeats || !key.isAutoRepeat()) && onAction) {
        onAction(*action);
    }
    return true;
}
