#pragma once
// The desktop program: reads what the run needs, assembles settings, window, panel and game,
// chooses where keys and clock come from, and runs the main loop until the window closes.

#include "app/ProgramState.h"
#include "online/OnlineSettings.h"

#include <QString>

class HeadStart;
class MainWindow;
class SettingsKey;
struct CommandLineOptions;

// What the settings give a run before the window opens.
struct StartupSettings
{
    // The login of the last registration, at most as long as a login; empty when none.
    QString lastLogin;
    bool firstRun = true;
};

// Reads the stored play time into the state, the last login and whether the rules were
// ever shown. An unreadable store gives a first run.
StartupSettings readStartupSettings(const SettingsKey& settings, ProgramState& state);

// Where the online service lives: the build's hosts and key, unless the user's settings
// name others ("webHost", "redirectHost", "scoreHost", "fieldKey"); a scoreHost given here
// (--score-host) stands for the setting in this run.
OnlineSettings readOnlineSettings(const SettingsKey& settings, const QString& scoreHost = {});

// The seven buttons right of the playfield; the fifth shows the web site without scheme.
void createPanelButtons(MainWindow& window, const QString& webHost);

// Start-up, main loop and end of the desktop program. Needs the QApplication; takes the
// pictures decoded ahead from the head start.
int runDesktop(const CommandLineOptions& options, HeadStart& headStart);
