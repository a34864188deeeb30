#pragma once
// The five information texts of the info dialog, in Swedish and English, with the names of
// the service, its sponsor, its web site and its contact address from the build settings.

#include <QString>

struct InfoText
{
    QString title;
    QString text; // paragraphs separated by an empty line
};

inline constexpr int kInfoTextCount = 5;

// 0 "Spelregler", 1 "Tävlingsregler", 2 about the service in Swedish, 3 about it in English,
// 4 "How to play". An index outside 0 to 4 gives the rules.
InfoText infoText(int index, const QString& webHost = QStringLiteral(VARNESK_WEB_HOST));
