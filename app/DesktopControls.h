#pragma once
// What the player controls beside the game itself: the pause, the volume and mute, and the
// screenshot key, with the choices kept in the settings ("volume" 0 to 10, "muted" and
// "pauseWhenInactive" 0 or 1) so the next run starts with them. The program entry owns it
// for the life of the window.

#include "app/DesktopKeys.h"
#include "sound/Volume.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MainWindow;
class OpenAlSoundDevice;
class PauseControl;
class PauseSwitch;
class SettingsKey;

class DesktopControls : public QObject
{
    Q_OBJECT

public:
    // The title notice of a screenshot stays this long.
    static constexpr int kNoticeMs = 2500;

    // sound may be null when the game plays without a sound device.
    DesktopControls(MainWindow& window, SettingsKey& settings, PauseControl& pause,
                    OpenAlSoundDevice* sound);
    ~DesktopControls() override;

    // Reads the remembered volume, mute and pause choice; an option given for this run
    // (set) replaces the pause choice and is remembered.
    void readSettings(std::optional<bool> pauseWhenInactive);

    void act(DesktopAction action);

    const Volume& volume() const { return volume_; }
    PauseSwitch& pauseSwitch() { return *pauseSwitch_; }
    // Where screenshots go; the user's pictures folder unless a test says otherwise.
    QString picturesFolder;
    // The scale the window shows the playfield at, for screenshots.
    std::function<int()> scale = [] { return 1; };
    // The file the last screenshot went to, empty when it failed.
    QString lastScreenshot() const { return lastScreenshot_; }

private:
    void applyVolume();
    void storeVolume();
    void takeScreenshot();
    void showNotice(const QString& text);

    MainWindow& window_;
    SettingsKey& settings_;
    PauseControl& pause_;
    OpenAlSoundDevice* sound_;
    Volume volume_;
    std::unique_ptr<PauseSwitch> pauseSwitch_;
    DesktopKeys keys_;
    QString lastScreenshot_;
    QString title_;
    int noticeGeneration_ = 0;
};
