#pragma once
// The login dialog: the player's e-mail address and password, and the registration of the
// run's best score with them. It tells the player the outcome by the text of its "OK"
// button, a confirmation box and the pages of the service that it opens. The main loop
// opens it modally with a LoginContext; the game stands still until it closes.

#include "online/OnlineSettings.h"
#include "online/SubmissionRecord.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class LoginDialog;
}

// What the dialog reads and changes of the game. The main loop fills it just before it
// opens the dialog.
struct LoginContext
{
    explicit LoginContext(SubmissionRecord& submission)
        : record(submission)
    {
    }

    // Keeps the typed login and password between attempts of one run.
    SubmissionRecord& record;
    // The run's best score (the score, not the holder value).
    std::function<std::int32_t()> bestScore;
    // After a registration: the run's best score and the current game's score back to 0,
    // so the same score is not offered twice.
    std::function<void()> resetScores;
    std::uint32_t bestScoreTime = 0;
    std::uint32_t storedPlayTime = 0;
    std::uint32_t totalPlayTime = 0;
    // "Avbryt/Cancel": the game does not catch up the time the dialog was open.
    std::function<void()> resyncClock;
    // Keeps the login as "lastLogin" for the next run; the password is never passed.
    std::function<bool(const QString&)> storeLastLogin;
    std::function<void(const QUrl&)> openUrl;
    OnlineSettings settings = defaultOnlineSettings();
    // One attempt; networkSubmitter() in the program.
    std::function<void(SubmissionRecord&)> submit;
};

class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxPasswordLength = 16;

    LoginDialog(LoginContext& context, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // Escape, and a close asked for by the desktop, answer "Avbryt/Cancel", except while an
    // attempt runs.
    void reject() override;

private:
    void submitBestScore();
    void runAttempt();
    void cancel();
    void openPage(const QUrl& address);

    std::unique_ptr<Ui::LoginDialog> ui_;
    LoginContext& context_;
    bool attemptRunning_ = false;
};

void runLoginDialog(QWidget* parent, LoginContext& context);
