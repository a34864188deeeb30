#pragma once
// The key source of the desktop program: the seven game keys as the window's key events
// left them. A key tapped and released between two polls still counts as held at the next
// poll; every key is let go when the window loses the focus. The program entry owns it.

#include "devices/KeySource.h"

#include <QObject>
#include <QPointer>

#include <array>

class QKeyEvent;
class QWidget;

class QtKeyState : public QObject, public KeySource
{
    Q_OBJECT

public:
    // Watches the application's key events that reach the given window; keys typed into a
    // dialog or a menu do not reach the game.
    explicit QtKeyState(QWidget* window);
    ~QtKeyState() override;

    bool isHeld(Key key) override;
    void releaseAll();

    // The game key of a Qt key code, or -1.
    static int keyIndex(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyEvent(const QKeyEvent& event, bool pressed);

    QPointer<QWidget> window_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> tapped_{};
    // A key that was already down when the window got the keyboard: its repeats are not a
    // press, and it counts only once it has been released and pressed again.
    std::array<bool, kKeyCount> stale_{};
};
