/*
 * Carries out one registration attempt from start to end. submitScore checks the address, gathers
 * the machine's values on a worker thread, builds the body, posts it and copies the parsed numbers
 * into the record. programSubmitSetup and networkSubmitter package the settings and the gathering
 * into a callable that needs only a record.
 */
#include "online/ScoreSubmitter.h"

#include "online/OnlineSettings.h"
#include "online/QtMachineIdentity.h"
#include "online/ScorePost.h"

#include <QEventLoop>
#include <QThread>
#include <QUrl>

#include <ctime>
#include <memory>

namespace {

// Runs the gathering on a worker thread and keeps the caller's events flowing until it is
// done: the speed count alone takes three to four seconds.
FormValues gatherOnWorker(const std::function<FormValues()>& gather)
{
    FormValues values;
    if (!gather) {
        return values;
    }
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&values, &gather] { values = gather(); }));
    // The signal comes from the worker's thread and is queued for this one, so a finish between
    // the check below and exec() still ends the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished()) {
        loop.exec();
    }
    // The worker writes to values by reference, so it must have ended before values is returned
    // and the thread object destroyed.
    worker->wait();
    return values;
}

} // namespace

QUrl scoreAddress(const QString& scoreHost)
{
    const ScoreHostParts parts = splitScoreHost(scoreHost);
    QUrl address;
    address.setScheme(parts.tls ? QStringLiteral("https") : QStringLiteral("http"));
    // Strict parsing leaves the address invalid for a malformed host, which submitScore tests
    // before doing any work.
    address.setAuthority(parts.authority, QUrl::StrictMode);
    address.setPath(QStringLiteral("/r0004.asp"));
    return address;
}

void submitScore(SubmissionRecord& record, const SubmitSetup& setup)
{
    // Cleared first, so each early return below reports no answer and keeps the earlier numbers.
    record.answered = false;
    const QUrl address = scoreAddress(setup.scoreHost);
    if (!address.isValid() || address.host().isEmpty()) {
        return;
    }
    const FormValues values = gatherOnWorker(setup.gatherValues);
    const std::string body = buildFormBody(record, values, setup.fieldKey);

    ScorePost post;
    post.address = address;
    post.body = QByteArray(body.data(), static_cast<qsizetype>(body.size()));
    post.timeoutMs = setup.timeoutMs;
    post.replyLimit = static_cast<qsizetype>(kReplyLimit);
    ScorePostAnswer answer;
    postScoreForm(post, answer);
    if (!answer.answered) {
        return;
    }
    const QByteArray& received = answer.received;
    const ServerReply parsed = parseReply(
        std::string_view(received.constData(), static_cast<std::size_t>(received.size())));
    if (!parsed.answered) {
        return;
    }
    record.answered = true;
    record.resultCode = parsed.resultCode;
    record.version = parsed.version;
}

FormValues gatherProgramValues(const MachineIdentity& identity, const std::string& programPath)
{
    FormValues values;
    values.gameId = identity.gameId;
    // The clock handed over ticks in whole seconds.
    values.speed = measureSpeed([] { return static_cast<std::int64_t>(std::time(nullptr)); });
    values.systemText = describeThisSystem();
    const ProgramFileSum sum = programFileCrc(programPath);
    values.fileCrc = sum.crc;
    values.fileLength = sum.length;
    values.computerIdText = computerIdText(identity.computerId);
    return values;
}

SubmitSetup programSubmitSetup(const OnlineSettings& settings, const MachineIdentity& identity)
{
    SubmitSetup setup;
    setup.scoreHost = settings.scoreHost;
    setup.fieldKey = settings.fieldKey;
    // Captured by value because the gathering runs later and on another thread; the path is looked
    // up now, on the caller's.
    setup.gatherValues = [identity, path = programFilePath()] {
        return gatherProgramValues(identity, path);
    };
    return setup;
}

std::function<void(SubmissionRecord&)> networkSubmitter(SubmitSetup setup)
{
    return [setup = std::move(setup)](SubmissionRecord& record) { submitScore(record, setup); };
}
