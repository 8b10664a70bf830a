/*
 * Interrupts a script that runs past its allowance without progress. Running and InRoutine keep a
 * stack of stretches, while a thread looks at the count every 50 ms. A Waiting stops the count of
 * each watchdog registered with its Pace. Where both locks are needed, the Pace's is taken before
 * the watchdog's.
 */
#include "platform/script/watchdog.h"

#include <algorithm>
#include <condition_variable>

namespace tarvo {
namespace {

constexpr std::chrono::milliseconds betweenLooks{50};

} // namespace

Pace::Waiting::Waiting(Pace& pace) : pace_(pace)
{
    const std::scoped_lock lock(pace_.mutex_);
    // Remembered so that the end reaches only watchdogs that heard the beginning; one destroyed
    // meanwhile is skipped.
    told_ = pace_.dogs_;
    for (Watchdog* dog : told_)
        dog->waitBegan();
}

Pace::Waiting::~Waiting()
{
    const std::scoped_lock lock(pace_.mutex_);
    for (Watchdog* dog : told_)
        if (std::ranges::find(pace_.dogs_, dog) != pace_.dogs_.end())
            dog->waitEnded();
}

Watchdog::Watchdog(std::function<void()> interrupt, std::shared_ptr<Pace> pace, Clock::duration allowance)
    : interrupt_(std::move(interrupt)), pace_(std::move(pace)), allowance_(allowance)
{
    {
        const std::scoped_lock lock(pace_->mutex_);
        pace_->dogs_.push_back(this);
    }
    thread_ = std::jthread([this](std::stop_token stop) {
        std::mutex sleeping;
        std::unique_lock sleep(sleeping);
        std::condition_variable_any wake;
        // A stop request ends the sleep at once, so destruction need not wait for the next look.
        while (!wake.wait_for(sleep, stop, betweenLooks, [&] { return stop.stop_requested(); })) {
            const std::scoped_lock lock(mutex_);
            const auto now = Clock::now();
            noticeProgress(now);
            interruptIfDue(now);
        }
    });
}

Watchdog::~Watchdog()
{
    // Stops and joins the thread first, since it uses the members and the Pace until it ends.
    thread_ = {};
    const std::scoped_lock lock(pace_->mutex_);
    std::erase(pace_->dogs_, this);
}

// `counted_` holds the time up to the last pause, and `since_` is set only while the count runs.
Watchdog::Clock::duration Watchdog::countedUntil(Clock::time_point now) const
{
    return counted_ + (since_ ? now - *since_ : Clock::duration{});
}

// The longest single call is left out. With an allowance of 5 s, 7 s that include a call of 3 s
// count as 4 and pass; three such calls, 9 s, count as 6 and do not. Runs under `mutex_`, so
// `interrupt_` must not come back into this watchdog.
void Watchdog::interruptIfDue(Clock::time_point now)
{
    if (!stretches_.empty() && !stretches_.back().isRoutine && countedUntil(now) - longestCall_ > allowance_)
        interrupt_();
}

void Watchdog::noticeProgress(Clock::time_point now)
{
    const std::uint64_t progress = pace_->progress_.load(std::memory_order_relaxed);
    if (progress == progressSeen_)
        return;
    progressSeen_ = progress;
    counted_ = {};
    longestCall_ = {};
    if (since_)
        since_ = now;
    // Open stretches start from zero too: a call begun at 4 s and ending 1 s after progress would
    // otherwise measure -3 s.
    for (Stretch& stretch : stretches_)
        stretch.countedAtStart = {};
}

void Watchdog::waitBegan()
{
    const std::scoped_lock lock(mutex_);
    const auto now = Clock::now();
    noticeProgress(now);
    // Waits may overlap: the first stops the count and the last to end restarts it.
    if (waits_++ == 0 && since_) {
        counted_ = countedUntil(now);
        since_.reset();
    }
}

void Watchdog::waitEnded()
{
    const std::scoped_lock lock(mutex_);
    const auto now = Clock::now();
    noticeProgress(now);
    if (waits_ > 0 && --waits_ == 0 && !stretches_.empty())
        since_ = now;
}

Watchdog::Running::Running(Watchdog& dog) : dog_(dog)
{
    const std::scoped_lock lock(dog_.mutex_);
    const auto now = Clock::now();
    dog_.noticeProgress(now);
    // Only the outermost stretch starts a new count; one nested in it shares what is left of the
    // allowance.
    if (dog_.stretches_.empty()) {
        dog_.counted_ = {};
        dog_.longestCall_ = {};
        dog_.since_ = dog_.waits_ == 0 ? std::optional(now) : std::nullopt;
    }
    dog_.stretches_.push_back({false, dog_.countedUntil(now)});
}

Watchdog::Running::~Running()
{
    const std::scoped_lock lock(dog_.mutex_);
    dog_.stretches_.pop_back();
    if (dog_.stretches_.empty())
        dog_.since_.reset();
}

Watchdog::InRoutine::InRoutine(Watchdog& dog) : dog_(dog)
{
    const std::scoped_lock lock(dog_.mutex_);
    const auto now = Clock::now();
    dog_.noticeProgress(now);
    dog_.stretches_.push_back({true, dog_.countedUntil(now)});
}

Watchdog::InRoutine::~InRoutine()
{
    const std::scoped_lock lock(dog_.mutex_);
    const auto now = Clock::now();
    dog_.noticeProgress(now);
    // Measured before the pop, which discards the start. The check comes after it, when the
    // calling script is innermost again and can be interrupted without waiting for the thread.
    dog_.longestCall_ =
        std::max(dog_.longestCall_, dog_.countedUntil(now) - dog_.stretches_.back().countedAtStart);
    dog_.stretches_.pop_back();
    dog_.interruptIfDue(now);
}

} // namespace tarvo
