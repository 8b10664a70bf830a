#include "platform/values/files.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(Settings, AreAddressedByCodePageByte)
{
    Settings settings = Settings::defaults();
    settings.set(option::dealerPriceNames[0], "甲乙");
    settings.set(option::closingDate, "0095.01.31");
    EXPECT_EQ(settings.getmark(293, 7), "L00甲  ");
    EXPECT_EQ(settings.closingDate(), Date(2006, 1, 31));
    EXPECT_EQ(settings.getmark(499, 5), "  ");
    EXPECT_EQ(settings.get2mark(399, 4), "00  ");
    EXPECT_TRUE(getdate("0113.02.30").isEmpty());
    EXPECT_TRUE(getdate("    .  .  ").isEmpty());
}

TEST(Settings, SavingKeepsWhatAnotherWorkstationSavedAndNoSecret)
{
    Installation here;
    Station there(here.path());
    there.set(option::closingDate, "0113.01.31");
    here.ws.saveSettings([](Settings& settings) {
        settings.setValue("_xtitle", "大同");
        settings.setValue("_xnowpwd", "secret");
    });

    const Settings stored = there.ws.storedSettings();
    EXPECT_EQ(stored.closingDate(), Date(2024, 1, 31));
    EXPECT_EQ(stored.title("_xtitle"), "大同");
    EXPECT_FALSE(readFile(here.filePath("sysinit.ovl")).contains("secret"));
}

TEST(ProgramFolder, ErasesOnlyWhatItIssued)
{
    Installation here;
    ProgramFolder& folder = here.ws.folder();
    const QString issued = folder.tempfile(), foreign = here.filePath("tmp/_notissued");
    for (const QString& path : {issued + ".dbf", issued + ".fpt", foreign + ".dbf"})
        writeFile(path, "");
    for (const QString& path : {issued, foreign, QString("*"), here.filePath("sysinit")})
        folder.erasetemp(path);
    EXPECT_EQ(QDir(here.filePath("tmp")).entryList(QDir::Files), QStringList{"_notissued.dbf"});
    EXPECT_TRUE(QFile::exists(here.filePath("sysinit.ovl")));
}

TEST(Messages, FirstLetterChoosesTheBox)
{
    RecordedBoxes boxes;
    EXPECT_EQ(boxes.msgbox("s 完成 "), Answer::Ok);
    EXPECT_EQ(boxes.msgbox("Y繼續"), Answer::Yes);
    EXPECT_EQ(boxes.msgbox("Q不顯示"), Answer::None);
    EXPECT_EQ(boxes.shown, (QStringList{"完成", "繼續"}));
}

} // namespace
} // namespace tarvo::test
