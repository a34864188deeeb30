#pragma once
// The one folder of the user's configuration that holds all of the game's files: the
// settings ("VarneskRescue.ini") and the machine identifier of the score service
// ("ComputerID.conf"). Earlier versions kept the identifier in a second folder whose name
// differed only in case; its file is moved here once, and never overwrites one already here.

#include <QString>

inline constexpr char kSettingsOrganisation[] = "kelvara";
// The folder that held the identifier before.
inline constexpr char kFormerIdentityOrganisation[] = "Kelvara";

// The user's configuration folder, where the settings of every program lie.
QString userConfigRoot();

// The path of the identifier file in the game's folder under that root.
QString identityFilePath(const QString& configRoot);

// Moves the files of the earlier layout under the root into the game's folder. False when a
// file could not be moved: it then stays where it was, and identityFileToUse still finds it.
bool moveToOneFolder(const QString& configRoot);

// The identifier file to read: the one in the game's folder, or the earlier one while it
// could not be moved.
QString identityFileToUse(const QString& configRoot);
