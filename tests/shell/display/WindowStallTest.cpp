/*
 * Checks the object that holds the game while a menu is open or the window is being moved.
 * waitWhileStalled() has to keep the event loop running, since the timers that end the waits here
 * fire inside it.
 */
#include "display/WindowStall.h"

#include "display/MainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

TEST(WindowStall, HoldsWhileTheMenuIsOpen)
{
    MainWindow window;
    window.show();
    WindowStall stall(window);
    EXPECT_FALSE(stall.stalled());
    QMenu* games = window.menuBar()->actions().value(0)->menu();
    ASSERT_NE(games, nullptr);
    games->popup(window.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(stall.stalled());

    QTimer::singleShot(200, games, &QMenu::close);
    QElapsedTimer waited;
    waited.start();
    stall.waitWhileStalled({});
    // Less than the 200 ms of the timer, to allow for an early one.
    EXPECT_GE(waited.elapsed(), 150);
    EXPECT_FALSE(games->isVisible());
    EXPECT_FALSE(stall.stalled());
}

TEST(WindowStall, HoldsWhileTheWindowMovesAndAWhileAfter)
{
    MainWindow window;
    window.show();
    WindowStall stall(window);
    QApplication::processEvents();
    QElapsedTimer settle;
    settle.start();
    // Showing a window can itself count as a move, so that stall is waited out before the real
    // move is made.
    stall.waitWhileStalled({}); // the window system's placement of a new window
    window.move(window.pos() + QPoint(30, 20));
    QApplication::processEvents();
    EXPECT_TRUE(stall.stalled());
    QElapsedTimer waited;
    waited.start();
    stall.waitWhileStalled({});
    EXPECT_GE(waited.elapsed(), WindowStall::kMoveQuietMs - 30);
    EXPECT_FALSE(stall.stalled());
}

TEST(WindowStall, EndsTheWaitWhenToldTo)
{
    MainWindow window;
    window.show();
    WindowStall stall(window);
    QMenu* games = window.menuBar()->actions().value(0)->menu();
    games->popup(window.mapToGlobal(QPoint(0, 0)));
    bool closed = false;
    QTimer::singleShot(50, &window, [&closed] { closed = true; });
    // The callback ends the wait while the menu is still open, so the stall itself goes on
    // afterwards.
    stall.waitWhileStalled([&closed] { return closed; });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(stall.stalled());
    games->close();
}

} // namespace
