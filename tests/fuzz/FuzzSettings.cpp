// The settings file as the program reads it at start-up: the values it parses (play time,
// first-run flag, last login, the service's hosts and field key), and the guard that leaves
// a file alone when it does not parse.
#include "app/SettingsKey.h"
#include "online/OnlineSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    static QCoreApplication made(argc, argv);
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536) {
        return 0;
    }
    application();
    static QTemporaryDir dir;
    // A new name for every input: Qt keeps what it parsed of a file name it has seen.
    static unsigned long serial = 0;
    const QString path = dir.filePath(QStringLiteral("settings-%1.ini").arg(++serial));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return 0;
        }
    }
    {
        SettingsKey settings;
        if (settings.openFile(path)) {
            volatile std::uint32_t time = settings.readDword(QStringLiteral("time"));
            volatile std::uint32_t shown =
                settings.readDword(QStringLiteral("hasDisplayedInstructions"));
            (void)time;
            (void)shown;
            if (const auto login = settings.readString(QStringLiteral("lastLogin"))) {
                if (login->size() > SettingsKey::kMaxStringLength) {
                    std::abort();
                }
            }
            const OnlineSettings online = onlineSettings(
                [&settings](const QString& name) { return settings.readString(name); });
            if (!isHostSetting(online.scoreHost) &&
                online.scoreHost != defaultOnlineSettings().scoreHost) {
                std::abort();
            }
        }
    }
    QFile::remove(path);
    return 0;
}
