// Faults the service meets in operation, against the real process: clients that trickle or
// fall silent, PostgreSQL stopped and started again, a full disk, a database it may not
// write. Requests fail with an error status while the fault lasts, nothing accepted is lost,
// and the service goes on once the fault is gone.

#include "online/ScoreFormReader.h"
#include "tests/server/ServerTestSupport.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {

using server_test::gameForm;
using server_test::ServerFolder;
using server_test::ServerProcess;
using server_test::TempDir;

const std::string kServer = KELVARA_SERVER_PATH;

class Service : public ServerFolder
{
public:
    Service(const std::string& dataDir, const std::string& settings,
            const std::string& databaseUrl = {})
        : ServerFolder(dataDir, settings, databaseUrl)
    {
        // The member is added before the server starts, with the same login and password that
        // registerOnce sends; without it every registration would be refused.
        EXPECT_EQ(command({"member", "add", "anna@example.com"}, "hemligt42\n").exitCode, 0);
        process_ = std::make_unique<ServerProcess>(kServer, options());
    }

    // The status of one registration with a form no other call sends.
    int registerOnce()
    {
        httplib::Client client("127.0.0.1", process_->port());
        // Far longer than the request timeout of 2 seconds set in the first test, so that a slow
        // but proper answer still arrives.
        client.set_read_timeout(20, 0);
        const auto result = client.Post(
            "/r0004.asp", gameForm("anna@example.com", "hemligt42", 300, 60000, ++sent_),
            "application/x-www-form-urlencoded");
        // No HTTP reply at all gives -1, which no test takes for a status, so a dropped connection
        // is told apart from a 503.
        if (!result) {
            return -1;
        }
        if (result->status == 200) {
            ++accepted_;
        } else {
            EXPECT_EQ(result->body, "5\n") << "an error the game takes for no success";
        }
        return result->status;
    }

    int accepted() const { return accepted_; }

    ServerProcess& process() { return *process_; }

private:
    std::unique_ptr<ServerProcess> process_;
    int sent_ = 0;
    int accepted_ = 0;
};

// A rate of 0 leaves registrations unlimited. With a limit, the tests that send many in a row
// could get 429 instead of the status they look for.
const char* const kSettings = "[limits]\nregistrations_per_minute = 0\n";

