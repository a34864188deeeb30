/*
 * Turns certain key presses in the main window into changes of scale or full screen. The event
 * filter narrows the application's events down to key presses for widgets of that window, asks
 * actionFor what they mean and carries the action out. Returning true ends delivery there; other
 * events pass on.
 */
#include "display/WindowModeKeys.h"

#include "display/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>

WindowModeKeys::WindowModeKeys(MainWindow& window)
    : QObject(&window)
    , window_(window)
{
    // Key presses go to the widget with the focus, so a filter on the window alone would miss
    // those sent to its children.
    qApp->installEventFilter(this);
}

WindowModeKeys::~WindowModeKeys()
{
    // The application object may already be gone when the window is destroyed.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

WindowModeKeys::Action WindowModeKeys::actionFor(int qtKey, Qt::KeyboardModifiers modifiers,
                                                 bool fullScreen)
{
    // The keypad's keys count as the main keys; Shift is needed for "+" on many layouts.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The held modifiers are compared as a whole, so Ctrl+Alt+plus matches nothing.
    if (held == Qt::ControlModifier) {
        switch (qtKey) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return Action::ScaleUp;
        case Qt::Key_Minus:
            return Action::ScaleDown;
        default:
            return Action::None;
        }
    }
    if (held == Qt::AltModifier && (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)) {
        return Action::ToggleFullScreen;
    }
    if (held == Qt::KeyboardModifiers() && qtKey == Qt::Key_F11) {
        return Action::ToggleFullScreen;
    }
    if (held == Qt::KeyboardModifiers() && qtKey == Qt::Key_Escape && fullScreen) {
        return Action::LeaveFullScreen;
    }
    return Action::None;
}

bool WindowModeKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs are windows of their own and keep their keys, even when the main window is their
    // parent.
    if (widget == nullptr || widget->window() != &window_) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    const Action action = actionFor(key.key(), key.modifiers(), window_.isFullScreen());
    // Repeats are swallowed too, or a held key would reach the game after its first press.
    if (key.isAutoRepeat() && action != Action::None) {
        return true; // a held key steps once
    }
    switch (action) {
    case Action::ScaleUp:
        window_.setScale(window_.scale() + 1);
        return true;
    case Action::ScaleDown:
        window_.setScale(window_.scale() - 1);
        return true;
    case Action::ToggleFullScreen:
        window_.toggleFullScreen();
        return true;
    case Action::LeaveFullScreen:
        window_.showNormal();
        return true;
    case Action::None:
        break;
    }
    return QObject::eventFilter(watched, event);
}
