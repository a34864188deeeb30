/*
 * Sets up a database server in the constructor and keeps the first failure as text instead of
 * throwing, so a caller looks at problem() before using the rest. Each PostgreSQL program is
 * started through run(), which puts the words for changing user in front when they are needed.
 * Folder and port stay the same for the life of the object, so the server can be stopped and
 * started again and an address from uri() still holds.
 */
#pragma once
// A throw-away PostgreSQL cluster for the tests: initdb in a temporary folder, a free
// loopback port, started and stopped with pg_ctl, run as "nobody" when the tests run as
// root (PostgreSQL refuses root), and removed afterwards.

#include "tests/server/ServerProcess.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

namespace server_test {

// Binding with port 0 makes the system pick a free port, and getsockname tells which. The socket
// is closed again so that the server can bind the port itself. Returns 0 when either call fails.
inline int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(s);
    return port;
}

// Takes the folder whose path sorts last as text, so 16 wins over 15, and only if it holds initdb.
// A missing top folder gives an empty string, not an exception.
inline std::string postgresBinDir()
{
    std::error_code ignored;
    std::string best;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
        const auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && bin.string() > best) {
            best = bin.string();
        }
    }
    return best;
}

class PostgresCluster
{
public:
    PostgresCluster()
    {
        bin_ = postgresBinDir();
        if (bin_.empty()) {
            problem_ = "no PostgreSQL server programs under /usr/lib/postgresql";
            return;
        }
        // An array rather than a pointer to a literal, because mkdtemp writes the final name over
        // the X's.
        char pattern[] = "/tmp/kelvara-pg-XXXXXX";
        if (!mkdtemp(pattern)) {
            problem_ = "no temporary folder";
            return;
        }
        dir_ = pattern;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            // Has to happen before initdb, which then runs as nobody and creates the data folder
            // in here.
            if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                problem_ = "cannot hand the folder to nobody";
                return;
            }
            asUser_ = {"/usr/sbin/runuser", "-u", "nobody", "--"};
        }
        port_ = freePort();
        const ProgramRun init = run({bin_ + "/initdb", "-D", dir_ + "/data", "-U", "kelvara",
                                     "--auth=trust", "-E", "UTF8", "--no-sync"});
        if (init.exitCode != 0) {
            problem_ = "initdb failed: " + init.err;
            return;
        }
        if (!start()) {
            problem_ = "pg_ctl start failed";
        }
    }

    ~PostgresCluster()
    {
        if (!dir_.empty()) {
            // The files are deleted next, so there is no point in an orderly shutdown; -w waits
            // until the server is gone. After a failed initdb this call fails too, and its result
            // is not looked at.
            run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"});
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }

    // Empty when the cluster runs.
    const std::string& problem() const { return problem_; }

    bool start()
    {
        // The Unix socket goes into the temporary folder, where this user may write. fsync is off
        // for speed, as the data need not survive a crash.
        const std::string options = "-p " + std::to_string(port_) + " -k " + dir_ +
                                    " -c listen_addresses=127.0.0.1 -c fsync=off";
        return run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-l", dir_ + "/log", "-o", options,
                    "-w", "start"})
                   .exitCode == 0;
    }

    bool stop()
    {
        // Fast mode cuts off connected clients. The default of waiting for them is no use here,
        // since a service under test keeps its connection open.
        return run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "fast", "-w", "stop"}).exitCode ==
               0;
    }

    std::string uri(const std::string& database = "postgres") const
    {
        return "postgresql://kelvara@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

    // A fresh, empty database of this name.
    bool createDatabase(const std::string& name)
    {
        // The name goes into the statement without quotes, so it must be a plain identifier.
        // PostgreSQL folds it to lower case, and uri() needs it in that form.
        return run({bin_ + "/psql", "-q", "-h", "127.0.0.1", "-p", std::to_string(port_), "-U",
                    "kelvara", "-d", "postgres", "-c", "CREATE DATABASE " + name})
                   .exitCode == 0;
    }

private:
    ProgramRun run(std::vector<std::string> args)
    {
        args.insert(args.begin(), asUser_.begin(), asUser_.end());
        return runProgram(args);
    }

    std::string bin_;
    std::string dir_;
    std::string problem_;
    std::vector<std::string> asUser_;
    int port_ = 0;
};

} // namespace server_test
