#pragma once
// The pages of the service's web site that the game opens in the user's browser.

#include "online/OnlineSettings.h"

#include <QString>
#include <QUrl>

// The redirect page with the game number and the name of the button that led there
// ("new_user", "varnesk", "Kelvara").
QUrl redirectPage(const OnlineSettings& settings, const QString& button);
// The page that offers a newer version of the game.
QUrl newerVersionPage(const OnlineSettings& settings, int version);
// The page for a computer that cannot reach the score server at all.
QUrl missingLibraryPage(const OnlineSettings& settings);
// The sign-up page for someone the score server does not know.
QUrl registrationPage(const OnlineSettings& settings);
// The password reminder for the given login; the login travels percent-encoded, so an
// ampersand or a plus sign in it stays part of the address.
QUrl passwordReminderPage(const OnlineSettings& settings, const QString& login);
