#include "admin/sample/sample.h"
#include "common/functions.h"
#include "shell/x_screen.h"
#include "support/installation.h"
#include "support/lock_holder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;

/// Runs a helper program to its end, giving its output; killed and failed after `patience`.
QString run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
            std::chrono::milliseconds patience = 20s)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(int(patience.count()))) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << ' ' << arguments.join(' ').toStdString()
                      << " took too long";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/// Polls until `isDone` holds; false when `patience` ran out first.
bool waitFor(const std::function<bool()>& isDone, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(100);
    }
    return true;
}

/// A process that is ended, however the test ends.
struct Started : QProcess {
    ~Started() override
    {
        if (state() == NotRunning)
            return;
        terminate();
        if (!waitForFinished(5000)) {
            kill();
            waitForFinished();
        }
    }
};

/// An X server of its own, that only holders of its cookie may use.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const QString& folder)
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        const QString xauth = QStandardPaths::findExecutable("xauth");
        if (xvfb.isEmpty() || xauth.isEmpty())
            throw std::runtime_error("Xvfb and xauth are needed (./run installs them)");
        authority_ = folder + "/xauthority";
        const QByteArray cookie = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                                  QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        const auto allow = [&](const QString& display) {
            run(xauth,
                {"-f", authority_, "add", display, ".", QString::fromLatin1(cookie.rightJustified(32, '0'))},
                QProcessEnvironment::systemEnvironment());
        };
        // The server takes every cookie of its file, whatever display it is written for. It chooses
        // its own number, so that servers started at the same moment never take the same one.
        allow(":0");
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Without -noreset the server starts anew whenever its last client goes, and a program that
        // connects meanwhile is refused.
        server_.start(xvfb, {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24", "-auth",
                             authority_, "-nolisten", "tcp"});
        QByteArray number;
        if (!waitFor(
                [&] {
                    server_.waitForReadyRead(100);
                    number += server_.readAllStandardOutput();
                    return number.endsWith('\n') || server_.state() == QProcess::NotRunning;
                },
                20s) ||
            server_.state() == QProcess::NotRunning)
            throw std::runtime_error("the X server did not start");
        name_ = ":" + QString::fromLatin1(number.trimmed());
        allow(name_);
    }

    /// What a program on this display runs with.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        environment.insert("XAUTHORITY", authority_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return environment;
    }

    const QString& name() const { return name_; }
    const QString& authority() const { return authority_; }

private:
    QString name_;
    QString authority_;
    Started server_;
};

/// Starts the program in `folder`, on `display`.
void startProgram(Started& program, const QString& folder, const VirtualDisplay& display)
{
    program.setProcessEnvironment(display.environment());
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(TARVO_PROGRAM);
}

/// The keyboard and mouse of a clerk at that display.
class Clerk {
public:
    explicit Clerk(const VirtualDisplay& display) : environment_(display.environment())
    {
        program_ = QStandardPaths::findExecutable("xdotool");
        if (program_.isEmpty())
            throw std::runtime_error("xdotool is needed (./run installs it)");
    }

    QString xdotool(const QStringList& arguments) const { return run(program_, arguments, environment_); }

    void keys(const QStringList& keys) const { xdotool(QStringList{"key", "--delay", "80"} + keys); }
    void type(const QString& text) const { xdotool({"type", "--delay", "80", text}); }

    /// Waits until a window whose title holds `title` shows, and gives it the keyboard.
    bool focusWindow(const QString& title) const
    {
        QString window;
        const bool shows = waitFor(
            [&] {
                window = windowNamed(title);
                return !window.isEmpty();
            },
            60s);
        if (shows)
            xdotool({"windowfocus", "--sync", window});
        return shows;
    }

