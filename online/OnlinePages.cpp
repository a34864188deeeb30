/*
 * Builds the web addresses that the login dialog opens, all through one helper that joins host,
 * path and query under http. Hosts come from the settings and must carry no scheme, since the
 * helper sets it.
 */
#include "online/OnlinePages.h"

#include "online/MachineIdentity.h"

namespace {

QUrl page(const QString& host, const QString& path, const QByteArray& encodedQuery = {})
{
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setAuthority(host);
    address.setPath(path);
    // The query must arrive percent-encoded, because strict mode does not repair it; without one
    // the address ends at the path.
    if (!encodedQuery.isEmpty()) {
        address.setQuery(QString::fromLatin1(encodedQuery), QUrl::StrictMode);
    }
    return address;
}

} // namespace

QUrl redirectPage(const OnlineSettings& settings, const QString& button)
{
    return page(settings.redirectHost, QStringLiteral("/redirect.asp"),
                "gameid=" + QByteArray::number(kGameId) +
                    "&button=" + QUrl::toPercentEncoding(button));
}

QUrl newerVersionPage(const OnlineSettings& settings, int version)
{
    // The version from the server's answer travels as the game number, in place of kGameId.
    return page(settings.webHost, QStringLiteral("/version.asp"),
                "gameid=" + QByteArray::number(version));
}

QUrl missingLibraryPage(const OnlineSettings& settings)
{
    return page(settings.webHost, QStringLiteral("/dll/"));
}

QUrl registrationPage(const OnlineSettings& settings)
{
    return page(settings.webHost, QStringLiteral("/registrera/"));
}

QUrl passwordReminderPage(const OnlineSettings& settings, const QString& login)
{
    return page(settings.webHost, QStringLiteral("/getpass.asp"),
                "mail=" + QUrl::toPercentEncoding(login));
}
