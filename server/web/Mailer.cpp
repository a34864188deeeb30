/*
 * Queues mails and delivers them one at a time on a single worker thread. The constructor settles
 * the sender's name and address and then starts the worker; send adds to the queue and wakes it,
 * and run takes each mail out, formats it and passes it to the SMTP relay or to a file in the
 * folder. One mutex guards the queue and the two flags, and is released during delivery so that
 * send does not wait for the network. The other fields stay unchanged once the worker runs and are
 * read without the lock. Destruction lets the queue run empty before it joins the thread.
 */
#include "server/web/Mailer.h"

#include "server/web/CsrfGuard.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

// The length macro counts the terminating zero that libsodium writes, so the string is made one
// longer than the text and the zero is removed afterwards: three bytes need 4 + 1.
std::string base64(const std::string& text)
{
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()),
                      text.size(), sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

// A header value that may hold any character: plain when it is printable ASCII, otherwise
// the encoded-word form in UTF-8.
std::string headerText(const std::string& text)
{
    // CR and LF lie below 0x20 too, so a value with a line break is encoded and cannot begin a
    // header line of its own.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e) {
            return "=?UTF-8?B?" + base64(text) + "?=";
        }
    }
    return text;
}

// Gives the right-hand side for the Message-ID.
std::string domainOf(const std::string& address)
{
    const auto at = address.rfind('@');
    return at == std::string::npos ? std::string("localhost") : address.substr(at + 1);
}

// The read position of one transfer. It refers to the text without copying it, so the text must
// outlive the transfer.
struct Upload
{
    const std::string& text;
    std::size_t offset = 0;
};

// libcurl calls this repeatedly until it returns 0, which marks the end of the mail. Each call
// hands over at most size * count bytes and moves the offset: with 100 bytes of text and room for
// 64, the calls return 64, 36 and 0.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto& upload = *static_cast<Upload*>(user);
    const std::size_t length = std::min(size * count, upload.text.size() - upload.offset);
    std::copy_n(upload.text.data() + upload.offset, length, buffer);
    upload.offset += length;
    return length;
}

// The relay address without credentials, for the log.
std::string withoutCredentials(const std::string& url)
{
    const auto scheme = url.find("://");
    const auto at = url.find('@');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme) {
        return url;
    }
    // The 3 is the length of "://", so the scheme stays and everything up to and including the '@'
    // goes.
    return url.substr(0, scheme + 3) + url.substr(at + 1);
}

} // namespace

Mailer::Mailer(std::string smtpUrl, std::string from, std::filesystem::path folder)
    : smtpUrl_(std::move(smtpUrl))
    , from_(std::move(from))
    , folder_(std::move(folder))
{
    // "Name <address>" or a bare address; the envelope takes the address alone.
    const auto open = from_.rfind('<');
    const auto close = from_.rfind('>');
    // For "Name <a@b>" open is 5 and close is 9, which leaves "Name" after trimming and the three
    // characters "a@b". The name has to be taken out before from_ is overwritten.
    if (open != std::string::npos && close != std::string::npos && open < close) {
        std::string name = from_.substr(0, open);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        fromName_ = name;
        from_ = from_.substr(open + 1, close - open - 1);
    }
    // format writes the sender into a header unchanged, so a value that fails the test is replaced
    // here, once for all mails.
    if (!plainAddress(from_)) {
        from_ = "noreply@localhost";
    }
    if (fromName_.empty()) {
        fromName_ = "Kelvara";
    }
    // Started last, because run reads the fields set above without a lock.
    worker_ = std::thread([this] { run(); });
}

Mailer::~Mailer()
{
    {
        // Setting the flag under the mutex keeps it from falling between the worker's test of its
        // condition and its going to sleep, where the wake-up would be missed.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Returns only when the queue is empty, so with a slow relay this can take up to the transfer
    // timeout for each waiting mail.
    worker_.join();
}

// Only queues the mail; the outcome of the delivery is logged and not reported to the caller.
void Mailer::send(MailMessage message)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
    }
    wake_.notify_one();
}

