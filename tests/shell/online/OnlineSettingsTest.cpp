/*
 * Checks how the online settings are put together and which web addresses come out of them. Values
 * start from the build's defaults, are overridden by well-formed entries from a QSettings store or
 * a lookup function, and then feed the page builders. The settings tests write an INI file in a
 * temporary folder and read it through onlineSettings(); the page tests fill OnlineSettings by
 * hand, so they depend on no store.
 */
#include "online/OnlineSettings.h"
#include "online/OnlinePages.h"

#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

TEST(OnlineSettings, StartFromTheBuildsValues)
{
    const OnlineSettings settings = defaultOnlineSettings();
    // QStringLiteral takes only a string literal, so the three host macros must expand to quoted
    // text.
    EXPECT_EQ(settings.webHost, QStringLiteral(VARNESK_WEB_HOST));
    EXPECT_EQ(settings.redirectHost, QStringLiteral(VARNESK_REDIRECT_HOST));
    EXPECT_EQ(settings.scoreHost, QStringLiteral(VARNESK_SCORE_HOST));
    // Dereferencing the parsed key relies on the build's key being well formed.
    EXPECT_EQ(settings.fieldKey, *parseFieldKey(VARNESK_FIELD_KEY));
}

TEST(OnlineSettings, TakeWellFormedValuesFromTheUsersSettings)
{
    struct Case
    {
        const char* name;
        QString value;
        bool taken;
    };
    // Each value is written to all three host settings at once. A value that is not taken must
    // leave the build's default in place, not an empty or half-read host.
    const Case hostCases[] = {
        {"host name", QStringLiteral("scores.example.org"), true},
        {"host and port", QStringLiteral("127.0.0.1:8080"), true},
        {"address", QStringLiteral("http://scores.example.org/"), false},
        {"space", QStringLiteral("scores example"), false},
        {"empty", QString(), false},
    };
    online_test::application();
    for (const Case& c : hostCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the previous case's values out of the store.
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("VarneskRescue.ini")), QSettings::IniFormat);
        store.setValue(QStringLiteral("scoreHost"), c.value);
        store.setValue(QStringLiteral("webHost"), c.value);
        store.setValue(QStringLiteral("redirectHost"), c.value);
        const OnlineSettings settings = onlineSettings(store);
        const OnlineSettings defaults = defaultOnlineSettings();
        EXPECT_EQ(settings.scoreHost, c.taken ? c.value : defaults.scoreHost);
        EXPECT_EQ(settings.webHost, c.taken ? c.value : defaults.webHost);
        EXPECT_EQ(settings.redirectHost, c.taken ? c.value : defaults.redirectHost);
    }

    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("VarneskRescue.ini")), QSettings::IniFormat);
    // Sixteen hex digits give the eight bytes of a key. The value further down is one digit short,
    // so it is refused whole and the default key is used.
    store.setValue(QStringLiteral("fieldKey"), QStringLiteral("13579bdf2468ace0"));
    EXPECT_EQ(onlineSettings(store).fieldKey, online_test::kTestKey);
    store.setValue(QStringLiteral("fieldKey"), QStringLiteral("13579bdf2468ace"));
    EXPECT_EQ(onlineSettings(store).fieldKey, defaultOnlineSettings().fieldKey);
}

