/*
 * Fills a ServerConfig from built-in defaults and INI text. For most sections a key is looked up
 * in a table of setters, and the setter both checks the text and stores it; redirects skip the
 * table and take any key. Later settings overwrite earlier ones, so defaults come first, then the
 * sources, then completeServerConfig, which derives redirects from the final publicUrl. The first
 * bad line ends the read with false and a reason, and the lines before it stay applied.
 */
#include "server/Config.h"

#include "base/FileText.h"
#include "base/TextReader.h"

#include <charconv>
#include <cstdlib>
#include <functional>

namespace {

// Gives a view into the caller's characters, so it must not outlive them. A carriage return is
// dropped only at the back, where CRLF line ends leave one.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes the whole text or nothing: "12x" stops short of the end and "" has no digits, so both
// fail, as does a number too big for T. Both bounds are allowed values, and value is written only
// on success.
template <typename T> bool parseNumber(std::string_view text, T& value, T lowest, T highest)
{
    T parsed{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || parsed < lowest ||
        parsed > highest) {
        return false;
    }
    value = parsed;
    return true;
}

// "CRC:LENGTH, CRC:LENGTH", both decimal; the CRC may also be 0x-prefixed hexadecimal.
bool parseBuilds(std::string_view text, std::vector<AcceptedBuild>& builds)
{
    builds.clear();
    // "0x1F:100, 7:200" gives crc 31 with length 100, then crc 7 with length 200. A comma at the
    // very end is accepted because nothing is left after it, but an empty item in the middle has
    // no colon and fails.
    while (!trimmed(text).empty()) {
        const auto comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const auto colon = item.find(':');
        if (colon == std::string_view::npos) {
            return false;
        }
        std::string_view crcText = trimmed(item.substr(0, colon));
        int base = 10;
        if (crcText.starts_with("0x") || crcText.starts_with("0X")) {
            // from_chars takes no 0x prefix even in base 16, so it comes off first; a bare "0x"
            // leaves nothing and fails below.
            crcText.remove_prefix(2);
            base = 16;
        }
        AcceptedBuild build;
        const auto [crcEnd, crcError] =
            std::from_chars(crcText.data(), crcText.data() + crcText.size(), build.crc, base);
        if (crcError != std::errc() || crcEnd != crcText.data() + crcText.size() ||
            !parseNumber(trimmed(item.substr(colon + 1)), build.length, 0u, 0xFFFFFFFFu)) {
            return false;
        }
        builds.push_back(build);
    }
    return true;
}

using Setter = std::function<bool(std::string_view, ServerConfig&)>;

Setter text(std::string ServerConfig::*field)
{
    return [field](std::string_view value, ServerConfig& config) {
        config.*field = std::string(value);
        return true;
    };
}

Setter integer(int ServerConfig::*field, int lowest, int highest)
{
    return [=](std::string_view value, ServerConfig& config) {
        return parseNumber(value, config.*field, lowest, highest);
    };
}

// The table is built on the first call and lasts until the program ends, so the returned reference
// stays valid. An unknown section gives the empty map, which is how the reader recognises one.
const std::map<std::string, Setter>& settersFor(const std::string& section)
{
    static const std::map<std::string, std::map<std::string, Setter>> table = {
        {"server",
         {
             {"listen",
              [](std::string_view value, ServerConfig& config) {
                  return parseListenAddress(std::string(value), config.listenHost,
                                            config.listenPort);
              }},
             {"data_dir", text(&ServerConfig::dataDir)},
             {"database", text(&ServerConfig::databaseUrl)},
             {"public_url",
              [](std::string_view value, ServerConfig& config) {
                  while (value.ends_with('/')) {
                      value.remove_suffix(1);
                  }
                  config.publicUrl = std::string(value);
                  return value.starts_with("http://") || value.starts_with("https://");
              }},
             {"threads", integer(&ServerConfig::threads, 1, 1024)},
             {"max_body_bytes",
              [](std::string_view value, ServerConfig& config) {
                  return parseNumber(value, config.maxBodyBytes, std::size_t{1024},
                                     std::size_t{64} << 20);
              }},
             {"request_timeout", integer(&ServerConfig::requestTimeoutSeconds, 1, 3600)},
             {"io_timeout", integer(&ServerConfig::ioTimeoutSeconds, 1, 600)},
         }},
        {"game",
         {
             {"field_key",
              [](std::string_view value, ServerConfig& config) {
                  const auto key = parseFieldKey(value);
                  if (key) {
                      config.fieldKey = *key;
                  }
                  return key.has_value();
              }},
             {"game_id",
              [](std::string_view value, ServerConfig& config) {
                  return parseNumber(value, config.gameId, 0, 0x7FFFFFFF);
              }},
             {"current_version",
              [](std::string_view value, ServerConfig& config) {
                  return parseNumber(value, config.currentVersion, 0, 0x7FFFFFFF);
              }},
             {"version_notes", text(&ServerConfig::versionNotes)},
             {"accepted_builds",
              [](std::string_view value, ServerConfig& config) {
                  return parseBuilds(value, config.acceptedBuilds);
              }},
         }},
        {"limits",
         {
             {"registrations_per_minute",
              integer(&ServerConfig::registrationsPerMinute, 0, 1000000)},
             {"registration_burst", integer(&ServerConfig::registrationBurst, 1, 1000000)},
             {"trusted_proxies",
              [](std::string_view value, ServerConfig& config) {
                  config.trustedProxies.clear();
                  while (!trimmed(value).empty()) {
                      const auto comma = value.find(',');
                      const auto item = trimmed(value.substr(0, comma));
                      // Empty items are skipped, so "a,,b" gives two entries, where
                      // accepted_builds would refuse such a line.
                      if (!item.empty()) {
                          config.trustedProxies.emplace_back(item);
                      }
                      value = comma == std::string_view::npos ? std::string_view()
                                                              : value.substr(comma + 1);
                  }
                  return true;
              }},
         }},
        {"web",
         {
             {"smtp_url", text(&ServerConfig::smtpUrl)},
             {"mail_from", text(&ServerConfig::mailFrom)},
         }},
    };
    static const std::map<std::string, Setter> none;
    const auto found = table.find(section);
    return found == table.end() ? none : found->second;
}

} // namespace

