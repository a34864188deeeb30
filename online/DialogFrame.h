#pragma once
// What every dialog of the game keeps to on the desktop: it lies over the game's window as a
// dialog of it, and it cannot be minimised, so the game never disappears behind a dialog
// the player can no longer find. The dialogs call it once they have their window flags.

class QDialog;

// A minimised dialog (a window manager's key can still do it) comes straight back, with
// the game's window under it.
void keepWithGame(QDialog& dialog);
