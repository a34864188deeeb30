/*
 * Exercises the computer identifier kept in a settings store and the text that describes the
 * system. Each fixture test works on an INI file in its own temporary folder: storeId() plants raw
 * bytes, ensure() lets ensureComputerId() read or make the identifier, and storedId() reads back
 * what the file holds. These three each open and close their own QSettings, so a result passes
 * between them only through that file. The remaining tests run startService() against a redirected
 * default store and match describeThisSystem() with a pattern.
 */
#include "online/QtMachineIdentity.h"

#include "app/SettingsFolder.h"
#include "tests/shell/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// GoogleTest builds a new fixture object for each test, so dir starts empty and no identifier
// leaks from one test to another.
class IdentityStore : public ::testing::Test
{
protected:
    IdentityStore() { online_test::application(); }

    QString storePath() const { return dir.filePath(QStringLiteral("ComputerID.ini")); }

    QByteArray storedId()
    {
        QSettings store(storePath(), QSettings::IniFormat);
        return store.value(QStringLiteral("ID")).toByteArray();
    }

    void storeId(const QByteArray& bytes)
    {
        // The destructor of store writes the value out, so it must go out of scope before ensure()
        // reads the same path.
        QSettings store(storePath(), QSettings::IniFormat);
        store.setValue(QStringLiteral("ID"), bytes);
    }

    MachineIdentity ensure()
    {
        MachineIdentity identity;
        QSettings store(storePath(), QSettings::IniFormat);
        ensureComputerId(identity, store);
        return identity;
    }

    QTemporaryDir dir;
};

TEST_F(IdentityStore, MakesTheIdentifierOnceAndReadsItAfterwards)
{
    const MachineIdentity first = ensure();
    const QByteArray stored = storedId();
    ASSERT_EQ(stored.size(), 16);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first.computerId.data()), 16), stored);
    EXPECT_NE(first.computerId, ComputerId{});

    const MachineIdentity second = ensure();
    EXPECT_EQ(second.computerId, first.computerId);
    EXPECT_EQ(computerIdText(second.computerId), computerIdText(first.computerId));
}

TEST_F(IdentityStore, KeepsTheGuidLayoutSoTheTextShowsARandomGuid)
{
    // A random GUID carries version 4 in the top digit of its third number and the variant
    // in the top bits of its first single byte; both show only when the numbers are
    // stored little-endian.
    const std::string text = computerIdText(ensure().computerId);
    // 32 hex digits and 4 hyphens. The length has to hold before the fixed positions are read:
    // 8+1+4+1 puts the third group at 14, and 14+4+1 puts the fourth at 19.
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4');
    // The variant's top two bits are 10, which leaves only 8, 9, A or B as the digit, here in
    // upper case.
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
}

TEST_F(IdentityStore, ReplacesAnIdentifierThatIsTooLong)
{
    // One byte over the 16 that an identifier holds.
    const QByteArray tooLong(17, '\x5A');
    storeId(tooLong);
    const MachineIdentity identity = ensure();
    const QByteArray stored = storedId();
    EXPECT_EQ(stored.size(), 16);
    // Cutting the old value down to 16 bytes would pass the size check above; this shows that a
    // new identifier was made instead.
    EXPECT_NE(stored, tooLong.left(16));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(identity.computerId.data()), 16), stored);
}

TEST_F(IdentityStore, UsesAShortIdentifierAsItIs)
{
    storeId(QByteArray("\x01\x02\x03\x04\x05", 5));
    const MachineIdentity identity = ensure();
    ComputerId expected{};
    for (std::size_t i = 0; i < 5; ++i) {
        expected[i] = static_cast<std::uint8_t>(i + 1);
    }
    EXPECT_EQ(identity.computerId, expected);
    // The eleven missing bytes are zero in memory only; the stored value keeps its five.
    EXPECT_EQ(storedId().size(), 5);
}

TEST_F(IdentityStore, AStoreThatCannotBeWrittenKeepsTheFreshIdentifierForTheRun)
{
    // A folder that cannot be made, since a file of that name is in the way.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("blocker/sub/ComputerID.ini"));
    auto ensureIn = [&path] {
        MachineIdentity identity;
        QSettings store(path, QSettings::IniFormat);
        ensureComputerId(identity, store);
        EXPECT_NE(store.status(), QSettings::NoError);
        return identity;
    };
    const MachineIdentity first = ensureIn();
    EXPECT_NE(first.computerId, ComputerId{});
    EXPECT_EQ(computerIdText(first.computerId)[14], '4');
    // Nothing was kept, so the next run has an identifier of its own.
    EXPECT_NE(ensureIn().computerId, first.computerId);
}

TEST_F(IdentityStore, StartServiceKeepsTheIdentifierInTheServicesOwnStore)
{
    // The default store is pointed at a folder of the test's own, and back afterwards.
    const QString userPath =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // setPath() affects only QSettings objects made after it, so it has to come before
    // startService() opens the default store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // The path is shared by the whole process, so the guard puts it back however the test ends.
    const auto restore = qScopeGuard([&userPath] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userPath);
    });
    const QString file = identityFilePath(dir.path());
    const MachineIdentity first = startService(kGameId, file);
    const MachineIdentity second = startService(kGameId, file);
    EXPECT_EQ(first.gameId, 17);
    EXPECT_NE(first.computerId, ComputerId{});
    EXPECT_EQ(second.computerId, first.computerId);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kelvara"),
                    QStringLiteral("ComputerID"));
    EXPECT_EQ(store.fileName(), file) << "the identifier lies beside the game's settings";
    EXPECT_EQ(userConfigRoot(), dir.path());
    EXPECT_EQ(store.value(QStringLiteral("ID")).toByteArray().size(), 16);
}

TEST(SystemDescription, DescribesThisComputerInOneOfTheKnownFormats)
{
    static const QRegularExpression format(QStringLiteral(
        "^CPU (INTEL PENTIUM|MIPS R4000|ALPHA 21064|UNKNOWN) Ver \\d+\\.\\d+ Build \\d+$"));
    // The version needs a dot: "Ver 10.0 Build 19045" fits, "Ver 10 Build 19045" does not.
    const QString text = QString::fromStdString(describeThisSystem());
    EXPECT_TRUE(format.match(text).hasMatch()) << text.toStdString();
}

} // namespace
