#pragma once
// The window's scale between runs: the stored "scale" unless the command line names one for
// this run, and a scale chosen with the keys is stored at once. A first run (nothing stored,
// no --scale) starts at the largest scale whose whole window fits the screen. The program
// entry calls it once, before the window is shown.

#include <QSize>

class MainWindow;
class SettingsKey;

// The room a window's frame takes around it before the window manager has said (a title bar
// and thin borders), so a first run does not start taller than the screen.
inline constexpr QSize kFrameAllowance(8, 32);

// commandLineScale is 0 when the command line names none.
void applyDisplaySettings(MainWindow& window, SettingsKey& settings, int commandLineScale);

// The largest whole scale, 1 to 4, at which playfield and panel together with extra (the
// menu bar and the window's frame) fit into available; 1 when none does.
int firstRunScale(QSize available, QSize extra);
