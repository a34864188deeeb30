#include "server/HttpFront.h"

#include "server/ClientAddress.h"
#include "server/Passwords.h"
#include "server/ScoreService.h"
#include "server/web/PageKit.h"
#include "server/web/WebSite.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace {

// What the route says about its request, for the log line the logger writes afterwards on
// the same thread.
thread_local std::string requestNote;

int localPort(int socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    }
    return -1;
}

// Cuts every connection accepted on `port` that a worker has been reading from for longer
// than the limit without our sending anything: a request that trickles in, or a peer that
// went silent mid-request. A keep-alive connection that gets answers, and one still waiting
// for a worker, are left alone. The connections belong to cpp-httplib's
// workers, so they are found among the process's open sockets and shut down (not closed):
// the worker's read then ends and it closes the socket itself. A socket is known by its
// inode, so a descriptor number used again counts as a new connection.
class ConnectionWatchdog
{
public:
    ConnectionWatchdog(int listenSocket, std::chrono::seconds limit)
        : listenSocket_(listenSocket)
        , limit_(limit)
        , thread_([this] { run(); })
    {
    }

    ~ConnectionWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void run()
    {
        const int port = localPort(listenSocket_);
        std::unique_lock lock(mutex_);
        while (
            !wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping_; })) {
            sweep(port, std::chrono::steady_clock::now());
        }
    }

    void sweep(int port, std::chrono::steady_clock::time_point now)
    {
        std::map<ino_t, std::chrono::steady_clock::time_point> seen;
        DIR* folder = opendir("/proc/self/fd");
        if (!folder) {
            return;
        }
        while (const dirent* entry = readdir(folder)) {
            const int fd = std::atoi(entry->d_name);
            if (fd <= 2 || fd == listenSocket_ || fd == dirfd(folder)) {
                continue;
            }
            struct stat info
            {
            };
            if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode) || localPort(fd) != port) {
                continue;
            }
            sockaddr_storage peer{};
            socklen_t length = sizeof peer;
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
                continue;
            }
            const auto known = opened_.find(info.st_ino);
            const auto since = known == opened_.end() ? now : known->second;
            seen.emplace(info.st_ino, since);
            tcp_info tcp{};
            socklen_t tcpLength = sizeof tcp;
            const bool silent = getsockopt(fd, IPPROTO_TCP, TCP_INFO, &tcp, &tcpLength) == 0 &&
                                std::chrono::milliseconds(tcp.tcpi_last_data_sent) > limit_;
            // Bytes not yet read mean the connection still waits for a worker: not its fault.
            int unread = 0;
            const bool waiting = ioctl(fd, SIOCINQ, &unread) == 0 && unread > 0;
            if (now - since > limit_ && silent && !waiting) {
                struct stat again
                {
                };
                if (fstat(fd, &again) == 0 && again.st_ino == info.st_ino) {
                    shutdown(fd, SHUT_RDWR);
                }
            }
        }
        closedir(folder);
        opened_ = std::move(seen);
    }

    int listenSocket_;
    std::chrono::seconds limit_;
    std::map<ino_t, std::chrono::steady_clock::time_point> opened_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace

struct HttpFront::Impl
{
    Impl(const ServerConfig& configIn, Store& storeIn)
        : config(configIn)
        , service(configIn, storeIn)
        , site(configIn, storeIn)
    {
    }

    const ServerConfig& config;
    ScoreService service;
    WebSite site;
    httplib::Server http;
    std::atomic<int> listenSocket{-1};
    int port = -1;
    std::unique_ptr<ConnectionWatchdog> watchdog;

    void setUp()
    {
        const int threads = config.threads;
        http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        http.set_socket_options([this](socket_t socket) {
            httplib::default_socket_options(socket);
            listenSocket = socket;
        });
        http.set_read_timeout(config.ioTimeoutSeconds, 0);
        http.set_write_timeout(config.ioTimeoutSeconds, 0);
        http.set_keep_alive_timeout(config.ioTimeoutSeconds);
        // A few requests per connection, so that connections beyond the workers get their turn.
        http.set_keep_alive_max_count(5);
        // Replies are small and written at once; waiting to fill a segment only adds latency.
        http.set_tcp_nodelay(true);
        http.set_payload_max_length(config.maxBodyBytes);

        http.Post("/r0004.asp", [this](const httplib::Request& request,
                                       httplib::Response& response) {
            const ProtocolAnswer answer =
                service.handle(request.body, clientAddress(config, request), std::time(nullptr));
            response.status = answer.status;
            response.set_content(answer.body, "text/plain");
            requestNote = answer.note;
            // The body carries the password in a form anyone can undo; it goes as
            // soon as it has been read. The library made the request, so it may be
            // written here.
            auto& mutableRequest = const_cast<httplib::Request&>(request);
            wipeSecret(mutableRequest.body);
            for (auto& param : mutableRequest.params) {
                wipeSecret(param.second);
            }
        });
        // A refusal the library makes itself (too large, malformed) still carries a body
        // that the game does not read as a success.
        http.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
            if (request.path == "/r0004.asp" && response.body.empty()) {
                response.set_content(std::to_string(kRefusedBody) + "\n", "text/plain");
            }
        });
        http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            std::string line = pagekit::isoTime(pagekit::now()) + " " +
                               clientAddress(config, request) + " " + request.method + " " +
                               request.path + " " + std::to_string(response.status) + " " +
                               std::to_string(response.body.size());
            if (!requestNote.empty()) {
                line += " " + requestNote;
                requestNote.clear();
            }
            line += "\n";
            std::fputs(line.c_str(), stderr);
        });
        site.install(http);
    }
};

HttpFront::HttpFront(const ServerConfig& config, Store& store)
    : impl_(std::make_unique<Impl>(config, store))
{
    impl_->setUp();
}

HttpFront::~HttpFront() = default;

bool HttpFront::bind(std::string& error)
{
    const auto& config = impl_->config;
    if (config.listenPort == 0) {
        impl_->port = impl_->http.bind_to_any_port(config.listenHost);
    } else if (impl_->http.bind_to_port(config.listenHost, config.listenPort)) {
        impl_->port = config.listenPort;
    }
    if (impl_->port <= 0) {
        error = "cannot listen on " + config.listenHost + ":" + std::to_string(config.listenPort);
        return false;
    }
    // The library's backlog is a handful; a burst of players needs room to wait.
    if (impl_->listenSocket >= 0) {
        ::listen(impl_->listenSocket, 1024);
        impl_->watchdog = std::make_unique<ConnectionWatchdog>(
            impl_->listenSocket, std::chrono::seconds(config.requestTimeoutSeconds));
    }
    return true;
}

int HttpFront::port() const
{
    return impl_->port;
}

bool HttpFront::serve()
{
    const bool served = impl_->http.listen_after_bind();
    impl_->watchdog.reset();
    return served;
}

void HttpFront::stop()
{
    impl_->http.stop();
}