    /// Where the window whose title holds `title` stands on the screen.
    QRect placeOf(const QString& title) const
    {
        const QString window = windowNamed(title);
        std::map<QString, int> shell;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n'))
            shell[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        return {shell["X"], shell["Y"], shell["WIDTH"], shell["HEIGHT"]};
    }

private:
    /// The first shown window whose title holds `title`, or nothing.
    QString windowNamed(const QString& title) const
    {
        return xdotool({"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
    }

    QString program_;
    QProcessEnvironment environment_;
};

/// What the bar menu offers before an item of its pad: the keys that lead to that item.
int itemsBefore(const QString& screen)
{
    const Catalogue catalogue = wholeCatalogue();
    const auto target =
        std::ranges::find(functions, screen, [](const Function& f) { return QString(f.screen); });
    return int(std::ranges::count_if(functions, [&](const Function& f) {
        return f.pad == target->pad && f.item < target->item && catalogue.hasScreen(f.screen);
    }));
}

/// The keys that lead from the bar menu to a screen's item, its pad's first item being lit.
QStringList pathTo(const QString& screen)
{
    const auto target =
        std::ranges::find(functions, screen, [](const Function& f) { return QString(f.screen); });
    QStringList path{"alt", "Return"};
    for (int pad = 1; pad < target->pad; ++pad)
        path += "Right";
    for (int n = itemsBefore(screen); n > 0; --n)
        path += "Down";
    return path << "Return";
}

/// Rows of a query, each as its columns' texts.
using Table = std::vector<std::vector<std::string>>;

Table rowsOf(const QString& file, const char* sql)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(30'000); // The program may be writing at that moment, as another workstation.
    SQLite::Statement query(db, sql);
    Table rows;
    while (query.executeStep()) {
        rows.emplace_back();
        for (int n = 0; n < query.getColumnCount(); ++n)
            rows.back().push_back(query.getColumn(n).getString());
    }
    return rows;
}

/// The real program on a real display, keyed as a clerk keys an order: New, the date, the
/// supplier, down the terms to the first line, its goods, quantity and price, then Save.
TEST(RealProgram, SavesAnOrderKeyedOnTheDisplay)
{
    const QTemporaryDir folder;
    {
        Station station(folder.path());
        station.store(Row{st::sup}.set(st::sup.supno, "S1").set(st::sup.esupname, "Acme Ltd"));
        station.store(Row{st::goods}.set(st::goods.goodno, "A").set(st::goods.cost, 610));
    }
    const VirtualDisplay display(folder.path());
    const Clerk clerk(display);

    Started program;
    startProgram(program, folder.path(), display);
    ASSERT_TRUE(clerk.focusWindow("公司名稱")) << "the main window did not show";

    // The first pad of the bar menu, down to the orders.
    clerk.keys({"alt", "Return"});
    for (int n = itemsBefore("po"); n > 0; --n)
        clerk.keys({"Down"});
    clerk.keys({"Return", "alt+a"});
    clerk.type("1130228");
    clerk.keys({"Return"});
    clerk.type("S1");
    // Past the currency and the rate, and through the nine fields of the terms.
    clerk.keys({"Return", "Return", "Return", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    clerk.type("A");
    // Return passes over the description and the unit, which only show a value.
    clerk.keys({"Return", "Return"});
    clerk.type("3");
    clerk.keys({"Return"});
    clerk.type("20");
    clerk.keys({"Tab", "alt+s"});
    // "Saved. Go on?" No.
    clerk.keys({"n"});

    const QString st = folder.path() + "/data/st.dbc";
    const bool isSaved = waitFor([&] { return !rowsOf(st, "SELECT pono FROM pitem").empty(); }, 60s);
    program.terminate();
    program.waitForFinished(10'000);
    ASSERT_TRUE(isSaved) << "no order was stored";

    EXPECT_EQ(rowsOf(st, "SELECT pono, datadate, supno, tamount, dts FROM po"),
              (Table{{"P00001", "2024-02-28", "S1", "60000", "IP-進口貿易"}}));
    EXPECT_EQ(rowsOf(st, "SELECT pono, goodno, tradeqty, saleprice FROM pitem"),
              (Table{{"P00001", "A", "3000", "200000"}}));
}

/// The program on the sample company, started anew for each document as a clerk starts a day.
class SampleCompany {
public:
    SampleCompany() : display_(folder_.path()), clerk_(display_)
    {
        Station station(folder_.path());
        admin::makeSample(station.ws);
    }

    const Clerk& clerk() const { return clerk_; }
    QString table(const char* database) const { return folder_.path() + "/data/" + database + ".dbc"; }

    /// Opens the screen from the menu, keys the document, and waits until `isStored` holds.
    bool key(const QString& screen, const std::function<void(const Clerk&)>& keying,
             const std::function<bool()>& isStored)
    {
        Started program;
        startProgram(program, folder_.path(), display_);
        if (!clerk_.focusWindow("宏遠精機")) {
            ADD_FAILURE() << "the main window did not show";
            return false;
        }
        clerk_.keys(pathTo(screen));
        keying(clerk_);
        const bool stored = waitFor(isStored, 60s);
        program.terminate();
        program.waitForFinished(10'000);
        return stored;
    }

private:
    QTemporaryDir folder_;
    VirtualDisplay display_;
    Clerk clerk_;
};

/// From an order to the repayment of the loan of its letter of credit, keyed without the mouse on a
/// real display. After New each screen leaves the user in the first field that takes input, the
/// number being the screen's own; Return goes on from what New proposed, F2 opens the list of the
/// field that the user is in, and after a list or a gathering the user is back in their field.
TEST(RealProgram, KeysTheImportChainOnTheDisplay)
{
    SampleCompany company;
    const QString st = company.table("st"), ip = company.table("ip");
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const auto has = [](const QString& file, const char* sql) {
        return [file, sql] { return !rowsOf(file, sql).empty(); };
    };

    // New leaves the user in the date; Return takes it as proposed, and F2 lists the suppliers.
    ASSERT_TRUE(company.key(
        "po",
        [](const Clerk& clerk) {
            clerk.keys({"alt+a", "Return", "F2", "Return"});
            clerk.keys({"Return", "Return", "Return", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab",
                        "Tab"});
            clerk.type("PT-SPD-12K");
            clerk.keys({"Return", "Return"});
            clerk.type("2");
            clerk.keys({"Tab", "alt+s", "n"});
        },
        has(st, "SELECT 1 FROM pitem WHERE pono = 'P00004'")))
        << "no order was stored";
    EXPECT_EQ(rowsOf(st, "SELECT datadate, supno, tamount FROM po WHERE pono = 'P00004'"),
              (Table{{today, "S001", "372000000"}}));
    EXPECT_EQ(rowsOf(st, "SELECT goodno, tradeqty, saleprice FROM pitem WHERE pono = 'P00004'"),
              (Table{{"PT-SPD-12K", "2000", "1860000000"}}));

    // The order's open line is picked in the bulk dialog, which leaves the user in the line taken;
    // the page before it begins with the payment terms, eight fields above the bill of lading.
    ASSERT_TRUE(company.key(
        "input",
        [](const Clerk& clerk) {
            clerk.keys({"alt+a", "Return"});
            clerk.type("S001");
            clerk.keys({"Return", "shift+Tab", "shift+Tab", "shift+Tab", "Return"});
            clerk.keys({"space", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return"});
            clerk.keys(QStringList{"ctrl+Page_Up"} + QStringList(8, "Return"));
            clerk.type("SG-KEYED");
            clerk.keys({"Tab", "alt+s", "n"});
        },
        has(st, "SELECT 1 FROM ipitem WHERE tradeno = 'R00005'")))
        << "no receiving was stored";
    EXPECT_EQ(rowsOf(st, "SELECT tradedate, supno, tamount, sgateno FROM inp WHERE tradeno = 'R00005'"),
              (Table{{today, "S001", "3720000000", "SG-KEYED"}}));
    EXPECT_EQ(rowsOf(st, "SELECT pono, goodno, tradeqty FROM ipitem WHERE tradeno = 'R00005'"),
              (Table{{"P00004", "PT-SPD-12K", "2000"}}));
    EXPECT_EQ(rowsOf(st, "SELECT shipqty FROM pitem WHERE pono = 'P00004'"), (Table{{"2000"}}));

    // The letter's number comes first, its serial being issued; Tab runs on into the order grid.
    ASSERT_TRUE(company.key(
        "lc",
        [](const Clerk& clerk) {
            clerk.keys({"alt+a"});
            clerk.type("LC-KEYED");
            clerk.keys({"Return"});
            clerk.type("B1");
            clerk.keys(QStringList(9, "Return"));
            clerk.type("372000");
            clerk.keys(QStringList(6, "Return"));
            clerk.type("S001");
            clerk.keys(QStringList{"Return"} + QStringList(15, "Tab"));
            clerk.type("P00004");
            clerk.keys({"Tab", "alt+s", "n"});
        },
        has(ip, "SELECT 1 FROM lcitem WHERE tradeno = 'L00002'")))
        << "no letter of credit was stored";
    EXPECT_EQ(rowsOf(ip, "SELECT lcno, bankno, supno, curtype, amount FROM lc WHERE tradeno = 'L00002'"),
              (Table{{"LC-KEYED", "B1", "S001", "JPY", "3720000000"}}));
    EXPECT_EQ(rowsOf(ip, "SELECT pono FROM lcitem WHERE tradeno = 'L00002'"), (Table{{"P00004"}}));

    // F2 in the small bill of lading gathers its receivings and leaves the user there.
    ASSERT_TRUE(company.key(
        "lcpay",
        [](const Clerk& clerk) {
            clerk.keys({"alt+a"});
            clerk.type("LC-KEYED");
            clerk.keys({"Return", "Return", "Return", "Return"});
            clerk.type("SG-KEYED");
            clerk.keys({"F2", "Return", "Return"});
            clerk.type("0.215");
            clerk.keys({"Return"});
            clerk.type("1");
            // Into the receiving's line, on to its remark past the cells that only show a value,
            // and out of the grid to the loan's bank.
            clerk.keys(QStringList(8, "Return") + QStringList(2, "Tab"));
            clerk.type("B2");
            clerk.keys({"Return"});
            clerk.type("80000");
            clerk.keys({"Return", "Return", "Return"});
            clerk.type("1160331"); // 2027-03-31, in the Taiwanese years of the sample's date format
            clerk.keys({"Tab", "alt+s", "n"});
        },
        has(ip, "SELECT 1 FROM bkbrow WHERE billno = 'W00002'")))
        << "no write-off was stored";
    EXPECT_EQ(rowsOf(ip, "SELECT lcno, datadate, bankno, totalamo, bbankno, bamount, edate FROM lcpay "
                         "WHERE billno = 'W00002'"),
              (Table{{"LC-KEYED", today, "B1", "3720000000", "B2", "800000000", "2027-03-31"}}));
    EXPECT_EQ(rowsOf(ip, "SELECT tradeno, tamount FROM lcpitem WHERE billno = 'W00002'"),
              (Table{{"R00005", "3720000000"}}));
    EXPECT_EQ(rowsOf(ip, "SELECT bankno, amount, edate, source FROM bkbrow WHERE billno = 'W00002'"),
              (Table{{"B2", "800000000", "2027-03-31", "L/C轉貸"}}));

    // The loan is picked by F2 in the grid, after the bank, the loader that Return stops on, and
    // a Tab out of the remark.
    ASSERT_TRUE(company.key(
        "bkpay",
        [](const Clerk& clerk) {
            clerk.keys({"alt+a", "Return"});
            clerk.type("B2");
            clerk.keys({"Return", "Tab", "Tab"});
            clerk.type("W00002");
            // Tab passes over the loan's kind, letter, currency and balance.
            clerk.keys({"F2", "Return", "Tab"});
            clerk.type("80000");
            clerk.keys({"Tab", "alt+s", "n"});
        },
        has(ip, "SELECT 1 FROM bkpitem WHERE bkpayno = 'K00002'")))
        << "no repayment was stored";
    EXPECT_EQ(rowsOf(ip, "SELECT retdate, bankno FROM bkpay WHERE bkpayno = 'K00002'"),
              (Table{{today, "B2"}}));
    EXPECT_EQ(rowsOf(ip, "SELECT billno, payprice FROM bkpitem WHERE bkpayno = 'K00002'"),
              (Table{{"W00002", "800000000"}}));
    EXPECT_EQ(rowsOf(ip, "SELECT moneypay, retdate FROM bkbrow WHERE billno = 'W00002'"),
              (Table{{"800000000", today}}));
}

/// While another program holds a lock on a database, a backup waits as a save does: the wait
/// cursor at once, after two seconds the note that names the wait, and the window paints
/// itself meanwhile; then it finishes.
TEST(RealProgram, BackupShowsItsWaitForALockOnTheDisplay)
{
    const QTemporaryDir folder;
    {
        Station station(folder.path());
        station.store(Row{st::sup}.set(st::sup.supno, "S1"));
    }
    const VirtualDisplay display(folder.path());
    const Clerk clerk(display);
    const XScreen screen(display.name(), display.authority());

    Started program;
    startProgram(program, folder.path(), display);
    ASSERT_TRUE(clerk.focusWindow("公司名稱")) << "the main window did not show";
    const QRect window = clerk.placeOf("公司名稱");
    // The pointer rests on the window; moving it later would take the note away.
    clerk.xdotool({"mousemove", QString::number(window.right() - 20), QString::number(window.bottom() - 20)});
    QThread::msleep(500);
    const QImage usualPointer = screen.pointer();
    const auto notePixels = [&](const QImage& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixel(x, y) == qRgb(0xff, 0xfb, 0xdc);
        return count;
    };

    clerk.keys(pathTo("pbackup"));
    QThread::msleep(1000);
    const auto holder = holdLock(folder.path() + "/data/st.dbc", "EXCLUSIVE", 5);
    // Past the two folders and their buttons to the confirm picture; then Yes to the question.
    clerk.keys({"Tab", "Tab", "Tab", "Tab", "space", "y"});
    QElapsedTimer waited;
    waited.start();

    QThread::msleep(500);
    EXPECT_NE(screen.pointer(), usualPointer) << "no wait cursor";
    const QImage shown = screen.grab(window);
    screen.coverFor(window, 150);
    QThread::msleep(400);
    EXPECT_EQ(screen.grab(window), shown) << "the window did not paint itself anew";
    EXPECT_EQ(notePixels(shown), 0) << "a note at once";
    QThread::msleep(std::max<qint64>(0, 3000 - waited.elapsed()));
    EXPECT_GT(notePixels(screen.grab(window)), 500) << "no note after two seconds";

    const QString copy = folder.path() + "/bak/st.dbc";
    const bool isCopied = waitFor([&] { return QFile::exists(copy); }, 30s);
    EXPECT_GE(waited.elapsed(), 4000) << "did not wait for the lock";
    QThread::msleep(500);
    EXPECT_EQ(screen.pointer(), usualPointer) << "the wait cursor stayed";
    program.terminate();
    program.waitForFinished(10'000);
    ASSERT_TRUE(isCopied) << "no backup was made";
    EXPECT_EQ(rowsOf(copy, "SELECT supno FROM sup"), (Table{{"S1"}}));
}

} // namespace
} // namespace tarvo::test
