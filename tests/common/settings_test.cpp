/*
 * Checks how settings are addressed, saved and reloaded, and how the program folder uses them to
 * choose databases, search for files and erase temporary ones. Tests of saving and of database
 * choice open further workstations on the same path, because what counts there is what the files
 * hold and not what one workstation remembers. The message box test at the end needs no folder.
 */
#include "platform/values/files.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

namespace tarvo::test {
namespace {

TEST(Settings, AreAddressedByCodePageByte)
{
    Settings settings = Settings::defaults();
    settings.set(option::dealerPriceNames[0], "甲乙");
    settings.set(option::closingDate, "0095.01.31");
    // Seven bytes but six characters: "L00" takes three, the Chinese character two and the spaces
    // two.
    EXPECT_EQ(settings.getmark(293, 7), "L00甲  ");
    EXPECT_EQ(settings.closingDate(), Date(2006, 1, 31));
    // The string ends at byte 500, so only two of the five bytes asked for exist.
    EXPECT_EQ(settings.getmark(499, 5), "  ");
    EXPECT_EQ(settings.get2mark(399, 4), "00  ");
    // A day that does not exist and a blank date mask both give an empty date, without an
    // exception.
    EXPECT_TRUE(getdate("0113.02.30").isEmpty());
    EXPECT_TRUE(getdate("    .  .  ").isEmpty());
}

TEST(Settings, SavingKeepsWhatAnotherWorkstationSavedAndNoSecret)
{
    Installation here;
    Station there(here.path());
    // Saved after `here` has loaded its settings, so the copy held by `here` is out of date. Its
    // save below must start from the file, or this date would be lost.
    there.set(option::closingDate, "0113.01.31");
    there.set(option::phrasesByGroup, "0");
    here.ws.saveSettings([](Settings& settings) {
        settings.setValue("_xtitle", "大同");
        settings.setValue("_xnowpwd", "secret");
    });

    const Settings stored = there.ws.storedSettings();
    EXPECT_EQ(stored.closingDate(), Date(2024, 1, 31));
    EXPECT_EQ(stored.title("_xtitle"), "大同");
    EXPECT_EQ(stored.raw(option::phrasesByGroup), "1"); // As every start sets it.
    EXPECT_FALSE(readFile(here.filePath("sysinit.ovl")).contains("secret"));
}

TEST(Settings, FailedSaveIsReportedAndChangesNothing)
{
    Installation here;
    const QByteArray before = readFile(here.filePath("sysinit.ovl"));
    // The file is larger than the process may now write; the lock file is not.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, as an unprivileged process could not raise the hard one
    // again.
    const rlimit small{.rlim_cur = 1024, .rlim_max = limit.rlim_max};
    // Going over the limit raises SIGXFSZ, which by default ends the process; once it is ignored,
    // the write fails with an error that can be reported.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto save = [&] {
        here.ws.saveSettings([](Settings& settings) { settings.set(option::closingDate, "0113.01.31"); });
    };
    // This expectation lets the test continue when it fails, so the limit and the signal handler
    // are still restored below.
    EXPECT_THAT(save,
                testing::ThrowsMessage<Error>(testing::HasSubstr("sysinit.ovl:檔案超過系統允許的大小")));
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previous);

    // The change must be missing from memory as well as from the file.
    EXPECT_TRUE(here.ws.settings().closingDate().isEmpty());
    EXPECT_EQ(readFile(here.filePath("sysinit.ovl")), before);
}

TEST(ProgramFolder, LinkedDatabasesAreTheLocalOnesWhileTheyExist)
{
    Installation here;
    // Creates the local databases, then closes them so that they can be deleted below.
    here.ws.openDatabases();
    here.ws.closeDatabases();
    here.set(option::inventoryLink, "1");
    here.set(option::inventoryPath, "erp");
    // A new workstation for each call, so the choice is made afresh from the files present.
    const auto paths = [&] {
        QStringList found;
        for (const DatabaseFile& file : Station(here.path()).ws.folder().databases())
            found += QDir(here.path()).relativeFilePath(file.path);
        return found;
    };
    EXPECT_EQ(paths(), (QStringList{"data/st.dbc", "data/ip.dbc", "data/ck.dbc"}));
    QFile::remove(here.filePath("data/st.dbc"));
    QFile::remove(here.filePath("data/ck.dbc"));
    // The choice is made file by file: only the two deleted ones move to the linked folder.
    EXPECT_EQ(paths(), (QStringList{"erp/st.dbc", "data/ip.dbc", "erp/ck.dbc"}));
    // Linked, the system never creates the missing ones.
    EXPECT_THROW(Station(here.path()).ws.openDatabases(), StorageError);
    EXPECT_FALSE(QFile::exists(here.filePath("data/st.dbc")));
}

TEST(ProgramFolder, OwnSearchPathReplacesTheUsualOneUnlessItIsTooShort)
{
    Installation here;
    QDir(here.path()).mkpath("ownfolder");
    writeFile(here.filePath("rpt/usual.txt"), "");
    writeFile(here.filePath("ownfolder/own.txt"), "");
    // A path of fewer than 12 characters is ignored. A longer one replaces the usual folders
    // entirely, so usual.txt is found only if rpt is listed too. Both semicolon and comma separate
    // folders.
    for (const auto& [path, findsUsual, findsOwn] : std::vector<std::tuple<QString, bool, bool>>{
             {"", true, false},
             {" ownfolder; ", true, false}, // 9 characters once trimmed
             {"ownfolder;x", true, false},  // 11
             {"ownfolder;xy", false, true}, // 12
             {"ownfolder,rpt", true, true}}) {
        Settings settings = Settings::defaults();
        settings.setValue("_xsyspath", path);
        const ProgramFolder folder(here.path(), settings);
        EXPECT_EQ(folder.find("usual.txt").has_value(), findsUsual) << path.toStdString();
        EXPECT_EQ(folder.find("own.txt").has_value(), findsOwn) << path.toStdString();
    }
}

TEST(ProgramFolder, ErasesOnlyWhatItIssued)
{
    Installation here;
    ProgramFolder& folder = here.ws.folder();
    // tempfile returns a path without an extension. The foreign name lies in the same folder but
    // was never handed out.
    const QString issued = folder.tempfile(), foreign = here.filePath("tmp/_notissued");
    for (const QString& path : {issued + ".dbf", issued + ".fpt", foreign + ".dbf"})
        writeFile(path, "");
    // Erasing an issued name removes its .dbf and .fpt together; "*" must not work as a pattern.
    for (const QString& path : {issued, foreign, QString("*"), here.filePath("sysinit")})
        folder.erasetemp(path);
    EXPECT_EQ(QDir(here.filePath("tmp")).entryList(QDir::Files), QStringList{"_notissued.dbf"});
    EXPECT_TRUE(QFile::exists(here.filePath("sysinit.ovl")));
}

TEST(Messages, FirstLetterChoosesTheBox)
{
    RecordedBoxes boxes;
    // The letter is taken in either case and removed, and the rest is trimmed. Q shows nothing, so
    // two texts are recorded for three calls.
    EXPECT_EQ(boxes.msgbox("s 完成 "), Answer::Ok);
    EXPECT_EQ(boxes.msgbox("Y繼續"), Answer::Yes);
    EXPECT_EQ(boxes.msgbox("Q不顯示"), Answer::None);
    EXPECT_EQ(boxes.shown, (QStringList{"完成", "繼續"}));
}

} // namespace
} // namespace tarvo::test
