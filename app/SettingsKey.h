#pragma once
// The settings kept between runs ("lastLogin", "time", "hasDisplayedInstructions" and the
// hosts of the online service), with typed reads that give 0 or nothing on any failure and
// writes that say whether the value reached the disk. The program entry owns the one store.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

class SettingsKey
{
public:
    // The longest text a read gives; a longer stored text counts as unreadable.
    static constexpr int kMaxStringLength = 1023;

    SettingsKey();
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    ~SettingsKey();

    // Opens the user's settings of the game (organisation "kelvara", application
    // "VarneskRescue"), creating them on the first write.
    bool open();
    // Opens the settings in one file; tests point this at a folder of their own.
    bool openFile(const QString& path);
    // Whether a store could be opened and read; without one every read is empty and every
    // write fails, so the game plays as on a first run and leaves the file as it was.
    bool isOpen() const { return settings_ != nullptr; }
    QString fileName() const;

    // 0 when the value is missing, not a 32-bit number, or the store is unusable.
    std::uint32_t readDword(const QString& name) const;
    // Nothing when the value is missing, not a text, longer than 1023 characters, or the
    // store is unusable.
    std::optional<QString> readString(const QString& name) const;
    bool writeDword(const QString& name, std::uint32_t value);
    bool writeString(const QString& name, const QString& text);

private:
    bool write(const QString& name, const QString& text);

    std::unique_ptr<QSettings> settings_;
};
