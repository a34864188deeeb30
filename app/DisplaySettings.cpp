#include "app/DisplaySettings.h"

#include "app/SettingsKey.h"
#include "display/MainWindow.h"

#include <algorithm>
#include <cstdint>

#include <QObject>
#include <QScreen>

namespace {

// The window's size beside playfield and panel: the menu bar, and the frame once known.
QSize windowExtra(const MainWindow& window)
{
    const QSize client = window.clientArea()->sizeHint();
    const QSize inside = window.sizeHint() - client;
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return inside + (frame.isEmpty() ? kFrameAllowance : frame);
}

} // namespace

int firstRunScale(QSize available, QSize extra)
{
    return std::min(MainWindow::fitScale(available - extra), MainWindow::kMaxScale);
}

void applyDisplaySettings(MainWindow& window, SettingsKey& settings, int commandLineScale)
{
    // A stored value out of range (an old or edited file) gives the nearest scale there is;
    // 0 is what a missing one reads as, and the game never stores it.
    const auto stored = static_cast<int>(std::min<std::uint32_t>(
        settings.readDword(QStringLiteral("scale")), MainWindow::kMaxScale));
    int scale = commandLineScale != 0 ? commandLineScale : stored;
    if (scale == 0 && window.screen() != nullptr) {
        scale = firstRunScale(window.screen()->availableGeometry().size(), windowExtra(window));
    }
    window.setScale(scale < MainWindow::kMinScale ? MainWindow::kMinScale : scale);
    QObject::connect(&window, &MainWindow::scaleChanged, &window, [&settings](int chosen) {
        settings.writeDword(QStringLiteral("scale"), static_cast<std::uint32_t>(chosen));
    });
}
