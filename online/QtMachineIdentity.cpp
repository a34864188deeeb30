#include "online/QtMachineIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QUuid>

#include <sys/utsname.h>

#include <algorithm>
#include <cstring>

namespace {

// The identifier's bytes as a GUID lies in memory: the first three numbers little-endian.
ComputerId bytesOf(const QUuid& uuid)
{
    ComputerId id{};
    for (int i = 0; i < 4; ++i) {
        id[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(uuid.data1 >> (8 * i));
    }
    for (int i = 0; i < 2; ++i) {
        id[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(uuid.data2 >> (8 * i));
        id[static_cast<std::size_t>(6 + i)] = static_cast<std::uint8_t>(uuid.data3 >> (8 * i));
    }
    std::copy(std::begin(uuid.data4), std::end(uuid.data4), id.begin() + 8);
    return id;
}

} // namespace

MachineIdentity startService(std::int32_t gameId, const QString& storeFile)
{
    MachineIdentity identity;
    QSettings store(storeFile, QSettings::NativeFormat);
    ensureComputerId(identity, store);
    identity.gameId = gameId;
    return identity;
}

void ensureComputerId(MachineIdentity& identity, QSettings& store)
{
    identity.computerId = {};
    // A store that is there but cannot be read is the one case without an identifier.
    if (store.status() == QSettings::AccessError) {
        return;
    }
    const QVariant stored = store.value(QStringLiteral("ID"));
    const QByteArray bytes = stored.toByteArray();
    if (stored.isValid() && static_cast<std::size_t>(bytes.size()) <= identity.computerId.size()) {
        std::memcpy(identity.computerId.data(), bytes.constData(),
                    static_cast<std::size_t>(bytes.size()));
        return;
    }
    // The fresh identifier serves this run whatever the write does; a store that cannot be
    // written only means the next run makes another.
    identity.computerId = bytesOf(QUuid::createUuid());
    store.setValue(QStringLiteral("ID"),
                   QByteArray(reinterpret_cast<const char*>(identity.computerId.data()),
                              static_cast<qsizetype>(identity.computerId.size())));
    store.sync();
}

std::string describeThisSystem()
{
    utsname names{};
    if (uname(&names) != 0) {
        return describeSystem(SystemVersion{}, ProcessorType::Unknown);
    }
    return describeSystem(parseKernelRelease(names.release),
                          processorTypeForArchitecture(names.machine));
}

std::string programFilePath()
{
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}
