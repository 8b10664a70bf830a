/*
 * Runs the program as a child process without a display and checks its exit, its message and its
 * working folder.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(NoDisplay, ProgramSaysSoAndEndsWithOneLeavingTheFolderAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited value could lead the child to a display or to a Qt platform that needs none.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(TARVO_PROGRAM);
    ASSERT_TRUE(program.waitForFinished(30'000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    // The whole stream is compared, so one extra warning fails this too.
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
              "tarvo: 找不到顯示器,請在桌面環境中執行 (no display)\n");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
} // namespace tarvo::test
