#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tarvo {

/// Notices a script that has run for too long. It counts only the time that the script itself
/// runs, added up over the stretch, never the time it waits for the program's routines, so that a
/// program that works through many rows is not taken for one that runs away. It looks in from a
/// thread of its own.
class Watchdog {
public:
    using Clock = std::chrono::steady_clock;

    /// `interrupt` is called from the watchdog's thread once a stretch has run past `allowance`.
    explicit Watchdog(std::function<void()> interrupt, Clock::duration allowance = std::chrono::seconds(5));

    /// Marks a stretch of script. A nested stretch has an allowance of its own.
    class Running {
    public:
        explicit Running(Watchdog& dog);
        ~Running();

    private:
        Watchdog& dog_;
        bool wasRunning_;
        Clock::duration spentBefore_;
    };

    /// Marks a stretch in which the script waits for the program.
    class Waiting {
    public:
        explicit Waiting(Watchdog& dog);
        ~Waiting();

    private:
        Watchdog& dog_;
        bool wasRunning_;
    };

private:
    /// The script time of the present stretch, up to `now`. Needs the lock.
    Clock::duration spentUntil(Clock::time_point now) const;

    const Clock::duration allowance_;
    std::mutex mutex_;
    Clock::duration spent_{};                ///< Script time of the present stretch before `since_`.
    std::optional<Clock::time_point> since_; ///< When the script last went on running; none while it waits.
    std::jthread thread_;
};

} // namespace tarvo
