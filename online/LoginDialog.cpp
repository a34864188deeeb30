#include "online/LoginDialog.h"

#include "online/DialogFrame.h"
#include "online/OnlinePages.h"

#include "ui_LoginDialog.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

namespace {

const QString kTryAgain = QStringLiteral("Försök igen/Try again");

} // namespace

LoginDialog::LoginDialog(LoginContext& context, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::LoginDialog>())
    , context_(context)
{
    ui_->setupUi(this);
    // A title bar without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    keepWithGame(*this);
    setFixedSize(size());
    const std::int32_t score = context_.bestScore ? context_.bestScore() : 0;
    setWindowTitle(QStringLiteral("Registrera din poäng/Register your score (%1)").arg(score));
    const QString login = QString::fromStdString(context_.record.login);
    const QString password = QString::fromStdString(context_.record.password);
    ui_->loginEdit->setText(login);
    ui_->passwordEdit->setText(password);
    connect(ui_->okButton, &QPushButton::clicked, this, &LoginDialog::submitBestScore);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &LoginDialog::cancel);
    connect(ui_->newUserButton, &QPushButton::clicked, this,
            [this] { openPage(redirectPage(context_.settings, QStringLiteral("new_user"))); });
    if (login.isEmpty()) {
        ui_->loginEdit->setFocus();
    } else if (password.isEmpty()) {
        ui_->passwordEdit->setFocus();
    } else {
        ui_->okButton->setFocus();
    }
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::reject()
{
    if (!attemptRunning_) {
        cancel();
    }
}

void LoginDialog::cancel()
{
    if (context_.resyncClock) {
        context_.resyncClock();
    }
    done(QDialog::Rejected);
}

void LoginDialog::openPage(const QUrl& address)
{
    if (context_.openUrl) {
        context_.openUrl(address);
    }
}

void LoginDialog::submitBestScore()
{
    if (attemptRunning_) {
        return;
    }
    SubmissionRecord& record = context_.record;
    const QString login = ui_->loginEdit->text().left(SubmissionRecord::kMaxLoginLength);
    record.login = login.toStdString();
    record.password = ui_->passwordEdit->text().left(kMaxPasswordLength).toStdString();
    // Kept on purpose: the dialog waits 10 ms before it reads the record, as it always did.
    QThread::msleep(10);
    if (record.login.empty() || record.password.empty()) {
        return;
    }
    record.score = context_.bestScore ? context_.bestScore() : 0;
    record.gameTime = static_cast<std::int32_t>(context_.bestScoreTime);
    record.totalTime = static_cast<std::int32_t>(context_.storedPlayTime + context_.totalPlayTime);

    ui_->okButton->setText(QStringLiteral("Skickar/Sending..."));
    runAttempt();
    record.score = 0;

    // Only an answer of the server can say that a newer version exists; an attempt that got
    // none leaves the version of an earlier answer, which must not close the dialog again.
    const bool closeAfter = record.answered && record.version > 1;
    if (closeAfter) {
        openPage(newerVersionPage(context_.settings, record.version));
    }
    if (!record.answered) {
        // Nothing reached the server, or its answer did not reach us: the score stays.
        ui_->okButton->setText(kTryAgain);
        return;
    }
    switch (record.resultCode) {
    case SubmissionRecord::kNoLibrary:
        ui_->okButton->setText(kTryAgain);
        openPage(missingLibraryPage(context_.settings));
        break;
    case SubmissionRecord::kUnknownLogin:
        ui_->okButton->setText(kTryAgain);
        openPage(registrationPage(context_.settings));
        break;
    case SubmissionRecord::kWrongPassword:
        ui_->okButton->setText(kTryAgain);
        openPage(passwordReminderPage(context_.settings, login));
        break;
    case SubmissionRecord::kRegistered:
    case SubmissionRecord::kRegisteredAgain: {
        if (context_.resetScores) {
            context_.resetScores();
        }
        // Kept on purpose, spelling included: players have seen "registred" for years.
        QMessageBox confirmation(QMessageBox::NoIcon, QStringLiteral("Reg OK"),
                                 QStringLiteral("Din poäng har registrerats/Your score has been "
                                                "registred"),
                                 QMessageBox::Ok, this);
        confirmation.exec();
        if (context_.storeLastLogin) {
            context_.storeLastLogin(login);
        }
        done(QDialog::Accepted);
        return;
    }
    default:
        // Kept on purpose: any other answer leaves "Skickar/Sending..." on the button and the
        // dialog open, to try again or cancel.
        break;
    }
    if (closeAfter) {
        done(QDialog::Accepted);
    }
}

// The dialog stays painted while the attempt runs, but its buttons wait for the outcome.
void LoginDialog::runAttempt()
{
    QPointer<QWidget> focused = focusWidget();
    attemptRunning_ = true;
    for (QPushButton* button : {ui_->okButton, ui_->cancelButton, ui_->newUserButton}) {
        button->setEnabled(false);
    }
    if (context_.submit) {
        context_.submit(context_.record);
    } else {
        context_.record.answered = false;
    }
    for (QPushButton* button : {ui_->okButton, ui_->cancelButton, ui_->newUserButton}) {
        button->setEnabled(true);
    }
    attemptRunning_ = false;
    if (focused) {
        focused->setFocus();
    }
}

void runLoginDialog(QWidget* parent, LoginContext& context)
{
    LoginDialog dialog(context, parent);
    dialog.exec();
}
