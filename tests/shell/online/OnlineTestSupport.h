#pragma once
// Helpers of the online service's shell tests: the application they run in, a score server
// of their own on the loopback interface, and a way to act on a modal dialog while it runs.

#include "online/ScoreForm.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <ostream>

// Failed comparisons of texts show the text. Internal to each test file that includes this.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace online_test {

// The shell tests normally share one QApplication made by their main; this makes one when
// they run without it.
QApplication& application();

constexpr FieldKey kTestKey = {0x13, 0x57, 0x9B, 0xDF, 0x24, 0x68, 0xAC, 0xE0};

std::string decodeField(const QByteArray& hex, const FieldKey& key = kTestKey);
// The body's fields, name and value, in the order they came.
std::vector<std::pair<QByteArray, QByteArray>> formFields(const QByteArray& body);

struct ReceivedRequest
{
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// An HTTP server on 127.0.0.1 and a free port that answers every request as told.
class TestScoreServer : public QObject
{
public:
    enum class Behaviour
    {
        Answer,          // status, then the body, then close
        NeverAnswer,     // reads the request and says nothing
        CloseMidReply,   // promises a longer body than it sends, then closes
        CloseUnanswered, // reads the request and closes without a word
        Chunked          // status, then the body as the raw text of a chunked transfer
    };

    TestScoreServer();

    quint16 port() const { return server_.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    Behaviour behaviour = Behaviour::Answer;
    QByteArray statusLine = "HTTP/1.1 200 OK";
    QByteArray body = "0";
    // Runs when a whole request has arrived, before the answer goes out.
    std::function<void(const ReceivedRequest&)> onRequest;
    QList<ReceivedRequest> requests;

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket);

    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> pending_;
};

// A loopback port that nothing listens on.
quint16 refusingPort();

// Runs action on the next modal widget of type T as soon as it is open.
template <class T> void onNextModal(std::function<void(T*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(widget);
        }
    });
    poll->start();
}

// Sends a key press and release to the widget that has the keyboard focus in window, as
// typing would.
void pressKey(QWidget* window, int key);

} // namespace online_test