std::string ServerConfig::effectiveDatabaseUrl() const
{
    // Worked out at each call, so a dataDir changed after loading still moves the default file.
    if (!databaseUrl.empty()) {
        return databaseUrl;
    }
    return "sqlite:" + dataDir + "/kelvara.sqlite3";
}

ServerConfig defaultServerConfig()
{
    ServerConfig config;
    // A variable that is set but empty counts as unset. With neither one, the folder is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        config.dataDir = std::string(xdg) + "/kelvara-server";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config.dataDir = std::string(home) + "/.local/share/kelvara-server";
    } else {
        config.dataDir = "kelvara-data";
    }
    return config;
}

void completeServerConfig(ServerConfig& config)
{
    // try_emplace leaves a redirect that is already set, even to an empty string. For the same
    // reason, a call made before publicUrl is final would pin the old address, as a second call
    // does not replace it.
    for (const char* button : {"varnesk", "Kelvara"}) {
        config.redirects.try_emplace(button, config.publicUrl + "/");
    }
    config.redirects.try_emplace("new_user", config.publicUrl + "/registrera/");
}

bool readServerConfigText(const std::string& input, ServerConfig& config, std::string& error)
{
    LineReader lines(input);
    std::string_view line;
    std::string section;
    while (lines.next(line)) {
        const std::string_view content = trimmed(line);
        // The empty test comes first because front() needs a character. A # or ; further along the
        // line is part of the value.
        if (content.empty() || content.front() == '#' || content.front() == ';') {
            continue;
        }
        const std::string where = "line " + std::to_string(lines.number()) + ": ";
        if (content.front() == '[') {
            if (content.back() != ']') {
                error = where + "a section header ends with ]";
                return false;
            }
            section = std::string(trimmed(content.substr(1, content.size() - 2)));
            if (section != "redirects" && settersFor(section).empty()) {
                error = where + "unknown section [" + section + "]";
                return false;
            }
            continue;
        }
        // Only the first = splits, so a value may hold more: "a = b=c" is key a with value b=c.
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) {
            error = where + "expected KEY = VALUE";
            return false;
        }
        const std::string key(trimmed(content.substr(0, equals)));
        std::string_view value = trimmed(content.substr(equals + 1));
        // One pair of quotes comes off after trimming, which lets a value keep spaces at its ends.
        // The size test stops a single quote mark from counting as both.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (section.empty()) {
            error = where + "key " + key + " outside a section";
            return false;
        }
        if (section == "redirects") {
            config.redirects[key] = std::string(value);
            continue;
        }
        const auto& setters = settersFor(section);
        const auto setter = setters.find(key);
        if (setter == setters.end()) {
            error = where + "unknown key " + key + " in [" + section + "]";
            return false;
        }
        if (!setter->second(value, config)) {
            error = where + "bad value for " + key + ": " + std::string(value);
            return false;
        }
    }
    return true;
}

bool readServerConfigFile(const std::string& path, ServerConfig& config, std::string& error)
{
    // A folder or a file that fails part-way is as unreadable as a missing one.
    std::string content;
    if (!readWholeFile(path, content)) {
        error = "cannot read " + path;
        return false;
    }
    if (!readServerConfigText(content, config, error)) {
        error = path + ", " + error;
        return false;
    }
    return true;
}

bool parseListenAddress(const std::string& input, std::string& host, std::uint16_t& port)
{
    // The last colon marks the port, as an IPv6 host has colons of its own: "[a::b]:80" gives host
    // a::b and port 80. A colon at 0 is refused, so name has a character for front().
    const auto colon = input.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string name = input.substr(0, colon);
    if (name.front() == '[') {
        if (name.back() != ']' || name.size() < 3) {
            return false;
        }
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        // Without brackets, "a::b:80" could be a host with a port or just an address, so it is
        // refused.
        return false;
    }
    // Parsed into a local so that host and port change together or not at all; 70000 does not fit
    // 16 bits and fails.
    std::uint16_t number = 0;
    if (!parseNumber(std::string_view(input).substr(colon + 1), number, std::uint16_t{0},
                     std::uint16_t{65535})) {
        return false;
    }
    host = name;
    port = number;
    return true;
}
