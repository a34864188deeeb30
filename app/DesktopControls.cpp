/*
 * Carries out the desktop keys: pause, volume, mute and screenshot. DesktopKeys calls act, which
 * changes the pause or the volume or saves a picture. A volume change goes to the sound device,
 * then to the settings, then into the window title as a short notice. The window, settings, pause
 * control and sound device are borrowed and must outlive this object; readSettings has to be
 * called to load the remembered choices.
 */
#include "app/DesktopControls.h"

#include "app/PauseControl.h"
#include "app/PauseSwitch.h"
#include "app/SettingsKey.h"
#include "display/MainWindow.h"
#include "display/Screenshot.h"
#include "sound/OpenAlSoundDevice.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A number kept in the settings, or the default when it is missing or not a number.
std::uint32_t readNumber(const SettingsKey& settings, const QString& name, std::uint32_t fallback)
{
    const std::optional<QString> text = settings.readString(name);
    if (!text) {
        return fallback;
    }
    bool ok = false;
    // toUInt also fails on a negative number or one too large for it, and the fallback is used
    // then.
    const uint value = text->trimmed().toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

DesktopControls::DesktopControls(MainWindow& window, SettingsKey& settings, PauseControl& pause,
                                 OpenAlSoundDevice* sound)
    : window_(window)
    , settings_(settings)
    , pause_(pause)
    , sound_(sound)
    , pauseSwitch_(std::make_unique<PauseSwitch>(window, pause))
    , keys_(&window)
{
    // The home folder stands in when the system names no pictures folder.
    picturesFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (picturesFolder.isEmpty()) {
        picturesFolder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    }
    keys_.onAction = [this](DesktopAction action) { act(action); };
    applyVolume();
}

// Defaulted here and not in the header, because the unique_ptr needs the full PauseSwitch type to
// delete it.
DesktopControls::~DesktopControls() = default;

void DesktopControls::readSettings(std::optional<bool> pauseWhenInactive)
{
    // The limit is applied while the number is still unsigned: a stored 4000000000 becomes kSteps,
    // where casting first could make it negative.
    volume_.setLevel(static_cast<int>(
        std::min<std::uint32_t>(readNumber(settings_, "volume", Volume::kSteps), Volume::kSteps)));
    volume_.setMuted(readNumber(settings_, "muted", 0) != 0);
    if (pauseWhenInactive) {
        settings_.writeDword("pauseWhenInactive", *pauseWhenInactive ? 1 : 0);
        pause_.pausesWhenInactive = *pauseWhenInactive;
    } else {
        // With nothing stored the game pauses when inactive.
        pause_.pausesWhenInactive = readNumber(settings_, "pauseWhenInactive", 1) != 0;
    }
    applyVolume();
}

void DesktopControls::act(DesktopAction action)
{
    switch (action) {
    case DesktopAction::TogglePause:
        pauseSwitch_->toggle();
        break;
    case DesktopAction::VolumeDown:
        volume_.down();
        storeVolume();
        break;
    case DesktopAction::VolumeUp:
        volume_.up();
        storeVolume();
        break;
    case DesktopAction::ToggleMute:
        volume_.toggleMute();
        storeVolume();
        break;
    case DesktopAction::Screenshot:
        takeScreenshot();
        break;
    }
}

void DesktopControls::applyVolume()
{
    if (sound_ != nullptr) {
        sound_->setGain(volume_.gain());
    }
}

void DesktopControls::storeVolume()
{
    applyVolume();
    settings_.writeDword("volume", static_cast<std::uint32_t>(volume_.level()));
    settings_.writeDword("muted", volume_.isMuted() ? 1 : 0);
    showNotice(
        volume_.isMuted()
            ? QStringLiteral("ljud av / muted")
            : QStringLiteral("volym / volume %1 / %2").arg(volume_.level()).arg(Volume::kSteps));
}

void DesktopControls::takeScreenshot()
{
    const QString path = screenshotPath(picturesFolder, QDateTime::currentDateTime());
    const int factor = scale ? scale() : 1;
    if (writeScreenshot(window_.playfieldImage(), factor, path)) {
        lastScreenshot_ = path;
        showNotice(QStringLiteral("bild sparad / screenshot saved"));
    } else {
        // Cleared so that lastScreenshot does not go on naming an earlier picture after a failure.
        lastScreenshot_.clear();
        showNotice(QStringLiteral("kunde inte spara bilden / cannot save the screenshot in ") +
                   picturesFolder);
    }
}

void DesktopControls::showNotice(const QString& text)
{
    // The title the window had before any notice comes back once the last one has passed.
    if (noticeGeneration_ == 0) {
        title_ = window_.windowTitle();
    }
    // Each notice gets its own number, and only the newest one's timer restores the title. With
    // notices at 0 and 1000 ms, the first timer finds 1 against 2 at 2500 ms and does nothing; the
    // second matches at 3500 ms, puts the title back and resets the count to 0. Passing this as
    // the timer's context drops the call if the object is destroyed first.
    const int generation = ++noticeGeneration_;
    window_.setWindowTitle(title_ + QStringLiteral(" \u2013 ") + text);
    QTimer::singleShot(kNoticeMs, this, [this, generation] {
        if (generation == noticeGeneration_) {
            window_.setWindowTitle(title_);
            noticeGeneration_ = 0;
        }
    });
}
