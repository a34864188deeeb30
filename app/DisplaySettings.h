#pragma once
// The window's scale between runs: the stored "scale" unless the command line names one for
// this run, and a scale chosen with the keys is stored at once. The program entry calls it
// once, before the window is shown.

class MainWindow;
class SettingsKey;

// commandLineScale is 0 when the command line names none.
void applyDisplaySettings(MainWindow& window, SettingsKey& settings, int commandLineScale);
