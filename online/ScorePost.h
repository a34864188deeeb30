#pragma once
// The one exchange with the score server over HTTP: the form posted, the first bytes of the
// reply read. It lives in a library of its own (libvarnesk-network), which the program
// opens at the first registration, so that Qt Network and what it needs are loaded only
// by a run that registers a score.

#include <QByteArray>
#include <QStringList>
#include <QUrl>

struct ScorePost
{
    QUrl address;
    QByteArray body;
    int timeoutMs = 0;
    qsizetype replyLimit = 0;
};

struct ScorePostAnswer
{
    // A 2xx reply that ended, or reached the limit, before the deadline.
    bool answered = false;
    QByteArray received;
};

// The name the library exports the exchange under, and its type. Only what links the
// library itself (the tests) may call it by name; the program opens the library.
inline constexpr const char* kPostScoreFormSymbol = "varneskPostScoreForm";
using PostScoreFormFunction = void (*)(const ScorePost& post, ScorePostAnswer& answer);
extern "C" void varneskPostScoreForm(const ScorePost& post, ScorePostAnswer& answer);

// Runs the exchange through the library; an answer without "answered" when the library
// cannot be opened.
void postScoreForm(const ScorePost& post, ScorePostAnswer& answer);

// The exchange of the library in the first of these folders that has it; null when none.
PostScoreFormFunction loadPostScoreForm(const QStringList& folders);
