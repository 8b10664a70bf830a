#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tarvo {

class Watchdog;

/// What a workstation tells the watchdogs of the programs that run in it: that their work has
/// gone forward (a current row moved on, a row stored, a row, line or cell of output written),
/// or that they now wait for the user or for another workstation, which is never their time.
class Pace {
public:
    Pace() = default;
    Pace(const Pace&) = delete;

    /// Costs no more than a count, as it may come with every row.
    void progressed() { progress_.fetch_add(1, std::memory_order_relaxed); }

    /// While it lives, the programs that run now are waiting.
    class Waiting {
    public:
        explicit Waiting(Pace& pace);
        ~Waiting();
        Waiting(const Waiting&) = delete;

    private:
        Pace& pace_;
        std::vector<Watchdog*> told_; ///< A program that starts meanwhile is not waiting.
    };

private:
    friend class Watchdog;

    std::atomic<std::uint64_t> progress_{0};
    std::mutex mutex_;
    std::vector<Watchdog*> dogs_;
};

/// Stops a program that makes no progress: once it has gone `allowance` without any, counting
/// its own time and the time in the routines that it calls, but not its waits for the user or for
/// another workstation, and not the time of its longest routine call since then, so that no one
/// call alone stops it. It stops the program only in its own script or between the routines that
/// it calls, never in the middle of one. It looks in from a thread of its own.
class Watchdog {
public:
    using Clock = std::chrono::steady_clock;

    /// `interrupt` is called, from either thread, whenever the program should be stopped now.
    Watchdog(std::function<void()> interrupt, std::shared_ptr<Pace> pace,
             Clock::duration allowance = std::chrono::seconds(5));
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;

    /// Marks a stretch of the program's own script. The outermost one begins the count.
    class Running {
    public:
        explicit Running(Watchdog& dog);
        ~Running();

    private:
        Watchdog& dog_;
    };

    /// Marks a call from the script into one of the program's routines.
    class InRoutine {
    public:
        explicit InRoutine(Watchdog& dog);
        ~InRoutine();

    private:
        Watchdog& dog_;
    };

private:
    friend class Pace;

    struct Stretch {
        bool isRoutine;
        Clock::duration countedAtStart;
    };

    void waitBegan();
    void waitEnded();

    /// These need the lock.
    /// Begins the count anew when the program has progressed since it last looked.
    void noticeProgress(Clock::time_point now);
    Clock::duration countedUntil(Clock::time_point now) const;
    void interruptIfDue(Clock::time_point now);

    const std::function<void()> interrupt_;
    const std::shared_ptr<Pace> pace_;
    const Clock::duration allowance_;
    std::mutex mutex_;
    std::vector<Stretch> stretches_;         ///< Innermost last; none while the program is not running.
    Clock::duration counted_{};              ///< Since the last progress, up to `since_`.
    std::optional<Clock::time_point> since_; ///< When counting last went on; none while waiting.
    int waits_ = 0;
    Clock::duration longestCall_{};
    std::uint64_t progressSeen_ = 0;
    std::jthread thread_;
};

} // namespace tarvo
