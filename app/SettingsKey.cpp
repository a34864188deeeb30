#include "app/SettingsKey.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

SettingsKey::SettingsKey() = default;

SettingsKey::~SettingsKey() = default;

bool SettingsKey::open()
{
    // The file QSettings itself picks for these names, found without a QSettings object:
    // Qt shares one parsed file between the objects on it and does not read it again, so
    // only the first object sees whether the file parsed, and that must be the one kept.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return openFile(folder + QStringLiteral("/kelvara/VarneskRescue.ini"));
}

bool SettingsKey::openFile(const QString& path)
{
    settings_.reset();
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // A file that cannot be read or does not parse is left alone: writing to it would drop
    // whatever part of it could not be read.
    if (settings->status() != QSettings::NoError || QFileInfo(path).isDir()) {
        return false;
    }
    settings_ = std::move(settings);
    return true;
}

QString SettingsKey::fileName() const
{
    return settings_ ? settings_->fileName() : QString();
}

std::uint32_t SettingsKey::readDword(const QString& name) const
{
    if (!settings_) {
        return 0;
    }
    const QVariant value = settings_->value(name);
    if (value.typeId() != QMetaType::QString) {
        return 0;
    }
    bool ok = false;
    const qulonglong number = value.toString().trimmed().toULongLong(&ok, 10);
    if (!ok || number > 0xFFFFFFFFull) {
        return 0;
    }
    return static_cast<std::uint32_t>(number);
}

std::optional<QString> SettingsKey::readString(const QString& name) const
{
    if (!settings_) {
        return std::nullopt;
    }
    const QVariant value = settings_->value(name);
    // A text with an unquoted comma reads back as a list, which is not a text we wrote.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    QString text = value.toString();
    if (text.size() > kMaxStringLength) {
        return std::nullopt;
    }
    return text;
}

bool SettingsKey::writeDword(const QString& name, std::uint32_t value)
{
    return write(name, QString::number(value));
}

bool SettingsKey::writeString(const QString& name, const QString& text)
{
    return write(name, text);
}

bool SettingsKey::write(const QString& name, const QString& text)
{
    if (!settings_) {
        return false;
    }
    // The file is replaced as a whole through a temporary file, never rewritten in place.
    settings_->setAtomicSyncRequired(true);
    settings_->setValue(name, text);
    settings_->sync();
    if (settings_->status() == QSettings::NoError) {
        return true;
    }
    // A failed write leaves its value and its error behind in the object. Starting again from
    // what the file holds lets a later write report its own outcome, and keeps the failed
    // value from slipping out with it.
    openFile(settings_->fileName());
    return false;
}
