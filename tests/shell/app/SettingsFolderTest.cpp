/*
 * Checks how the identifier file moves from the folder "Kelvara" to "kelvara" under a settings
 * root, using real files in temporary folders. moveToOneFolder makes the move, identityFileToUse
 * then names the path to read, and startService loads the identifier from it. The two folder names
 * differ only in case, so the tests need a file system that tells them apart.
 */
#include "app/SettingsFolder.h"

#include "online/QtMachineIdentity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A missing file and an empty one both give an empty array, which lets an empty expectedNew stand
// for "no file".
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, since opening a QFile for writing does not make them.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The two identifiers differ so that the content found afterwards shows which file it came from.
const QByteArray kOldId = "[General]\nID=@ByteArray(0123456789abcdef)\n";
const QByteArray kNewId = "[General]\nID=@ByteArray(fedcba9876543210)\n";

TEST(SettingsFolder, TheEarlierIdentifierMovesOnceAndNothingIsLost)
{
    const struct
    {
        const char* name;
        bool oldThere;
        bool newThere;
        QByteArray expectedNew; // empty: no file in the game's folder afterwards
        bool oldRemains;
    } cases[] = {
        {"a first run has nothing to move", false, false, {}, false},
        {"the earlier layout moves", true, false, kOldId, false},
        {"already moved", false, true, kNewId, false},
        {"both: the one in use is kept, the other left alone", true, true, kNewId, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString former = root.filePath("Kelvara/ComputerID.conf");
        const QString target = root.filePath("kelvara/ComputerID.conf");
        ASSERT_EQ(identityFilePath(root.path()), target);
        if (c.oldThere) {
            ASSERT_TRUE(writeAll(former, kOldId));
        }
        if (c.newThere) {
            ASSERT_TRUE(writeAll(target, kNewId));
        }
        // The settings file of the game is already where it belongs and stays.
        ASSERT_TRUE(writeAll(root.filePath("kelvara/VarneskRescue.ini"), "[General]\ntime=5\n"));
        // The second pass expects exactly what the first did, so repeating the move must succeed
        // and change nothing, even when both files exist.
        for (int run = 0; run < 2; ++run) {
            EXPECT_TRUE(moveToOneFolder(root.path()));
            EXPECT_EQ(readAll(target), c.expectedNew);
            EXPECT_EQ(QFile::exists(former), c.oldRemains);
            EXPECT_EQ(QDir(root.filePath("Kelvara")).exists(), c.oldRemains)
                << "an emptied folder goes";
            EXPECT_EQ(readAll(root.filePath("kelvara/VarneskRescue.ini")), "[General]\ntime=5\n");
        }
        // Holds for the first-run row too, where no identifier file exists yet.
        EXPECT_EQ(identityFileToUse(root.path()), target);
    }
}

TEST(SettingsFolder, MovedIdentifierIsTheSameForTheService)
{
    QTemporaryDir root;
    const QString former = root.filePath("Kelvara/ComputerID.conf");
    ASSERT_TRUE(writeAll(former, kOldId));
    const MachineIdentity before = startService(17, former);
    ASSERT_TRUE(moveToOneFolder(root.path()));
    const MachineIdentity after = startService(17, identityFileToUse(root.path()));
    EXPECT_EQ(after.computerId, before.computerId);
    // Comparing before with after would also pass if both reads went wrong in the same way, so the
    // literal value is checked as well.
    EXPECT_EQ(std::string(after.computerId.begin(), after.computerId.end()), "0123456789abcdef");
}

TEST(SettingsFolder, AnIdentifierThatCannotMoveIsStillRead)
{
    QTemporaryDir root;
    const QString former = root.filePath("Kelvara/ComputerID.conf");
    ASSERT_TRUE(writeAll(former, kOldId));
    // A file where the game's folder should be: nothing can be moved into it.
    ASSERT_TRUE(writeAll(root.filePath("kelvara"), "not a folder"));
    EXPECT_FALSE(moveToOneFolder(root.path()));
    EXPECT_EQ(readAll(former), kOldId);
    // After a failed move the choice falls back to the former path, so the identifier stays the
    // same.
    EXPECT_EQ(identityFileToUse(root.path()), former);
    const MachineIdentity identity = startService(17, identityFileToUse(root.path()));
    EXPECT_EQ(std::string(identity.computerId.begin(), identity.computerId.end()),
              "0123456789abcdef");
}

} // namespace
