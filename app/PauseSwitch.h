#pragma once
// Turns the pause of a game played in the window on and off: the pause key, and, when the
// player wants it, the window being minimised or the program losing the focus to another
// program (its own dialogs do not pause). It shows the pause sign and lets go of the keys
// held when the pause begins or ends, so nothing typed meanwhile acts in the game. The
// program entry owns it.

#include <QObject>
#include <QPointer>

#include <functional>

class MainWindow;
class PauseBanner;
class PauseControl;

class PauseSwitch : public QObject
{
    Q_OBJECT

public:
    PauseSwitch(MainWindow& window, PauseControl& pause);
    ~PauseSwitch() override;

    void toggle();
    void setPaused(bool paused);
    bool isPaused() const;
    bool isBannerShown() const;

    // Runs whenever the pause begins or ends: the key source lets go of its keys.
    std::function<void()> releaseKeys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void becameInactive();
    void showBanner(bool shown);

    MainWindow& window_;
    PauseControl& pause_;
    // The window's child; it goes with the switch unless the window went first.
    // Made at the first pause: its style sheet costs the start of the window time.
    QPointer<PauseBanner> banner_;
};
