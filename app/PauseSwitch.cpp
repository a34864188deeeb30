/*
 * Routes every pause request to PauseControl and lets its changed callback drive the visible side,
 * so the banner follows the control's state whoever changed it. Requests that change nothing end
 * in PauseControl without a callback, so minimising and then losing the focus pauses once.
 */
#include "app/PauseSwitch.h"

#include "app/PauseControl.h"
#include "display/MainWindow.h"
#include "display/PauseBanner.h"

#include <QEvent>
#include <QGuiApplication>

PauseSwitch::PauseSwitch(MainWindow& window, PauseControl& pause)
    : window_(window)
    , pause_(pause)
{
    window.installEventFilter(this);
    // The whole program going to the background, not the game window giving way to one of
    // its own dialogs: a dialog keeps the original's rule of playing on.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    becameInactive();
                }
            });
    pause_.changed = [this](bool paused) {
        showBanner(paused);
        if (releaseKeys) {
            releaseKeys();
        }
    };
    // The callback reports changes only, so a control that is already paused needs its banner
    // shown here.
    showBanner(pause_.isPaused());
}

PauseSwitch::~PauseSwitch()
{
    // The callback captures this, so it must go before the switch does.
    pause_.changed = nullptr;
    delete banner_;
}

void PauseSwitch::toggle()
{
    setPaused(!pause_.isPaused());
}

void PauseSwitch::setPaused(bool paused)
{
    if (paused) {
        pause_.pause();
    } else {
        pause_.resume();
    }
}

bool PauseSwitch::isPaused() const
{
    return pause_.isPaused();
}

void PauseSwitch::showBanner(bool shown)
{
    if (banner_ == nullptr) {
        if (!shown) {
            return;
        }
        banner_ = new PauseBanner(window_);
    }
    banner_->setShown(shown);
}

bool PauseSwitch::isBannerShown() const
{
    return banner_ != nullptr && !banner_->isHidden();
}

bool PauseSwitch::eventFilter(QObject* watched, QEvent* event)
{
    // Maximising and restoring send this event too, so the minimised state decides.
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        window_.isMinimized()) {
        becameInactive();
    }
    // The base filter returns false, so the window still gets the event.
    return QObject::eventFilter(watched, event);
}

void PauseSwitch::becameInactive()
{
    if (pause_.pausesWhenInactive) {
        setPaused(true);
    }
}
