/*
 * Runs the settings store on real INI files in a temporary folder. Values must survive a reopen,
 * unusable ones read as zero or nothing, and a file that cannot be opened or parsed must leave the
 * program in its first-run state and refuse writes. Each test calls openFile before anything else;
 * some then pass the store to readStartupSettings or readOnlineSettings to see what the program
 * makes of it.
 */
#include "app/SettingsKey.h"

#include "app/DesktopProgram.h"
#include "online/OnlinePages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsStore : public ::testing::Test
{
protected:
    QString path(const QString& name = "VarneskRescue.ini") const { return dir.filePath(name); }

    // The assertion inside only leaves this helper, not the calling test, and it requires the void
    // return type.
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // An unreadable file gives an empty array, so comparisons with non-empty content fail as they
    // should.
    QByteArray readFile(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(SettingsStore, KeepsNumbersAndTextsAcrossRuns)
{
    {
        // The inner scope destroys this store before the second one opens, so the values read back
        // come from the file.
        SettingsKey settings;
        ASSERT_TRUE(settings.openFile(path()));
        // Above 2147483647, the largest signed 32-bit number, so it survives only if handled as
        // unsigned.
        EXPECT_TRUE(settings.writeDword("time", 4000000000u));
        // The comma matters: unquoted in the file, it would read back as a list, which readString
        // refuses.
        EXPECT_TRUE(settings.writeString("lastLogin", "anna+test@example.com, ok"));
        EXPECT_TRUE(settings.writeDword("hasDisplayedInstructions", 1));
    }
    SettingsKey again;
    ASSERT_TRUE(again.openFile(path()));
    EXPECT_EQ(again.readDword("time"), 4000000000u);
    EXPECT_EQ(again.readDword("hasDisplayedInstructions"), 1u);
    EXPECT_EQ(again.readString("lastLogin").value_or("missing"), "anna+test@example.com, ok");
}

TEST_F(SettingsStore, MissingOrMalformedValuesReadAsNothing)
{
    // The values sit at the limits: 4294967296 is 2^32, one more than 32 bits hold, and a text of
    // 1023 characters is accepted while 1024 is refused.
    writeFile(path(), "[General]\n"
                      "negative=-5\n"
                      "tooBig=4294967296\n"
                      "word=twelve\n"
                      "list=a,b\n"
                      "longest=" +
                          QByteArray(1023, 'x') + "\n" + "tooLong=" + QByteArray(1024, 'x') + "\n");
    SettingsKey settings;
    ASSERT_TRUE(settings.openFile(path()));
    const char* zeroNumbers[] = {"missing", "negative", "tooBig", "word", "list"};
    for (const char* name : zeroNumbers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(settings.readDword(name), 0u);
    }
    EXPECT_FALSE(settings.readString("missing"));
    EXPECT_FALSE(settings.readString("list"));
    EXPECT_FALSE(settings.readString("tooLong"));
    EXPECT_EQ(settings.readString("longest").value_or("").size(), 1023);
}

TEST_F(SettingsStore, UnwritablePlaceFailsWritesAndPlaysAsFirstRun)
{
    // A settings file inside something that is not a folder can never be written.
    writeFile(path("plain-file"), "not a folder");
    SettingsKey settings;
    settings.openFile(path("plain-file") + "/VarneskRescue.ini");
    EXPECT_FALSE(settings.writeDword("hasDisplayedInstructions", 1));
    EXPECT_FALSE(settings.writeString("lastLogin", "anna@example.com"));

    // A fresh store on the same path finds nothing kept from the failed writes, so the flag still
    // reads as a first run.
    SettingsKey later;
    later.openFile(path("plain-file") + "/VarneskRescue.ini");
    ProgramState state;
    EXPECT_TRUE(readStartupSettings(later, state).firstRun);
    EXPECT_EQ(state.storedPlayTime, 0u);
}

TEST_F(SettingsStore, WriteAfterAFailedOneReportsItsOwnOutcome)
{
    writeFile(path("later-folder"), "not a folder yet");
    SettingsKey settings;
    settings.openFile(path("later-folder") + "/VarneskRescue.ini");
    EXPECT_FALSE(settings.writeDword("time", 5));
    // Swapping the plain file for a real folder makes the same path writable while the store
    // object stays the same.
    ASSERT_TRUE(QFile::remove(path("later-folder")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("later-folder"));
    // Must report success although the previous write on this store failed.
    EXPECT_TRUE(settings.writeString("lastLogin", "anna@example.com"));
    const QByteArray written = readFile(path("later-folder") + "/VarneskRescue.ini");
    EXPECT_TRUE(written.contains("lastLogin=anna@example.com")) << written.toStdString();
    EXPECT_FALSE(written.contains("time=")) << "the failed value went out with the next write";
}

TEST_F(SettingsStore, UnreadableFileIsAFirstRunAndStaysUntouched)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("VarneskRescue.ini")); // a folder where the file belongs
    SettingsKey settings;
    EXPECT_FALSE(settings.openFile(path()));
    ProgramState state;
    // Reading from a store whose openFile failed is allowed and gives the defaults.
    EXPECT_TRUE(readStartupSettings(settings, state).firstRun);
    EXPECT_FALSE(settings.writeDword("time", 5));
}

TEST_F(SettingsStore, DamagedFileIsNeverOverwritten)
{
    // The second section header lacks its closing bracket. The lines around it look usable, but
    // the file is rejected as a whole, so the instructions flag does not count and firstRun stays
    // true.
    const QByteArray damaged = "[General]\ntime=90000\n[General\nhasDisplayedInstructions=1\n";
    writeFile(path(), damaged);
    SettingsKey settings;
    EXPECT_FALSE(settings.openFile(path()));
    ProgramState state;
    EXPECT_TRUE(readStartupSettings(settings, state).firstRun);
    EXPECT_FALSE(settings.writeDword("hasDisplayedInstructions", 1));
    EXPECT_FALSE(settings.writeDword("time", 1));
    // Compared byte for byte, so even a tidied-up rewrite of the file would fail.
    EXPECT_EQ(readFile(path()), damaged);
}

TEST_F(SettingsStore, WriteReplacesTheFileWhole)
{
    SettingsKey settings;
    ASSERT_TRUE(settings.openFile(path()));
    ASSERT_TRUE(settings.writeDword("time", 7));
    ASSERT_TRUE(settings.writeDword("time", 8));
    // No temporary file is left beside it, and what is there reads back complete.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VarneskRescue.ini"});
    EXPECT_TRUE(readFile(path()).contains("time=8"));
}

TEST_F(SettingsStore, HostsFromTheSettingsOnlyWhenTheyArePlainHostNames)
{
    writeFile(path(), "[General]\nredirectHost=games.example.org:8080\n"
                      "webHost=\"evil.example/path?x=1\"\n");
    SettingsKey settings;
    ASSERT_TRUE(settings.openFile(path()));
    const OnlineSettings online = readOnlineSettings(settings);
    EXPECT_EQ(online.redirectHost, "games.example.org:8080");
    // A value with a path and query is not a host name, so the built-in host stays in place.
    EXPECT_EQ(online.webHost, VARNESK_WEB_HOST);
    // The accepted host goes into the page address with its port.
    EXPECT_EQ(redirectPage(online, "varnesk").toString(),
              "http://games.example.org:8080/redirect.asp?gameid=17&button=varnesk");
}

} // namespace
