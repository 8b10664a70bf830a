#include "player/player.h"

#include "platform/values/files.h"
#include "player/steps.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <iostream>
#include <thread>

namespace tarvo::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
/// The sanitizers' checks make the program's own code many times slower, and a step that works
/// through tens of thousands of rows is no hang there either.
constexpr std::chrono::seconds longestStep{240};
#else
constexpr std::chrono::seconds longestStep{60};
#endif

/// Turns of the event loop between two steps, in which closed windows' loops return.
constexpr int settlingTurns = 3;

Words split(const QString& line)
{
    Words words;
    bool isInWord = false, isQuoted = false;
    for (const QChar c : line) {
        if (!isQuoted && (c == u' ' || c == u'\t')) {
            isInWord = false;
            continue;
        }
        if (!std::exchange(isInWord, true))
            words += QString();
        if (c == u'"')
            isQuoted = !isQuoted;
        else
            words.last() += c;
    }
    return words;
}

/// Ends the process when a step takes too long.
class Alarm {
public:
    void restart(const QString& place)
    {
        const std::lock_guard lock(mutex_);
        place_ = place.toStdString();
        deadline_ = std::chrono::steady_clock::now() + longestStep;
    }

private:
    void watch(std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        std::condition_variable_any sleep;
        while (!sleep.wait_for(lock, stop, std::chrono::seconds(1), [&] { return stop.stop_requested(); })) {
            if (std::chrono::steady_clock::now() > deadline_) {
                std::cout << place_ << "expected the step to end, but it did not" << std::endl;
                std::_Exit(1);
            }
        }
    }

    std::mutex mutex_;
    std::string place_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    std::jthread thread_{std::bind_front(&Alarm::watch, this)};
};

/// A step that opens a dialog does not return until the dialog closes, so the steps that follow
/// it run inside the dialog's event loop. Each step is therefore begun from the event loop, and
/// only when every unfinished step is waiting in a loop further in.
class Player : public QObject {
public:
    Player(const QString& scenario, const QString& name, const QString& folder)
        : name_(name), lines_(scenario.split(u'\n')), stage_(folder)
    {
    }

    std::optional<QString> play()
    {
        perform(0, [this] { stage_.install(); });
        schedule(0);
        loop_.exec();
        return failure_;
    }

private:
    void schedule(int turns)
    {
        QTimer::singleShot(0, this, [this, turns] {
            const bool isBusy = !unfinished_.empty() && thread()->loopLevel() <= unfinished_.back();
            if (turns > 0 || isBusy)
                return schedule(std::max(turns - 1, 0));
            schedule(settlingTurns);
            next();
        });
    }

    void next()
    {
        if (failure_ || isOver_)
            return finish();
        if (stage_.passOverNote())
            return;
        while (line_ < lines_.size() &&
               (lines_[line_].trimmed().isEmpty() || lines_[line_].trimmed().startsWith(u'#')))
            ++line_;
        if (line_ == lines_.size()) {
            isOver_ = true;
            return perform(lastPlayed_, [this] { stage_.expectNoBox(); });
        }

        const Words words = split(lines_[line_].trimmed());
        perform(line_, [&] {
            const Step& step = stepNamed(words.front());
            if (words.front() != "answer" && words.front() != "shot")
                stage_.expectNoBox();
            if (words.front() == "start" && unfinished_.size() > 1)
                return stage_.closeDown();
            if (step.needsWindow && !stage_.isRunning() && std::exchange(startedFor_, line_) != line_)
                return stage_.start();
            lastPlayed_ = line_++;
            step.play(stage_, words.mid(1));
        });
    }

    void finish()
    {
        stage_.closeDown();
        if (unfinished_.empty())
            loop_.quit();
    }

    void perform(qsizetype line, const std::function<void()>& action)
    {
        const QString place =
            QString("%1:%2: %3\n    ").arg(name_, QString::number(line + 1), lines_.value(line).trimmed());
        alarm_.restart(place);
        unfinished_.push_back(thread()->loopLevel());
        try {
            action();
        } catch (const std::exception& failure) {
            if (!failure_ && !stage_.isClosingDown())
                failure_ = place + failure.what();
        }
        unfinished_.pop_back();
    }

    QString name_;
    QStringList lines_;
    qsizetype line_ = 0;
    qsizetype lastPlayed_ = 0;
    qsizetype startedFor_ = -1; ///< The line for which the program last started by itself.
    Stage stage_;
    QEventLoop loop_;
    std::vector<int> unfinished_; ///< The loop levels at which unfinished steps began.
    std::optional<QString> failure_;
    bool isOver_ = false;
    Alarm alarm_;
};

} // namespace

std::optional<QString> play(const QString& scenario, const QString& name, const QString& folder)
{
    return Player(scenario, name, folder).play();
}

std::optional<QString> playFile(const QString& path, const QString& folder)
{
    try {
        return play(QString::fromUtf8(readFile(path)), path, folder);
    } catch (const Error&) {
        return path + ": cannot be read";
    }
}

} // namespace tarvo::test
