// The exchange of ScorePost.h on Qt Network; built as libvarnesk-network, never into the
// program itself.

#include "online/ScorePost.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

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

bool isSuccessStatus(const QNetworkReply& reply)
{
    // The attribute is invalid when no HTTP status arrived, for instance after a refused
    // connection.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.toInt();
    return status.isValid() && code >= 200 && code <= 299;
}

} // namespace

extern "C" Q_DECL_EXPORT void varneskPostScoreForm(const ScorePost& post, ScorePostAnswer& answer)
{
    answer = ScorePostAnswer();
    QNetworkAccessManager manager;
    // The manager takes ownership of the factory.
    manager.setProxyFactory(new SystemProxyFactory);
    // A redirect is not the score server's answer, and the form holds the password.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(post.address);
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

    QPointer<QNetworkReply> reply = manager.post(request, post.body);
    QByteArray& received = answer.received;
    bool limitReached = false;
    // Takes no more than the room left: with a limit of 16383 and 16000 bytes held, at most 383
    // are read.
    auto readSome = [&] {
        const auto room = static_cast<qint64>(post.replyLimit) - received.size();
        if (room > 0) {
            received += reply->read(room);
        }
        limitReached = received.size() >= post.replyLimit;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        readSome();
        // The rest of a long reply is never read.
        if (limitReached) {
            loop.quit();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(post.timeoutMs);
    // A reply that is already finished would not emit finished again, and the loop would then wait
    // for the deadline.
    if (!reply->isFinished()) {
        loop.exec();
    }
    deadline.stop();

    // Tested first because a reply cut off at the limit has usually not finished; its status alone
    // decides. A shorter reply must have ended in time and without error.
    if (limitReached) {
        answer.answered = isSuccessStatus(*reply);
    } else if (!timedOut && reply->isFinished() && reply->error() == QNetworkReply::NoError &&
               isSuccessStatus(*reply)) {
        // Collects what is still buffered in the reply before it is deleted.
        readSome();
        answer.answered = true;
    }
    // abort() can emit finished, so the handlers that refer to this function's locals are detached
    // first. The loop has returned by now, which allows a direct delete.
    reply->disconnect(&loop);
    reply->abort();
    delete reply;
}
