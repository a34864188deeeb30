#include "app/DisplaySettings.h"

#include "app/SettingsKey.h"
#include "display/MainWindow.h"

#include <algorithm>
#include <cstdint>

#include <QObject>

void applyDisplaySettings(MainWindow& window, SettingsKey& settings, int commandLineScale)
{
    // A stored value out of range (an old or edited file) gives the nearest scale there is.
    const auto stored = static_cast<int>(std::min<std::uint32_t>(
        settings.readDword(QStringLiteral("scale")), MainWindow::kMaxScale));
    const int scale = commandLineScale != 0 ? commandLineScale : stored;
    window.setScale(scale < MainWindow::kMinScale ? MainWindow::kMinScale : scale);
    QObject::connect(&window, &MainWindow::scaleChanged, &window, [&settings](int chosen) {
        settings.writeDword(QStringLiteral("scale"), static_cast<std::uint32_t>(chosen));
    });
}
