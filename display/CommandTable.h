#pragma once
// Where each command of the game is offered: the menu bar in its order and the buttons of
// the side panel, with their captions. The window builds its menu from the first table, the
// program its panel from the second; the numbers come from display/Commands.h.

#include <QString>

#include <vector>

struct MenuItem
{
    QString text;
    int command; // 0: a pop-up, whose items follow with their own depth
    int depth;   // 0: in the menu bar, 1: in the pop-up above
};

// The menu bar in its order: three Swedish pop-ups, two blank spacers, the English pop-up.
std::vector<MenuItem> menuItems();

struct PanelRow
{
    QString caption;
    int command; // 0: a blank filler that does nothing
    int y;
    int height;
};

// The seven buttons right of the playfield, top to bottom; the fifth shows the web site
// without scheme.
std::vector<PanelRow> panelRows(const QString& webHost);
