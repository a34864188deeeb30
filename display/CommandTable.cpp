/*
 * Builds the two caption tables as plain data, afresh at each call. In the menu the order carries
 * the structure: a row with command 0 opens a pop-up, and the depth 1 rows after it land in that
 * pop-up until the next one opens.
 */
#include "display/CommandTable.h"

#include "display/Commands.h"
#include "display/MainWindow.h"

// The first row has to be a pop-up: the window adds a depth 1 row to the latest one and has none
// before that.
std::vector<MenuItem> menuItems()
{
    const QString service = QStringLiteral(VARNESK_SERVICE_NAME);
    return {
        {"Spel", 0, 0},
        {"Starta nytt spel (F1)", Command::kNewGame, 1},
        {"Spelregler", Command::kRules, 1},
        {"Avsluta (Alt-F4)", Command::kExit, 1},
        {"Information", 0, 0},
        {QString::fromUtf8("Tävlingsregler"), Command::kCompetitionRules, 1},
        {"Om " + service, Command::kAboutSwedish, 1},
        {"Koppla upp", 0, 0},
        {"Registrera high-score", Command::kRegister, 1},
        {QString::fromUtf8("Hämta fler gratisspel!"), Command::kServicePage, 1},
        {QStringLiteral(VARNESK_SPONSOR_NAME), Command::kSponsorPage, 1},
        {" ", MainWindow::kSpacerCommand, 0},
        {"", MainWindow::kSpacerCommand, 0},
        {"In English", 0, 0},
        {"New Game ( F1)", Command::kNewGame, 1},
        {"How to play", Command::kHowToPlay, 1},
        {"About " + service, Command::kAboutEnglish, 1},
        {"Register high-score", Command::kRegister, 1},
        {"Get more free games!", Command::kServicePage, 1},
    };
}

std::vector<PanelRow> panelRows(const QString& webHost)
{
    // Each y is the y plus the height of the row above, 92 + 40 = 132 for the fifth, so a changed
    // height shifts all rows below it.
    return {
        {"Spelregler", Command::kRules, 2, 30},
        {QString::fromUtf8("Tävlingsregler"), Command::kCompetitionRules, 32, 30},
        {QStringLiteral("Om " VARNESK_SERVICE_NAME), Command::kAboutSwedish, 62, 30},
        {"Registrera\nhigh-score", Command::kRegister, 92, 40},
        {webHost, Command::kServicePage, 132, 30},
        {QStringLiteral(VARNESK_SPONSOR_NAME), Command::kSponsorPage, 162, 30},
        // A blank filler down to the bottom edge.
        {"", 0, 192, 207},
    };
}