// Opens a blocking connection to the loopback address. The caller owns the socket and closes it;
// -1 means the connection was not made.
int connectTo(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

TEST(Faults, ClientsThatTrickleOrFallSilentAreCutAndOthersAreServed)
{
    // Declared before the service, so that it is destroyed after it and the folder outlasts the
    // server that uses it.
    TempDir dir;
    Service service(dir.path(),
                    std::string(kSettings) + "[server]\nthreads = 2\nrequest_timeout = 2\n");
    const int port = service.process().port();
    ASSERT_GT(port, 0);
    // Three clients for two workers: two that send one byte a second, one that sends half a
    // request and then nothing.
    std::atomic<int> cut{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 3; ++c) {
        // c is copied because the loop goes on changing it while the threads run. cut is shared by
        // all three, hence atomic.
        clients.emplace_back([port, c, &cut] {
            const int s = connectTo(port);
            const std::string request = "POST /r0004.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        "Content-Length: 400\r\n\r\n" +
                                        std::string(400, 'A');
            // Thirty rounds of one byte send 30 bytes at most, which does not even finish the
            // headers. These clients can therefore never complete a request, and only the server
            // can end the connection early.
            for (std::size_t i = 0; i < 30 && s >= 0; ++i) {
                const std::size_t size = c == 2 ? 20 : 1;
                if (c == 2 && i > 0) {
                    pollfd fd{s, POLLIN, 0};
                    poll(&fd, 1, 1000);
                } else if (send(s, request.data() + i * size, size, MSG_NOSIGNAL) <= 0) {
                    break;
                } else {
                    pollfd fd{s, POLLIN, 0};
                    poll(&fd, 1, 1000);
                }
                char byte = 0;
                // 0 means that the server has closed the connection. When nothing has arrived yet
                // the call returns -1, and when a byte of a reply is read it returns 1; in both
                // cases the loop goes on.
                if (recv(s, &byte, 1, MSG_DONTWAIT) == 0) {
                    ++cut;
                    break;
                }
            }
            close(s);
        });
    }
    // Gives the slow clients time to connect and occupy the two workers before a proper request
    // comes in.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(service.registerOnce(), 200);
    for (auto& client : clients) {
        client.join();
    }
    EXPECT_EQ(cut, 3);
    EXPECT_EQ(service.registerOnce(), 200);
}

TEST(Faults, PostgresStoppedMidRunFailsCleanlyAndRecovers)
{
    TempDir dir;
    std::string problem;
    const std::string url =
        server_test::freshDatabaseUrl(server_test::Backend::Postgres, dir, problem);
    ASSERT_FALSE(url.empty()) << problem;
    Service service(dir.path(), kSettings, url);
    ASSERT_EQ(service.registerOnce(), 200);
    ASSERT_TRUE(server_test::cluster().stop());
    // Asked twice, to show that the service itself stays up after the first failure and keeps
    // answering while the database is away.
    EXPECT_EQ(service.registerOnce(), 503);
    EXPECT_EQ(service.registerOnce(), 503);
    ASSERT_TRUE(server_test::cluster().start());
    EXPECT_EQ(service.registerOnce(), 200);
    EXPECT_EQ(service.registerOnce(), 200);
    // One before the stop and two after the restart. The stored rows must match, so neither 503
    // left a row behind.
    EXPECT_EQ(service.accepted(), 3);
    EXPECT_EQ(service.storedRows(), 3);
    EXPECT_EQ(service.process().stop(), 0);
}

// A small file system of its own, so that it can be filled and made read-only; needs root.
class SmallDisk
{
public:
    // A mount that fails is only remembered, so the test can skip itself instead of failing where
    // it lacks the rights.
    SmallDisk() { mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=4m") == 0; }
    ~SmallDisk()
    {
        if (mounted_) {
            // Must come before dir_ removes its folder, which happens after this body. MNT_DETACH
            // takes the mount away from the path even if a file on it is still open.
            umount2(dir_.path().c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    const std::string& path() const { return dir_.path(); }
    bool remount(bool readOnly)
    {
        return mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                     "size=4m") == 0;
    }

private:
    TempDir dir_;
    bool mounted_ = false;
};

TEST(Faults, AFullDiskRefusesRegistrationsUntilThereIsRoomAgain)
{
    SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    }
    Service service(disk.path(), kSettings);
    ASSERT_EQ(service.registerOnce(), 200);
    {
        std::ofstream filler(disk.path() + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes until the stream fails. With size=4m no more than 1024 such blocks fit, so the
        // loop ends soon. The block around it closes the file afterwards.
        while (filler.write(block.data(), block.size())) {
        }
    }
    int refused = 0;
    // A few registrations may still fit into space the database already holds, so up to 20 are
    // tried. The loop stops at the first 503, which leaves refused at 1, or at 0 if none came.
    for (int i = 0; i < 20 && refused == 0; ++i) {
        refused += service.registerOnce() == 503;
    }
    EXPECT_EQ(refused, 1) << service.process().log();
    std::filesystem::remove(disk.path() + "/filler");
    EXPECT_EQ(service.registerOnce(), 200);
    EXPECT_EQ(service.process().stop(), 0);
    // How many were accepted before the disk was full is not fixed, so the rows are compared with
    // the count of 200 answers.
    EXPECT_EQ(service.storedRows(), service.accepted());
}

TEST(Faults, ADatabaseThatCannotBeWrittenEndsTheStartWithItsReason)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root, to run the server as another user";
    }
    TempDir dir;
    // Lets the user nobody enter and read the folder but not write to it.
    chmod(dir.path().c_str(), 0755);
    {
        // This service creates the database with a row in it. It lives only inside this block and
        // is gone before the second server starts on the same folder.
        Service first(dir.path(), kSettings);
        ASSERT_EQ(first.registerOnce(), 200);
    }
    // Owned by root and the server run as nobody: the folder and the file are read-only.
    std::filesystem::permissions(dir.path() + "/kelvara.sqlite3",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    ServerProcess server(kServer, {"--config", dir.path() + "/server.ini", "--data", dir.path()},
                         {"/usr/sbin/runuser", "-u", "nobody", "--"});
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.stop(), 1);
    EXPECT_NE(server.log().find("read-only"), std::string::npos) << server.log();
    // One line feed means one line: the reason alone, without a second message after it.
    EXPECT_EQ(std::count(server.log().begin(), server.log().end(), '\n'), 1) << server.log();
}

} // namespace
