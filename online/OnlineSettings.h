#pragma once
// Where the online service lives for this run: the hosts of the web site, of its redirect
// page and of the score server, and the key of the score form. The build names them; a
// user's settings may name others. The program entry makes one and hands it to the dialogs.

#include "online/ScoreForm.h"

#include <QString>

#include <functional>
#include <optional>

class QSettings;

struct OnlineSettings
{
    QString webHost;
    QString redirectHost;
    // A host name, or host:port for a score server off port 80; "https://" before it
    // sends the form over TLS.
    QString scoreHost;
    FieldKey fieldKey{};
};

// The build's values.
OnlineSettings defaultOnlineSettings();

// The build's values, each replaced by the setting of the same name ("webHost",
// "redirectHost", "scoreHost", "fieldKey") when that is present and well formed: a host name
// with an optional port, or sixteen hexadecimal digits. The score service serves the web
// pages too, so a score host brings the web and redirect hosts along (without a scheme)
// unless those are named too.
OnlineSettings onlineSettings(const std::function<std::optional<QString>(const QString&)>& read);
OnlineSettings onlineSettings(const QSettings& overrides);

// A host name or address with an optional port, and nothing else.
bool isHostSetting(const QString& host);

// The score server: a host setting, optionally after "http://" or "https://" (for a server
// behind a TLS front).
bool isScoreHostSetting(const QString& host);

// A score host setting taken apart: whether it asks for TLS, and the host and port after
// the scheme.
struct ScoreHostParts
{
    bool tls = false;
    QString authority;
};
ScoreHostParts splitScoreHost(const QString& scoreHost);
