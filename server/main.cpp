// kelvara-server: serves the registration protocol and the web pages, or runs one operator
// command against the store, then exits.

#include "server/HttpFront.h"
#include "server/Passwords.h"
#include "server/ServerCommandLine.h"
#include "server/Store.h"
#include "server/web/PageKit.h"

#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <pthread.h>
#include <thread>

namespace {

// The exit status tells scripts what went wrong: 1 when the work itself failed, 2 when the command
// line or the configuration was refused before the store was opened.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Gives back the exit status so that callers can write `return fail(...)`. The reason goes to
// standard error, which keeps standard output for the lists alone.
int fail(const std::string& reason)
{
    std::cerr << "kelvara-server: " << reason << "\n";
    return kExitFailure;
}

// Blocks in front.serve() until the signal thread calls front.stop(). The order matters: block the
// signals, bind, start the signal thread, then serve.
int serve(const ServerConfig& config, Store& store)
{
    // The signals are taken by one thread of their own, so the workers never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this has to come before any
    // other thread is started. sigwait also needs the signals blocked; otherwise their default
    // action would end the process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed raises SIGPIPE, which by default ends the
    // process. Ignored, it turns into an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);

    HttpFront front(config, store);
    std::string error;
    // Binding comes before the signal thread starts, so a failure returns while no other thread
    // holds a reference to front.
    if (!front.bind(error)) {
        return fail(error);
    }
    std::thread([&front, signals] {
        int received = 0;
        sigwait(&signals, &received);
        std::cerr << "kelvara-server: stopping on signal " << received << "\n";
        front.stop();
    }).detach();
    // Only an IPv6 address holds a colon. The brackets keep it apart from the port: ::1 on port
    // 8080 is printed as [::1]:8080.
    const bool v6 = config.listenHost.find(':') != std::string::npos;
    std::cerr << "listening on " << (v6 ? "[" + config.listenHost + "]" : config.listenHost) << ":"
              << front.port() << std::endl;
    if (!front.serve()) {
        return fail("the server stopped unexpectedly");
    }
    return 0;
}

// The password is read from standard input rather than given as an argument, so it does not show
// in process listings.
int addMember(Store& store, const std::string& login, std::string name)
{
    if (login.find('@') == std::string::npos || login.size() > 128) {
        return fail("a login is an e-mail address of at most 128 characters");
    }
    if (name.empty()) {
        name = login.substr(0, login.find('@'));
    }
    std::string password;
    std::getline(std::cin, password);
    // getline removes the line feed but leaves the carriage return of a CRLF line, which would
    // otherwise become part of the password.
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    if (password.empty()) {
        return fail("no password on standard input");
    }
    Member member;
    member.login = login;
    member.name = name;
    member.passwordHash = hashPassword(password);
    wipeSecret(password);
    member.joinedAt = std::time(nullptr);
    // The operator vouches for the address.
    member.confirmed = true;
    // An empty hash is how hashPassword reports failure. The test comes after the wipe, so the
    // clear text is gone on both paths.
    if (member.passwordHash.empty()) {
        return fail("cannot hash the password (out of memory)");
    }
    const auto added = store.addMember(member);
    if (added.status == StoreStatus::Conflict) {
        return fail("the login or the name is taken: " + login + " / " + name);
    }
    if (!added.ok()) {
        return fail("the store is unavailable");
    }
    return 0;
}

int listMembers(Store& store)
{
    const auto members = store.members();
    if (!members.ok()) {
        return fail("the store is unavailable");
    }
    for (const Member& member : members.value) {
        std::cout << member.login << '\t' << member.name << '\t'
                  << pagekit::isoTime(member.joinedAt) << '\n';
    }
    return 0;
}

int listScores(Store& store)
{
    const auto members = store.members();
    const auto registrations = store.registrations();
    if (!members.ok() || !registrations.ok()) {
        return fail("the store is unavailable");
    }
    // Registrations carry only the member's id. An id without an entry here prints an empty login,
    // because operator[] then adds an empty string.
    std::map<std::int64_t, std::string> logins;
    for (const Member& member : members.value) {
        logins[member.id] = member.login;
    }
    for (const Registration& r : registrations.value) {
        std::cout << pagekit::isoTime(r.receivedAt) << '\t' << logins[r.memberId] << '\t' << r.score
                  << '\t' << r.gameTime << '\t' << r.totalTime << '\t' << r.computerId << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const ServerCommandLine line =
        parseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "kelvara-server: " << line.error << " (see --help)\n";
        return kExitUsage;
    }
    if (line.help) {
        std::cout << serverHelpText();
        return 0;
    }
    if (line.version) {
        std::cout << "kelvara-server " << KELVARA_VERSION << "\n";
        return 0;
    }
    ServerConfig config;
    std::string error;
    if (!resolveServerConfig(line, config, error)) {
        std::cerr << "kelvara-server: " << error << "\n";
        return kExitUsage;
    }
    // An error here is not reported; if the database needed the directory, opening it fails and
    // gives the reason.
    std::error_code ignored;
    std::filesystem::create_directories(config.dataDir, ignored);
    auto store = openStore(config.effectiveDatabaseUrl(), error);
    if (!store) {
        return fail(error);
    }
    // Runs before each store command, the lists included, so all of them can count on the newest
    // schema.
    if (store->migrate() != StoreStatus::Ok) {
        return fail("cannot bring the database schema up to date");
    }
    switch (line.command) {
    case ServerCommand::Serve:
        return serve(config, *store);
    case ServerCommand::MemberAdd:
        return addMember(*store, line.login, line.name);
    case ServerCommand::MemberList:
        return listMembers(*store);
    case ServerCommand::MemberRemove: {
        const StoreStatus removed = store->removeMember(line.login);
        if (removed == StoreStatus::NotFound) {
            return fail("no member " + line.login);
        }
        return removed == StoreStatus::Ok ? 0 : fail("the store is unavailable");
    }
    case ServerCommand::ScoresList:
        return listScores(*store);
    }
    return 0;
}
