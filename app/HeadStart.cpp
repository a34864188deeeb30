#include "app/HeadStart.h"

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

namespace {

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool equals(const char* variable, const char* wanted)
{
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, wanted) == 0;
}

// Whether Qt will start its X11 platform: asked for, or the default on an X display outside
// a Wayland session.
bool startsX11Platform()
{
    if (isSet("QT_QPA_PLATFORM")) {
        return equals("QT_QPA_PLATFORM", "xcb");
    }
    return isSet("DISPLAY") && !equals("XDG_SESSION_TYPE", "wayland");
}

// Opened and kept: when Qt opens the same file, the loader has it already. A library that
// is not there is Qt's to report, not this.
void preload(const QString& path)
{
    (void)dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
}

// A thread that cannot start leaves its work to Qt and the game, which then do it themselves.
template <typename Work> std::thread startThread(Work&& work)
{
    try {
        return std::thread(std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}

std::future<DecodedPictures> decodeAhead()
{
    try {
        return std::async(std::launch::async, [] {
            DecodedPictures pictures;
            pictures.decode();
            return pictures;
        });
    } catch (const std::system_error&) {
        return {};
    }
}

void join(std::thread& thread)
{
    if (thread.joinable()) {
        thread.join();
    }
}

} // namespace

HeadStart::HeadStart()
    : pictures_(decodeAhead())
{
    const bool x11 = startsX11Platform();
    // Asked here, before any other thread reads Qt's configuration.
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    beforeApplication_ = startThread([x11, plugins] {
        if (x11) {
            preload(plugins + QStringLiteral("/platforms/libqxcb.so"));
            preload(QStringLiteral("libXcursor.so.1"));
        }
        FcInit();
        // The input methods Qt starts with the platform.
        const QDir inputMethods(plugins + QStringLiteral("/platforminputcontexts"));
        for (const QString& name : inputMethods.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            preload(inputMethods.filePath(name));
        }
    });
}

HeadStart::~HeadStart()
{
    finish();
}

void HeadStart::applicationStarted()
{
    // Qt reads the font configuration itself unless it is there by then.
    join(beforeApplication_);
    if (!withApplication_.joinable()) {
        withApplication_ = startThread([] {
            (void)QFontDatabase::families();
            (void)QDBusConnection::sessionBus();
        });
    }
}

DecodedPictures HeadStart::takePictures()
{
    return pictures_.valid() ? pictures_.get() : DecodedPictures();
}

void HeadStart::finish()
{
    join(beforeApplication_);
    join(withApplication_);
    if (pictures_.valid()) {
        pictures_.wait();
    }
}
