/*
 * Prints a long report while a timer presses Cancel in the progress window, to check that the run
 * ends in a refusal and leaves no printed file. The fixture writes the layout and fills the
 * report; cancelledWhile prints and clicks, which works only while printing lets timer events
 * through.
 */
#include "framework/output/report.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

struct Progress : testing::Test, DeskInstallation {
    Progress()
    {
        writeFile(filePath("rpt/rplong.json"),
                  R"({"columns": [{"heading": "代號", "value": "code", "width": 20}]})");
        for (int row = 0; row < 200'000; ++row)
            report.rows.add().set(code, QString::number(row));
    }

    /// Prints while a clerk presses Cancel as soon as a progress window says `text`; whether it did.
    bool cancelledWhile(const QString& text)
    {
        bool isCancelled = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            for (QWidget* window : desk.findChildren<QWidget*>("progress")) {
                const auto labels = window->findChildren<QLabel*>();
                if (isCancelled ||
                    std::ranges::none_of(labels, [&](QLabel* label) { return label->text() == text; }))
                    continue;
                for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                    if (button->text() == "取消") {
                        // The flag goes up before the click, so a tick that arrives while the
                        // click is handled presses nothing again.
                        isCancelled = true;
                        button->click();
                    }
            }
        });
        clerk.start(20);
        EXPECT_THROW(xReport2(ws, {OutputMode::Printer, {}, "", "長表"}, report), Refusal)
            << text.toStdString();
        return isCancelled;
    }

    // Must stay declared before the report, whose rows are built from it.
    const TextField code{"code", 10};
    Report report{"rplong", Rows(Fields{code})};
};

TEST_F(Progress, CancellingALongRunStopsItAndPrintsNothing)
{
    EXPECT_TRUE(cancelledWhile("列印中,請稍後"));
    EXPECT_FALSE(QFile::exists(filePath("printer.pdf")));
}

} // namespace
} // namespace tarvo::test
