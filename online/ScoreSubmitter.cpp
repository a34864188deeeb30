#include "online/ScoreSubmitter.h"

#include "online/QtMachineIdentity.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <ctime>
#include <memory>

namespace {

// The system's proxy configuration, as the game has always used it, except for the
// computer's own addresses.
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
            QHostAddress(host).isLoopback()) {
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        }
        return systemProxyForQuery(query);
    }
};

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
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished()) {
        loop.exec();
    }
    worker->wait();
    return values;
}

bool isSuccessStatus(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.toInt();
    return status.isValid() && code >= 200 && code <= 299;
}

} // namespace

QUrl scoreAddress(const QString& scoreHost)
{
    QString authority = scoreHost;
    QString scheme = QStringLiteral("http");
    if (scoreHost.startsWith(QLatin1StringView("https://"))) {
        scheme = QStringLiteral("https");
        authority = scoreHost.mid(8);
    } else if (scoreHost.startsWith(QLatin1StringView("http://"))) {
        authority = scoreHost.mid(7);
    }
    QUrl address;
    address.setScheme(scheme);
    address.setAuthority(authority, QUrl::StrictMode);
    address.setPath(QStringLiteral("/r0004.asp"));
    return address;
}

void submitScore(SubmissionRecord& record, const SubmitSetup& setup)
{
    record.answered = false;
    const QUrl address = scoreAddress(setup.scoreHost);
    if (!address.isValid() || address.host().isEmpty()) {
        return;
    }
    const FormValues values = gatherOnWorker(setup.gatherValues);
    const std::string body = buildFormBody(record, values, setup.fieldKey);

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);
    // A redirect is not the score server's answer, and the form holds the password.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("ZoviRive"));
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });

    QPointer<QNetworkReply> reply =
        manager.post(request, QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    QByteArray received;
    bool limitReached = false;
    auto readSome = [&] {
        const auto room = static_cast<qint64>(kReplyLimit) - received.size();
        if (room > 0) {
            received += reply->read(room);
        }
        limitReached = received.size() >= static_cast<qsizetype>(kReplyLimit);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        readSome();
        // The rest of a long reply is never read.
        if (limitReached) {
            loop.quit();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(setup.timeoutMs);
    if (!reply->isFinished()) {
        loop.exec();
    }
    deadline.stop();

    bool answered = false;
    if (limitReached) {
        answered = isSuccessStatus(*reply);
    } else if (!timedOut && reply->isFinished() && reply->error() == QNetworkReply::NoError &&
               isSuccessStatus(*reply)) {
        readSome();
        answered = true;
    }
    reply->disconnect(&loop);
    reply->abort();
    delete reply;
    if (!answered) {
        return;
    }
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
    setup.gatherValues = [identity, path = programFilePath()] {
        return gatherProgramValues(identity, path);
    };
    return setup;
}

std::function<void(SubmissionRecord&)> networkSubmitter(SubmitSetup setup)
{
    return [setup = std::move(setup)](SubmissionRecord& record) { submitScore(record, setup); };
}
