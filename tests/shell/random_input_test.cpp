#include "common/functions.h"
#include "framework/fields/message_window.h"
#include "player/stage.h"
#include "support/installation.h"
#include "support/integrity.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tarvo::test {
namespace {

using Random = std::mt19937_64;

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

/// What a clerk's fingers hit most: moving on and back, lists, pages, letters and digits; and
/// the access keys, which press every button there is.
Stroke randomStroke(Random& random)
{
    static const Stroke moves[] = {
        {Qt::Key_Return},
        {Qt::Key_Tab},
        {Qt::Key_Backtab},
        {Qt::Key_Escape},
        {Qt::Key_Up},
        {Qt::Key_Down},
        {Qt::Key_Left},
        {Qt::Key_Right},
        {Qt::Key_F2},
        {Qt::Key_F4},
        {Qt::Key_Space},
        {Qt::Key_Delete},
        {Qt::Key_Backspace},
        {Qt::Key_Home},
        {Qt::Key_End},
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_Minus},
        {Qt::Key_Period},
        {Qt::Key_Slash},
    };
    switch (random() % 5) {
    case 0:
        return moves[random() % std::size(moves)];
    case 1:
        return {Qt::Key(Qt::Key_0 + random() % 10)};
    case 2:
        return {Qt::Key(Qt::Key_A + random() % 26), random() % 2 ? Qt::ShiftModifier : Qt::NoModifier};
    case 3:
        return {Qt::Key(Qt::Key_A + random() % 26), Qt::AltModifier};
    default:
        return moves[random() % 4];
    }
}

/// Where the input goes now: the dialog or box that waits, else the front window.
QWidget* inputArea(Stage& stage)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return stage.isRunning() ? stage.desk().front() : nullptr;
}

void poke(Stage& stage, Random& random)
{
    // A file dialog would let random keys pick where a file goes, outside the program folder.
    if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        return files->reject();
    QWidget* area = inputArea(stage);
    if (!area)
        return;
    if (random() % 4 == 0) {
        const QPoint point(int(random() % quint64(std::max(area->width(), 1))),
                           int(random() % quint64(std::max(area->height(), 1))));
        QWidget* widget = area->childAt(point);
        widget = widget ? widget : area;
        const QPoint at = widget->mapFrom(area, point);
        if (random() % 5 == 0)
            QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        return;
    }
    const Stroke stroke = randomStroke(random);
    // Keys go where the window that holds the area has its focus.
    QWidget* focus = area->window()->focusWidget();
    QTest::keyClick(focus ? focus : area, stroke.key, stroke.modifiers);
}

/// Also while a window or box waits in a loop of its own, which the input must end first.
bool isAnythingOpen(Stage& stage)
{
    return QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
           (stage.isRunning() && (stage.desk().front() || stage.box() || stage.desk().isWaiting()));
}

/// Presses one of the box's buttons, a different one each turn.
void answer(MessageWindow& box, int turn)
{
    for (int n = 0; n < 8; ++n)
        if (QPushButton* button = box.button(Answer((turn + n) % 8))) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
}

/// Closes the front of what is open.
void closeOne(Stage& stage, int turn)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    else if (stage.isRunning() && stage.box())
        answer(*stage.box(), turn);
    else if (stage.isRunning() && stage.desk().front())
        stage.desk().front()->dismiss();
    else if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

/// Opens the screen from the menu, gives it `strokes` random keys and clicks, and closes all
/// that they opened. A dialog that opens runs its own loop, so each turn starts from a timer.
void exercise(Stage& stage, const QString& screen, Random& random, int strokes)
{
    QEventLoop loop;
    QTimer ticker;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int given = 0;
    int closing = 0;
    const auto open = [&] {
        if (QAction* item = stage.main().menuItem(screen); item && item->isEnabled())
            item->trigger();
    };
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // A nested loop that will not end cannot be unwound; stop here rather than hang.
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << screen.toStdString() << " did not settle after random input" << std::endl;
            std::abort();
        }
        // Each turn is a timer of its own, since a timer that waits in a dialog's loop does not
        // fire again until that dialog closes.
        if (given < strokes) {
            ++given;
            // A screen that the input closed is opened again, to take the rest.
            return QTimer::singleShot(0, [&] { isAnythingOpen(stage) ? poke(stage, random) : open(); });
        }
        if (isAnythingOpen(stage)) {
            if (++closing > 400) {
                QWidget* area = inputArea(stage);
                std::cerr << screen.toStdString() << " left open "
                          << (area ? area->metaObject()->className() : "") << ' '
                          << (stage.box() ? stage.box()->message().text.toStdString() : "") << std::endl;
                std::abort();
            }
            return QTimer::singleShot(0, [&, turn = closing] { closeOne(stage, turn); });
        }
        ticker.stop();
        loop.quit();
    });
    QTimer::singleShot(0, open);
    ticker.start(0);
    loop.exec();
}

/// The functions of the menus, each a test of its own so that they run side by side.
std::vector<const Function*> menuFunctions()
{
    std::vector<const Function*> all;
    for (const Function& function : functions)
        if (function.screen != QLatin1String("exit"))
            all.push_back(&function);
    return all;
}

class Screens : public testing::TestWithParam<const Function*> {};

/// A screen of the menus takes random keys and clicks, and leaves the program running and the
/// databases whole.
TEST_P(Screens, OutlastRandomKeysAndClicks)
{
    const QTemporaryDir folder;
    Stage stage(folder.path());
    stage.install();
    {
        Station station(folder.path());
        station.store(Row{st::sup}.set(st::sup.supno, "S1").set(st::sup.esupname, "Acme Ltd"));
        station.store(Row{st::goods}.set(st::goods.goodno, "A").set(st::goods.cost, 610));
        station.store(Row{st::currency}.set(st::currency.curtype, "USD").set(st::currency.exrate, 30));
    }
    stage.start();

#if defined(__SANITIZE_ADDRESS__)
    // Typing at random into Qt's calendar widget leaks what it allocates inside libQt6Widgets for
    // a typed date (its allocations there are all that the leak check finds). Memory errors are
    // still caught; the scenarios check our screens for leaks.
    const __lsan::ScopedDisabler leaksInsideQt;
#endif
    const QString screen = GetParam()->screen;
    Random random(20261229 + std::hash<QString>{}(screen));
    exercise(stage, screen, random, 400);
    ASSERT_TRUE(stage.isRunning()) << "the program ended after random input to " << screen.toStdString();
    stage.closeDown();

    EXPECT_EQ(integrityFaults(*stage.openDatabase()), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(EveryMenuFunction, Screens, testing::ValuesIn(menuFunctions()),
                         [](const testing::TestParamInfo<const Function*>& info) {
                             return std::string(info.param->screen);
                         });

} // namespace
} // namespace tarvo::test
