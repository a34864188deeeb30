/*
 * Gives the online tests an application object, decoders for submitted forms, a small HTTP server
 * and synthetic key presses. In the server, accept() wires up each connection, read() gathers its
 * bytes in pending_ until the request is whole, and answer() replies according to behaviour. This
 * all hangs on Qt signals, so the server makes progress only while its thread runs an event loop.
 */
#include "tests/shell/online/OnlineTestSupport.h"

#include <QKeyEvent>
#include <QWidget>

namespace online_test {

QApplication& application()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *existing;
    }
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen while QApplication is constructed, so the variable must be set
    // first. A platform that is already named is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication made(argc, argv);
    return made;
}

std::string decodeField(const QByteArray& hex, const FieldKey& key)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::string text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // XOR undoes itself, so applying the same repeating key restores the text; with an
        // eight-byte key, byte 8 meets key[0] again.
        text += static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^
                                  key[static_cast<std::size_t>(i) % key.size()]);
    }
    return text;
}

std::vector<std::pair<QByteArray, QByteArray>> formFields(const QByteArray& body)
{
    std::vector<std::pair<QByteArray, QByteArray>> fields;
    for (const QByteArray& item : body.split('&')) {
        const qsizetype equals = item.indexOf('=');
        // Only the first equals sign divides, so "a=b=c" gives "a" and "b=c". Percent escapes are
        // left as they came.
        fields.emplace_back(item.left(equals), equals < 0 ? QByteArray() : item.mid(equals + 1));
    }
    return fields;
}

TestScoreServer::TestScoreServer()
{
    // Port 0 lets the system pick a free port, which port() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &TestScoreServer::accept);
}

void TestScoreServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestScoreServer::read(QTcpSocket* socket)
{
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }
    ReceivedRequest request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    // Without a Content-Length header this is 0, and the request is complete at the blank line.
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // The 4 is the blank-line marker: with headerEnd at 100 and a length of 20, 124 bytes are
    // needed.
    if (data.size() < headerEnd + 4 + length) {
        return;
    }
    request.body = data.mid(headerEnd + 4, length);
    // Ends the life of what data refers to, so the body has to be copied out before this.
    pending_.remove(socket);
    requests.append(request);
    if (onRequest) {
        onRequest(request);
    }
    answer(socket);
}

void TestScoreServer::answer(QTcpSocket* socket)
{
    switch (behaviour) {
    case Behaviour::NeverAnswer:
        return;
    case Behaviour::CloseUnanswered:
        break;
    case Behaviour::CloseMidReply:
        // Promises 50 bytes more than it sends, so the client sees the connection end too early.
        socket->write(statusLine + "\r\nContent-Length: " + QByteArray::number(body.size() + 50) +
                      "\r\nContent-Type: text/plain\r\n\r\n" + body);
        break;
    case Behaviour::Chunked:
        // No chunk sizes are added here; body must already contain them.
        socket->write(statusLine +
                      "\r\nTransfer-Encoding: chunked\r\nContent-Type: text/plain\r\n"
                      "Connection: close\r\n\r\n" +
                      body);
        break;
    case Behaviour::Answer:
        socket->write(statusLine + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body);
        break;
    }
    // Closes only after the pending bytes are written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}

quint16 refusingPort()
{
    QTcpServer probe;
    // Binding and closing again yields a port number that was free a moment ago.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void pressKey(QWidget* window, int key)
{
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace online_test
