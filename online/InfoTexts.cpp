/*
 * Pairs a title with the shared wording for each index, filled in with the build's service,
 * sponsor and contact names and the caller's web host.
 */
#include "online/InfoTexts.h"

#include "online/InfoTextSource.h"

namespace {

QString fill(int index, const QString& webHost)
{
    const InfoTextNames names{VARNESK_SERVICE_NAME, VARNESK_SPONSOR_NAME, webHost.toStdString(),
                              VARNESK_CONTACT_ADDRESS};
    return QString::fromStdString(infoTextBody(index, names));
}

} // namespace

InfoText infoText(int index, const QString& webHost)
{
    const QString service = QStringLiteral(VARNESK_SERVICE_NAME);
    switch (index) {
    case 1:
        return {QString::fromUtf8("Tävlingsregler"), fill(1, webHost)};
    case 2:
        return {"Om " + service, fill(2, webHost)};
    case 3:
        return {"About " + service, fill(3, webHost)};
    case 4:
        return {"How to play", fill(4, webHost)};
    // Index 0 and an index out of range, such as 7, take title and body together here.
    default:
        return {"Spelregler", fill(0, webHost)};
    }
}
