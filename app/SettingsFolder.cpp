#include "app/SettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kIdentityFile = QStringLiteral("ComputerID.conf");

QString formerIdentityFile(const QString& configRoot)
{
    return QDir(configRoot)
        .filePath(QLatin1String(kFormerIdentityOrganisation) + '/' + kIdentityFile);
}

// On a file system that ignores case the two folders are one, and nothing needs moving.
bool sameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString userConfigRoot()
{
    const QSettings where(QSettings::NativeFormat, QSettings::UserScope,
                          QLatin1String(kSettingsOrganisation), QStringLiteral("ComputerID"));
    return QFileInfo(where.fileName()).dir().absolutePath().section('/', 0, -2);
}

QString identityFilePath(const QString& configRoot)
{
    return QDir(configRoot).filePath(QLatin1String(kSettingsOrganisation) + '/' + kIdentityFile);
}

bool moveToOneFolder(const QString& configRoot)
{
    const QString former = formerIdentityFile(configRoot);
    const QString target = identityFilePath(configRoot);
    if (!QFileInfo(former).isFile() || sameFile(former, target)) {
        return true;
    }
    if (QFileInfo::exists(target)) {
        // The folder already has its own: the one in use is kept, the other left alone.
        return true;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::rename(former, target)) {
        return false;
    }
    // Only an empty folder goes.
    QDir(configRoot).rmdir(QLatin1String(kFormerIdentityOrganisation));
    return true;
}

QString identityFileToUse(const QString& configRoot)
{
    const QString target = identityFilePath(configRoot);
    const QString former = formerIdentityFile(configRoot);
    if (!QFileInfo::exists(target) && QFileInfo(former).isFile()) {
        return former;
    }
    return target;
}
