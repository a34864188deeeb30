/*
 * Works out which hosts and field key this run uses. The build's values come first, then each
 * override is fetched through a read function, checked, and applied only if it is well formed. The
 * QSettings overload merely wraps the settings in such a function, so both overloads follow the
 * same rules.
 */
#include "online/OnlineSettings.h"

#include <utility>

#include <QRegularExpression>
#include <QSettings>

namespace {

// Parsed while compiling, so a malformed key stops the build and defaultOnlineSettings can
// dereference the result without a test.
constexpr std::optional<FieldKey> kBuildFieldKey = parseFieldKey(VARNESK_FIELD_KEY);
static_assert(kBuildFieldKey.has_value(), "VARNESK_FIELD_KEY must be 16 hexadecimal digits");

} // namespace

bool isHostSetting(const QString& host)
{
    // A host must start and end with a letter or digit, and slashes are not accepted, so a scheme
    // or a path fails the match.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    return host.size() <= 253 && pattern.match(host).hasMatch();
}

ScoreHostParts splitScoreHost(const QString& scoreHost)
{
    for (const auto& [scheme, tls] : {std::pair{QLatin1StringView("http://"), false},
                                      std::pair{QLatin1StringView("https://"), true}}) {
        if (scoreHost.startsWith(scheme)) {
            return {tls, scoreHost.mid(scheme.size())};
        }
    }
    return {false, scoreHost};
}

bool isScoreHostSetting(const QString& host)
{
    return isHostSetting(splitScoreHost(host).authority);
}

namespace {

void useScoreService(OnlineSettings& settings, const QString& scoreHost)
{
    settings.scoreHost = scoreHost;
    // Only the score host keeps its scheme; the page addresses add their own.
    const QString host = splitScoreHost(scoreHost).authority;
    settings.webHost = host;
    settings.redirectHost = host;
}

} // namespace

OnlineSettings defaultOnlineSettings()
{
    OnlineSettings settings;
    settings.webHost = QStringLiteral(VARNESK_WEB_HOST);
    settings.redirectHost = QStringLiteral(VARNESK_REDIRECT_HOST);
    settings.scoreHost = QStringLiteral(VARNESK_SCORE_HOST);
    settings.fieldKey = *kBuildFieldKey;
    return settings;
}

OnlineSettings onlineSettings(const std::function<std::optional<QString>(const QString&)>& read)
{
    OnlineSettings settings = defaultOnlineSettings();
    // The score host first: the web and redirect hosts it brings give way to named ones.
    if (const std::optional<QString> value = read(QStringLiteral("scoreHost"));
        value && isScoreHostSetting(*value)) {
        useScoreService(settings, *value);
    }
    for (const auto& [name, host] : {std::pair{"webHost", &settings.webHost},
                                     std::pair{"redirectHost", &settings.redirectHost}}) {
        if (const std::optional<QString> value = read(QString::fromLatin1(name));
            value && isHostSetting(*value)) {
            *host = *value;
        }
    }
    if (const std::optional<QString> value = read(QStringLiteral("fieldKey"))) {
        // A key that does not parse leaves the build's key in place.
        if (const auto key = parseFieldKey(value->toStdString())) {
            settings.fieldKey = *key;
        }
    }
    return settings;
}

OnlineSettings onlineSettings(const QSettings& overrides)
{
    return onlineSettings([&overrides](const QString& name) -> std::optional<QString> {
        const QVariant value = overrides.value(name);
        // An absent name must give nullopt, not an empty text, so that it counts as not set.
        if (!value.isValid() || !value.canConvert<QString>()) {
            return std::nullopt;
        }
        return value.toString();
    });
}
