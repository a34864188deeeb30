#pragma once
// The machine identity on this desktop: the identifier kept in a settings file of its own
// (value "ID") in the game's settings folder, and the system description and program file
// read from the running system.

#include "online/MachineIdentity.h"

#include <string>

class QSettings;
class QString;

// Makes the identity ready once per run: the identifier from the store in this file, and
// the game number.
MachineIdentity startService(std::int32_t gameId, const QString& storeFile);

// Fills identity.computerId from the store, or makes a new identifier and keeps it there.
// A stored value longer than 16 bytes is replaced; a shorter one fills the start of the
// identifier. A store that cannot be written still leaves the fresh identifier for the
// run; only a store that is there and cannot be read leaves it zero.
void ensureComputerId(MachineIdentity& identity, QSettings& store);

// The description of this computer: the kernel's release as version and build, the
// processor from the machine's architecture.
std::string describeThisSystem();

// The path of the running executable, as the file system names it.
std::string programFilePath();
