#pragma once
// Sends the site's mails (address confirmation, new password) from a thread of its own, so a
// page answers at once and in the same time whether or not a mail goes out. With an SMTP relay
// configured the mail goes there (libcurl); without one, or when the relay refuses it, the
// mail is written to a folder as a file the operator can read, so nothing is lost.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct MailMessage
{
    std::string to;
    std::string subject;
    // Plain text in UTF-8, lines separated by "\n".
    std::string body;
};

class Mailer
{
public:
    // smtpUrl "smtp://host[:port]" or "smtps://..." (credentials may be in the address);
    // empty for none. from is "Name <address>" or a bare address.
    Mailer(std::string smtpUrl, std::string from, std::filesystem::path folder);
    // Delivers what is still queued, then stops.
    ~Mailer();
    Mailer(const Mailer&) = delete;
    Mailer& operator=(const Mailer&) = delete;

    void send(MailMessage message);
    // Waits until every queued mail has been handed over or written (for an orderly stop).
    void flush();

    // One line for the start-up log: where mail goes.
    std::string describe() const;

    // The message as it goes over the wire: headers, an empty line, the body, CRLF lines.
    static std::string format(const MailMessage& message, const std::string& fromName,
                              const std::string& from, long long unixTime,
                              const std::string& messageId);
    // An address that can be handed to the relay and put in a header as it is.
    static bool plainAddress(const std::string& address);

private:
    void run();
    bool deliverBySmtp(const std::string& to, const std::string& text, std::string& error);
    bool writeToFolder(const std::string& text, const char* kind);

    std::string smtpUrl_;
    std::string from_;
    std::string fromName_;
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<MailMessage> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
