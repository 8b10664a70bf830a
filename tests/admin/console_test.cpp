/*
 * Drives the settings console through its real windows, once to measure it and once to make a save
 * fail. Opening the console returns only when it is closed, so each test queues its steps on zero
 * timers beforehand, and these run inside the console's own event loop. The expectations follow
 * after `open()`, on what the steps have noted in local variables.
 */
#include "framework/fields/desk.h"
#include "framework/fields/window.h"
#include "platform/values/error.h"
#include "platform/values/files.h"
#include "support/full_disk.h"
#include "support/installation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(Console, IsATextWindowOfTwentyRowsAndSeventyColumnsOfItsFont)
{
    DeskInstallation folder;
    QSize body, cell;
    bool scrolls = true;
    QTimer::singleShot(0, [&] {
        Window& window = *folder.desk.front();
        // Only direct children are searched, so that a scroll area nested deeper is not measured
        // by mistake.
        const auto* area = window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        const QFontMetrics metrics(window.font());
        cell = {metrics.horizontalAdvance(u'0'), metrics.height()};
        body = area->viewport()->size();
        scrolls = area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0;
        // The choice stands at "0", which ends the console.
        QTest::keyClick(folder.desk.focusWidget(), Qt::Key_Return);
    });
    folder.ws.catalogue().open(folder.ws, "qvtool");
    EXPECT_EQ(body, QSize(70 * cell.width(), 20 * cell.height())) << cell.width() << "×" << cell.height();
    EXPECT_FALSE(scrolls);
}

/// Files may not grow past a few pages while it lives, as on a full disk.
struct FullDisk {
    // The limit is tied to the object's lifetime, so it is lifted even when a test leaves early or
    // an exception passes.
    FullDisk() { fillFiles(); }
    ~FullDisk() { mendFiles(); }
};

/// The texts of the front window.
QString textsOf(const Window& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts += label->text();
    return texts.join(u' ');
}

TEST(Console, FailedSaveSaysWhatTheFileWriterSaysAndChangesNothing)
{
    DeskInstallation folder;
    const QString settingsFile = folder.filePath("sysinit.ovl");
    const QByteArray before = readFile(settingsFile);
    // What any save of the settings file is told on a full disk.
    QString refusal;
    {
        const FullDisk full;
        try {
            // Writes the same bytes beside the real file to learn the message, then takes the
            // suffix out so that it reads as if about the settings file. If the write succeeds,
            // `refusal` stays empty and the test stops below.
            writeFile(settingsFile + ".probe", before);
        } catch (const Error& failure) {
            refusal = failure.message().replace(".probe", "");
        }
    }
    ASSERT_FALSE(refusal.isEmpty());

    QString shown;
    std::optional<FullDisk> full; // From the confirmation to the message.
    const auto later = [](std::function<void()> step) { QTimer::singleShot(0, std::move(step)); };
    const auto keys = [&](const QString& typed, Qt::Key key) {
        QTest::keyClicks(folder.desk.focusWidget(), typed);
        QTest::keyClick(folder.desk.focusWidget(), key);
    };
    const auto choose = [&](const QString& option) {
        auto* choice = folder.desk.front()->findChild<QLineEdit*>(); // Its one field.
        ASSERT_TRUE(choice);
        choice->setFocus();
        choice->selectAll();
        keys(option, Qt::Key_Return);
    };
    // Each step runs in the window that the one before it opened.
    later([&] {
        // Each step queues its successor before it presses the key or button that opens the next
        // window, because that call does not return until the window closes. The order is: choose
        // B, enter the title, press ok on the full disk, read the message, dismiss it, choose 0.
        later([&] {
            keys("_xtitle", Qt::Key_Tab);
            QTest::keyClicks(folder.desk.focusWidget(), "ACME");
            later([&] {
                full.reset();
                shown = textsOf(*folder.desk.front());
                later([&] { choose("0"); });
                QTest::keyClick(folder.desk.focusWidget(), Qt::Key_Return);
            });
            // The disk fills up only now, just before the click that saves.
            full.emplace();
            folder.desk.front()->findChild<QAbstractButton*>("ok")->click();
        });
        choose("B");
    });
    folder.ws.catalogue().open(folder.ws, "qvtool");
    // Does nothing if the message step already lifted the limit; otherwise it ends here, before
    // the file is checked.
    full.reset();
    EXPECT_TRUE(shown.contains(refusal)) << shown.toStdString() << " | " << refusal.toStdString();
    EXPECT_TRUE(shown.contains("sysinit.ovl")) << shown.toStdString();
    EXPECT_EQ(readFile(settingsFile), before);
    // The failed save must leave neither the file nor the settings in memory with the new title.
    EXPECT_EQ(folder.ws.settings().title("_xtitle"), "");
}

} // namespace
} // namespace tarvo::test
