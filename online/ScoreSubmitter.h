#pragma once
// One registration attempt: gathers what the computer tells the score server, posts the
// score form to "/r0004.asp" and leaves the server's two numbers in the SubmissionRecord.
// The caller's window stays responsive meanwhile: the slow counting runs on a worker thread
// and the exchange on a local event loop, and the call returns when the attempt is over.

#include "online/MachineIdentity.h"
#include "online/OnlineSettings.h"
#include "online/ScoreForm.h"
#include "online/SubmissionRecord.h"

#include <QString>
#include <QUrl>

#include <functional>

// An attempt that has not ended after this long is given up: connecting and the whole
// exchange together.
constexpr int kSubmitTimeoutMs = 20000;

struct SubmitSetup
{
    QString scoreHost;
    FieldKey fieldKey{};
    int timeoutMs = kSubmitTimeoutMs;
    // Runs on a worker thread before the form is built.
    std::function<FormValues()> gatherValues;
};

// Where the form goes: http://HOST[:PORT]/r0004.asp, or https:// when the setting says so.
QUrl scoreAddress(const QString& scoreHost);

// Leaves resultCode and version of the reply in the record and sets answered. An attempt
// that gets no readable answer of the score server, for whatever reason, clears answered
// and keeps both numbers.
void submitScore(SubmissionRecord& record, const SubmitSetup& setup);

// The values of this computer and this program: the speed count, the system description,
// the checksum of the executable, the identifier and the game number.
FormValues gatherProgramValues(const MachineIdentity& identity, const std::string& programPath);

// The attempt as the game makes it, against the score server of the settings.
SubmitSetup programSubmitSetup(const OnlineSettings& settings, const MachineIdentity& identity);
std::function<void(SubmissionRecord&)> networkSubmitter(SubmitSetup setup);
