#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarvo {

/// Notices a script that has been busy for too long. It looks in from a thread of its own, and
/// counts the looks at which the script was running or had run since the last.
class Watchdog {
public:
    /// `interrupt` is called from the watchdog's thread.
    explicit Watchdog(std::function<void()> interrupt);

    /// Marks a stretch of script. A nested stretch has an allowance of its own.
    class Running {
    public:
        explicit Running(Watchdog& dog);
        ~Running();

    private:
        Watchdog& dog_;
        bool wasRunning_;
        int spentBefore_;
    };

    /// Marks a stretch in which the script waits for the program.
    class Waiting {
    public:
        explicit Waiting(Watchdog& dog) : dog_(dog) { dog_.isRunning_ = false; }
        ~Waiting() { dog_.isRunning_ = dog_.hasRun_ = true; }

    private:
        Watchdog& dog_;
    };

private:
    std::atomic<bool> isRunning_ = false;
    std::atomic<bool> hasRun_ = false;
    std::atomic<int> spent_ = 0;
    std::jthread thread_;
};

} // namespace tarvo