void Mailer::flush()
{
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the mail being delivered has already left it; busy_
    // covers that one.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string Mailer::describe() const
{
    if (smtpUrl_.empty()) {
        return "mail: no SMTP relay configured; mails are written to " + folder_.string();
    }
    return "mail: sent through " + withoutCredentials(smtpUrl_) + " from " + from_;
}

// Checks characters and length rather than full address syntax. Spaces, line breaks, angle
// brackets and separators are refused because they could end the address or add another one, and
// so are letters outside ASCII.
bool Mailer::plainAddress(const std::string& address)
{
    if (address.empty() || address.size() > 254 || address.find('@') == std::string::npos) {
        return false;
    }
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '<' || c == '>' || c == ',' || c == ';' ||
            c == '"' || c == '(' || c == ')' || c == '\\') {
            return false;
        }
    }
    return true;
}

// Depends on its arguments alone, with time and id passed in, so equal input gives equal text. The
// two addresses are inserted as they are and must have passed plainAddress. The day and month
// names come from strftime and are English in the default C locale.
std::string Mailer::format(const MailMessage& message, const std::string& fromName,
                           const std::string& from, long long unixTime,
                           const std::string& messageId)
{
    const std::time_t when = static_cast<std::time_t>(unixTime);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);

    std::string text;
    text += "Date: " + std::string(date) + "\r\n";
    text += "From: " + headerText(fromName) + " <" + from + ">\r\n";
    text += "To: <" + message.to + ">\r\n";
    text += "Subject: " + headerText(message.subject) + "\r\n";
    text += "Message-ID: <" + messageId + "@" + domainOf(from) + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "Auto-Submitted: auto-generated\r\n\r\n";
    // Dropping CR and expanding LF gives CRLF for both kinds of input: "a\nb" and "a\r\nb" end up
    // the same.
    for (const char c : message.body) {
        if (c == '\n') {
            text += "\r\n";
        } else if (c != '\r') {
            text += c;
        }
    }
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
        text += "\r\n";
    }
    return text;
}

void Mailer::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Waking with nothing queued means that stopping_ is set. While mails remain the loop goes
        // on, even during a stop.
        if (queue_.empty()) {
            return;
        }
        MailMessage message = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, so flush cannot see an empty queue and an idle worker
        // while this mail is still in hand.
        busy_ = true;
        lock.unlock();

        // A refused mail is dropped: it goes neither to the relay nor to the folder.
        if (!plainAddress(message.to)) {
            std::cerr << "mail: refused an address that cannot go into a header\n";
        } else {
            const std::string text =
                format(message, fromName_, from_, static_cast<long long>(std::time(nullptr)),
                       randomHex(12));
            std::string error;
            if (smtpUrl_.empty()) {
                writeToFolder(text, "mail");
            } else if (!deliverBySmtp(message.to, text, error)) {
                std::cerr << "mail: the relay refused a mail (" << error << "); kept in "
                          << folder_.string() << "\n";
                writeToFolder(text, "unsent");
            }
        }

        // The lock must be held again both to change busy_ and for the next wait.
        lock.lock();
        busy_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

bool Mailer::deliverBySmtp(const std::string& to, const std::string& text, std::string& error)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error = "libcurl could not start";
        return false;
    }
    // libcurl keeps pointers to this object and to the recipient list, so both have to exist until
    // curl_easy_perform has returned.
    Upload upload{text};
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + to + ">").c_str());
    const std::string mailFrom = "<" + from_ + ">";
    curl_easy_setopt(curl, CURLOPT_URL, smtpUrl_.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // STARTTLS whenever the relay offers it; smtps:// addresses are TLS from the start.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // One thread serves the whole queue, so a relay that hangs would hold up all later mails
    // without these limits of 10 seconds to connect and 60 in total.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, which does not work well in a program
    // with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        error = curl_easy_strerror(result);
        return false;
    }
    return true;
}

bool Mailer::writeToFolder(const std::string& text, const char* kind)
{
    std::error_code ignored;
    // An error here needs no handling of its own, because the open below then fails and reports
    // it.
    std::filesystem::create_directories(folder_, ignored);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::filesystem::path path =
        folder_ / (std::string(stamp) + "-" + randomHex(4) + "." + kind + ".eml");
    // The mail holds a one-time link, so only the server's user may read it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::cerr << "mail: could not write " << path.string() << "; the mail is lost\n";
        return false;
    }
    std::size_t written = 0;
    // write may accept only part of the data, so the loop continues from where it stopped.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Closed before the result is judged, so the descriptor is released after a failed write as
    // well; close can itself report a late write error.
    const bool closed = ::close(fd) == 0;
    const bool complete = written == text.size() && closed;
    if (!complete) {
        std::cerr << "mail: could not write " << path.string() << " completely\n";
        return false;
    }
    std::cerr << "mail: written to " << path.string() << "\n";
    return true;
}
