#include "platform/script/watchdog.h"

#include <condition_variable>

namespace tarvo {
namespace {

constexpr std::chrono::milliseconds betweenLooks{50};

} // namespace

Watchdog::Watchdog(std::function<void()> interrupt, Clock::duration allowance)
    : allowance_(allowance), thread_([this, interrupt = std::move(interrupt)](std::stop_token stop) {
          std::mutex sleeping;
          std::unique_lock sleep(sleeping);
          std::condition_variable_any wake;
          while (!wake.wait_for(sleep, stop, betweenLooks, [&] { return stop.stop_requested(); })) {
              const std::scoped_lock lock(mutex_);
              if (spentUntil(Clock::now()) > allowance_)
                  interrupt();
          }
      })
{
}

Watchdog::Clock::duration Watchdog::spentUntil(Clock::time_point now) const
{
    return spent_ + (since_ ? now - *since_ : Clock::duration{});
}

Watchdog::Running::Running(Watchdog& dog) : dog_(dog)
{
    const std::scoped_lock lock(dog_.mutex_);
    const auto now = Clock::now();
    wasRunning_ = dog_.since_.has_value();
    spentBefore_ = dog_.spentUntil(now);
    dog_.spent_ = {};
    dog_.since_ = now;
}

Watchdog::Running::~Running()
{
    const std::scoped_lock lock(dog_.mutex_);
    dog_.spent_ = spentBefore_;
    dog_.since_ = wasRunning_ ? std::optional(Clock::now()) : std::nullopt;
}

Watchdog::Waiting::Waiting(Watchdog& dog) : dog_(dog)
{
    const std::scoped_lock lock(dog_.mutex_);
    wasRunning_ = dog_.since_.has_value();
    dog_.spent_ = dog_.spentUntil(Clock::now());
    dog_.since_.reset();
}

Watchdog::Waiting::~Waiting()
{
    const std::scoped_lock lock(dog_.mutex_);
    if (wasRunning_)
        dog_.since_ = Clock::now();
}

} // namespace tarvo
