#pragma once
// The score service's settings: read from an INI file, then overridden by the command line.
// Every field has the default a fresh operator expects; the README lists them all.

#include "online/ScoreForm.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A build of the game the operator accepts scores from: the CRC and the length of its file.
struct AcceptedBuild
{
    std::uint32_t crc = 0;
    std::uint32_t length = 0;

    bool operator==(const AcceptedBuild&) const = default;
};

struct ServerConfig
{
    // [server]
    std::string listenHost = "127.0.0.1";
    // 0 picks a free port.
    std::uint16_t listenPort = 8080;
    // Everything the server writes lives here: the SQLite file, the mail folder.
    std::string dataDir;
    // Empty: "sqlite:" + dataDir + "/kelvara.sqlite3".
    std::string databaseUrl;
    // The pages' public address, without a trailing slash.
    std::string publicUrl = "http://127.0.0.1:8080";
    // Worker threads; each serves one connection at a time. Threads are cheap: the password
    // checks, which are not, run at most one per core however many wait.
    int threads = 64;
    // Largest request body in bytes; the game's form is at most 16384.
    std::size_t maxBodyBytes = 65536;
    // A connection that has not finished its requests within this many seconds is cut,
    // however slowly it trickles.
    int requestTimeoutSeconds = 15;
    // Seconds one read or write may wait.
    int ioTimeoutSeconds = 5;

    // [game]
    // The key the game encodes its form fields with; the build's default.
    FieldKey fieldKey = *parseFieldKey("4B656C7661726131");
    std::int32_t gameId = 17;
    // The newest version of the game, sent as the reply's second line; 0 = unset.
    std::int32_t currentVersion = 0;
    // What the newer-version page says about it.
    std::string versionNotes;
    // Empty: every build is accepted.
    std::vector<AcceptedBuild> acceptedBuilds;

    // [limits]
    // Registrations accepted from one address per minute, and the burst allowed at once.
    int registrationsPerMinute = 30;
    int registrationBurst = 10;
    // Addresses of reverse proxies (nginx in front for TLS) whose X-Real-IP header names the
    // client; from any other peer the header is ignored.
    std::vector<std::string> trustedProxies;

    // [web]
    // Button name ("varnesk", "Kelvara", "new_user") -> where the redirect page sends it.
    std::map<std::string, std::string> redirects;
    // Empty: mails are written as files to dataDir + "/mail".
    std::string smtpUrl;
    std::string mailFrom = "Kelvara <noreply@localhost>";

    // The database URL in force: the setting, or the SQLite file in the data folder.
    std::string effectiveDatabaseUrl() const;
};

// The defaults, with dataDir set to the user's data folder ($XDG_DATA_HOME/kelvara-server or
// ~/.local/share/kelvara-server) and the redirects filled from publicUrl.
ServerConfig defaultServerConfig();

// Reads an INI file over `config`. Gives false and a one-line reason (with the line number)
// on an unknown section or key, a malformed value or an unreadable file.
bool readServerConfigFile(const std::string& path, ServerConfig& config, std::string& error);
// The same over text already read.
bool readServerConfigText(const std::string& text, ServerConfig& config, std::string& error);

// Fills the redirects not set from publicUrl; run once after every source is read.
void completeServerConfig(ServerConfig& config);

// "HOST:PORT", "[V6]:PORT"; false on anything else.
bool parseListenAddress(const std::string& text, std::string& host, std::uint16_t& port);
