#include "common/functions.h"
#include "support/installation.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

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
        int number = 100 + int(QCoreApplication::applicationPid() % 100);
        while (QFile::exists(QString("/tmp/.X%1-lock").arg(number)) ||
               QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number)))
            ++number;
        name_ = QString(":%1").arg(number);
        authority_ = folder + "/xauthority";
        const QByteArray cookie = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                                  QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        run(xauth, {"-f", authority_, "add", name_, ".", QString::fromLatin1(cookie.rightJustified(32, '0'))},
            QProcessEnvironment::systemEnvironment());
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(xvfb, {name_, "-screen", "0", "1280x1024x24", "-auth", authority_, "-nolisten", "tcp"});
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        if (!waitFor([&] { return QFile::exists(socket) || server_.state() == QProcess::NotRunning; }, 20s) ||
            server_.state() == QProcess::NotRunning)
            throw std::runtime_error("the X server did not start");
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

private:
    QString name_;
    QString authority_;
    Started server_;
};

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
                window = xdotool({"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
                return !window.isEmpty();
            },
            60s);
        if (shows)
            xdotool({"windowfocus", "--sync", window});
        return shows;
    }

private:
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

std::vector<std::vector<std::string>> rowsOf(const QString& file, const char* sql)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql);
    std::vector<std::vector<std::string>> rows;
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
    program.setProcessEnvironment(display.environment());
    program.setWorkingDirectory(folder.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(TARVO_PROGRAM);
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
    clerk.keys({"Return", "Return", "Return"});
    clerk.type("3");
    clerk.keys({"Return", "Return"});
    clerk.type("20");
    clerk.keys({"Tab", "alt+s"});
    // "Saved. Go on?" No.
    clerk.keys({"n"});

    const QString st = folder.path() + "/data/st.dbc";
    const bool isSaved = waitFor([&] { return !rowsOf(st, "SELECT pono FROM pitem").empty(); }, 60s);
    program.terminate();
    program.waitForFinished(10'000);
    ASSERT_TRUE(isSaved) << "no order was stored";

    using Table = std::vector<std::vector<std::string>>;
    EXPECT_EQ(rowsOf(st, "SELECT pono, datadate, supno, tamount, dts FROM po"),
              (Table{{"P00001", "2024-02-28", "S1", "60000", "IP-進口貿易"}}));
    EXPECT_EQ(rowsOf(st, "SELECT pono, goodno, tradeqty, saleprice FROM pitem"),
              (Table{{"P00001", "A", "3000", "200000"}}));
}

} // namespace
} // namespace tarvo::test
