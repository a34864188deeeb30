#pragma once
// The keys that change how the window shows the game, not the game itself: Ctrl+plus and
// Ctrl+minus step the scale, F11 and Alt+Enter toggle full screen, Escape leaves it. They
// act wherever the keyboard is in the main window and never reach the game. The main window
// owns this filter.

#include <QObject>

class MainWindow;

class WindowModeKeys : public QObject
{
    Q_OBJECT

public:
    enum class Action
    {
        None,
        ScaleUp,
        ScaleDown,
        ToggleFullScreen,
        LeaveFullScreen
    };

    explicit WindowModeKeys(MainWindow& window);
    ~WindowModeKeys() override;

    // What a key press does; Escape acts only in full screen, so that it stays free otherwise.
    static Action actionFor(int qtKey, Qt::KeyboardModifiers modifiers, bool fullScreen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& window_;
};
