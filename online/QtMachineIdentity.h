#pragma once
// The machine identity on this desktop: the identifier kept in the user's settings of the
// service (organisation "Kelvara", application "ComputerID", value "ID"), and the system
// description and program file read from the running system.

#include "online/MachineIdentity.h"

#include <string>

class QSettings;

// Makes the identity ready once per run: the identifier from the default store, and the
// game number.
MachineIdentity startService(std::int32_t gameId);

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