TEST(OnlineSettings, WebPagesFollowAScoreServiceOfTheUsersOwn)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<QString, QString>> values;
        QString scoreHost;
        QString webHost;
        QString redirectHost;
    };
    const OnlineSettings defaults = defaultOnlineSettings();
    const Case cases[] = {
        {"nothing named", {}, defaults.scoreHost, defaults.webHost, defaults.redirectHost},
        {"a score host alone",
         {{"scoreHost", "127.0.0.1:8080"}},
         "127.0.0.1:8080",
         "127.0.0.1:8080",
         "127.0.0.1:8080"},
        {"a score host behind TLS",
         {{"scoreHost", "https://scores.example.org"}},
         "https://scores.example.org",
         "scores.example.org",
         "scores.example.org"},
        {"a web host of its own",
         {{"scoreHost", "127.0.0.1:8080"}, {"webHost", "www.example.org"}},
         "127.0.0.1:8080",
         "www.example.org",
         "127.0.0.1:8080"},
        {"a malformed score host",
         {{"scoreHost", "scores example"}},
         defaults.scoreHost,
         defaults.webHost,
         defaults.redirectHost},
    };
    online_test::application();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("VarneskRescue.ini")), QSettings::IniFormat);
        // The first case has no values, so its store stays empty and shows the plain defaults.
        for (const auto& [name, value] : c.values) {
            store.setValue(name, value);
        }
        const OnlineSettings settings = onlineSettings(store);
        EXPECT_EQ(settings.scoreHost, c.scoreHost);
        EXPECT_EQ(settings.webHost, c.webHost);
        EXPECT_EQ(settings.redirectHost, c.redirectHost);
        EXPECT_EQ(registrationPage(settings).host(), c.webHost.section(':', 0, 0));
    }

    // What --score-host does for one run (it stands for the setting): a web host the user
    // named stays.
    const OnlineSettings named = onlineSettings([](const QString& name) -> std::optional<QString> {
        if (name == QLatin1StringView("webHost")) {
            return QStringLiteral("www.example.org");
        }
        if (name == QLatin1StringView("scoreHost")) {
            return QStringLiteral("127.0.0.1:8080");
        }
        // An empty optional means that the user did not name this setting, so the redirect host is
        // derived from the score host below.
        return std::nullopt;
    });
    EXPECT_EQ(named.webHost, QStringLiteral("www.example.org"));
    EXPECT_EQ(named.redirectHost, QStringLiteral("127.0.0.1:8080"));
    EXPECT_EQ(redirectPage(named, QStringLiteral("new_user")).toString(),
              QStringLiteral("http://127.0.0.1:8080/redirect.asp?gameid=17&button=new_user"));
}

TEST(OnlinePages, PointAtTheServicesSites)
{
    OnlineSettings settings;
    settings.webHost = QStringLiteral("www.example.org");
    settings.redirectHost = QStringLiteral("go.example.org:8080");
    struct Case
    {
        QUrl address;
        const char* expected;
    };
    // The version page carries the game number passed to it, here 2, while the redirect page puts
    // in 17 itself.
    const Case cases[] = {
        {newerVersionPage(settings, 2), "http://www.example.org/version.asp?gameid=2"},
        {missingLibraryPage(settings), "http://www.example.org/dll/"},
        {registrationPage(settings), "http://www.example.org/registrera/"},
        {redirectPage(settings, QStringLiteral("new_user")),
         "http://go.example.org:8080/redirect.asp?gameid=17&button=new_user"},
        {passwordReminderPage(settings, QStringLiteral("anna@example.se")),
         "http://www.example.org/getpass.asp?mail=anna%40example.se"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The fully encoded form is compared so that escapes stay visible; the @ in the mail
        // address must appear as %40.
        EXPECT_EQ(c.address.toString(QUrl::FullyEncoded).toStdString(), c.expected);
    }
}

TEST(OnlinePages, KeepTheLoginWholeInThePasswordReminder)
{
    OnlineSettings settings;
    settings.webHost = QStringLiteral("www.example.org");
    // Characters that mean something in a URL: & parts query fields, + is often read as a space, #
    // starts a fragment, and a bare % looks like the start of an escape.
    const QString logins[] = {
        QStringLiteral("a&b+c@example.se"),
        QStringLiteral("\u00e5sa=1;x y#z@example.se"),
        QStringLiteral("100%@example.se"),
    };
    for (const QString& login : logins) {
        SCOPED_TRACE(login.toStdString());
        const QUrl address = passwordReminderPage(settings, login);
        EXPECT_EQ(address.path(), QStringLiteral("/getpass.asp"));
        const QUrlQuery query(address);
        // An unescaped & would split the login into a second item, and an unescaped # would cut it
        // short.
        ASSERT_EQ(query.queryItems().size(), 1);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("mail"), QUrl::FullyDecoded), login);
        const QByteArray encoded = address.toEncoded();
        // Neither a plus sign in the login nor an encoded space may appear as +, because a form
        // decoder would turn it into a space. They have to travel as %2B and %20.
        EXPECT_FALSE(encoded.contains('+'));
        EXPECT_EQ(encoded.count('&'), 0);
    }
}

} // namespace
