#pragma once
// Stands the main loop still while the window's menu is open or the window is being moved.
// The game's loop once ran inside the system's handling of both, so the game stood still
// and caught the time up afterwards without drawing; Qt's menus and moves do not block, so
// the loop waits here instead, and the game's clock runs on meanwhile.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QWidget;

class WindowStall : public QObject
{
public:
    // A move counts as going on until the window has kept still this long: the window
    // system tells of each step of a move, but not of its end.
    static constexpr int kMoveQuietMs = 150;

    explicit WindowStall(QWidget& window);

    // A pop-up menu is open, or the window moved within the last kMoveQuietMs.
    bool stalled() const;
    // Handles events, waiting for them, for as long as stalled() holds and stop() does not.
    void waitWhileStalled(const std::function<bool()>& stop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QElapsedTimer sinceMove_;
};
