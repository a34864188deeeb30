// kelvara-load: the score service's load generator for the benchmark. Sends distinct game
// forms from several connections to one or more servers for a while and reports the rate,
// the accepted count and the latencies; or times the Argon2id check alone on all cores.
//
//   kelvara-load check SECONDS [PROCESSES]
//   kelvara-load hash PASSWORD [minimal]          one hash string, for loading members
//   kelvara-load post SECONDS|xCOUNT[+FIRST] CONNECTIONS MEMBERS PORT...

#include "online/ScoreForm.h"
#include "server/Passwords.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// As many threads as `processes` servers would run checks at once (each one per core).
int checkAlone(double seconds, unsigned processes)
{
    // Made once before the clock starts, so the cost of hashing is not part of the measured rate.
    const std::string hash = hashPassword("hemligt42");
    // hardware_concurrency may return 0 when the count is unknown; max then gives one thread per
    // process. Two processes on 8 cores give 16 threads.
    const unsigned cores = processes * std::max(1u, std::thread::hardware_concurrency());
    std::atomic<long> checks{0};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < cores; ++t) {
        threads.emplace_back([&] {
            while (Clock::now() < end) {
                // The 9 is the length of the password in bytes, and it has to follow if the text
                // changes.
                if (crypto_pwhash_str_verify(hash.c_str(), "hemligt42", 9) == 0) {
                    ++checks;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // A thread finishes the check it is in when the time runs out, so the rate is divided by the
    // time really taken, not by the seconds asked for.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.1f %u\n", checks / took, cores);
    return 0;
}

std::string form(int member, long serial)
{
    SubmissionRecord record;
    record.login = "load" + std::to_string(member) + "@example.com";
    record.password = "hemligt42";
    // Scores run from 100 to 499 and then start again: serial 450 gives 150.
    record.score = 100 + static_cast<std::int32_t>(serial % 400);
    record.gameTime = 600000;
    // The serial goes into the total time so that forms with the same member and score still
    // differ. The store keeps a form sent twice only once, so repeats would not measure new
    // registrations.
    record.totalTime = static_cast<std::int32_t>(serial);
    FormValues values;
    values.gameId = 17;
    values.speed = 1000;
    values.systemText = "CPU UNKNOWN Ver 6.1 Build 0";
    values.computerIdText = "03020100-0504-0706-0809-0A0B0C0D0E0F";
    return buildFormBody(record, values, *parseFieldKey("4B656C7661726131"));
}

int post(const std::string& amount, int connections, int members, std::vector<int> ports)
{
    // "xCOUNT" or "xCOUNT+FIRST": that many forms, numbered from FIRST (so that a later run
    // sends new ones).
    const bool counted = amount.starts_with("x");
    const auto plus = amount.find('+');
    // For x500+1000, first is 1000 and total 1500, so the serials sent are 1000 to 1499.
    const long first =
        counted && plus != std::string::npos ? std::stol(amount.substr(plus + 1)) : 0;
    // The count lies between the x and the plus sign. Without a plus sign, plus - 1 is still a
    // huge length, and substr stops at the end of the text.
    const long total = counted ? first + std::stol(amount.substr(1, plus - 1)) : 0;
    const double seconds = counted ? 0 : std::stod(amount);
    // All connections draw from this one counter, so no serial is sent twice in a run. In counted
    // mode each thread draws one number past the end, and stops without sending it.
    std::atomic<long> next{first};
    std::atomic<long> accepted{0};
    std::atomic<long> failed{0};
    std::mutex mutex;
    std::vector<double> latencies;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            // Connections are dealt out over the ports in turn: with 2 ports, connections 0, 2 and
            // 4 use the first, and 1 and 3 the second. Each thread has its own client.
            httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(c) % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30, 0);
            // Each thread collects its own times and adds them to the shared list once, at the
            // end, so the lock does not disturb the measurement.
            std::vector<double> mine;
            for (;;) {
                const long serial = next++;
                if (counted ? serial >= total : Clock::now() >= end) {
                    break;
                }
                // Taken before the form is built, so the latency includes that work as well as the
                // request.
                const auto sent = Clock::now();
                const auto result =
                    client.Post("/r0004.asp", form(static_cast<int>(serial % members), serial),
                                "application/x-www-form-urlencoded");
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                // A result is false when no answer came. Such requests count as failed, but their
                // times stay in the latencies.
                if (result && result->status == 200 &&
                    (result->body.starts_with("0") || result->body.starts_with("1"))) {
                    ++accepted;
                } else {
                    ++failed;
                }
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    // Picks from the sorted times by rounding down: with 10 of them, 0.99 gives index 9, the last.
    // The min keeps a share of 1.0 inside the list.
    auto at = [&](double share) {
        return latencies.empty()
                   ? 0.0
                   : latencies[std::min(latencies.size() - 1,
                                        static_cast<std::size_t>(share * latencies.size()))];
    };
    // rate accepted failed p50 p99 seconds
    std::printf("%.1f %ld %ld %.1f %.1f %.1f\n", accepted / took, accepted.load(), failed.load(),
                at(0.50), at(0.99), took);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before any hashing. libsodium returns 1 when it was already initialised, so only a
    // negative value is a failure.
    if (sodium_init() < 0) {
        return 1;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "check") {
        return checkAlone(std::stod(args[1]), args.size() == 3 ? std::stoul(args[2]) : 1);
    }
    if (args.size() >= 2 && args[0] == "hash") {
        if (args.size() == 3 && args[2] == "minimal") {
            // The smallest Argon2id libsodium allows: for loading many members quickly.
            char out[crypto_pwhash_STRBYTES];
            // The cost settings are written into the string itself, so a check needs nothing more
            // to verify a hash made this way.
            if (crypto_pwhash_str_alg(out, args[1].data(), args[1].size(),
                                      crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
                return 1;
            }
            std::puts(out);
        } else {
            std::puts(hashPassword(args[1]).c_str());
        }
        return 0;
    }
    // At least five arguments means at least one port, which post needs because it takes the
    // connection number modulo the number of ports.
    if (args.size() >= 5 && args[0] == "post") {
        std::vector<int> ports;
        for (std::size_t i = 4; i < args.size(); ++i) {
            ports.push_back(std::stoi(args[i]));
        }
        return post(args[1], std::stoi(args[2]), std::stoi(args[3]), ports);
    }
    std::cerr << "usage: kelvara-load check SECONDS [PROCESSES] | hash PASSWORD [minimal] |"
                 " post SECONDS|xCOUNT CONNECTIONS MEMBERS PORT...\n";
    return 2;
}
