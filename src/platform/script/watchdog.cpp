#include "platform/script/watchdog.h"

namespace tarvo {
namespace {

constexpr std::chrono::milliseconds betweenLooks{50};
constexpr int looksAllowed = 100;

} // namespace

Watchdog::Watchdog(std::function<void()> interrupt)
    : thread_([this, interrupt = std::move(interrupt)](std::stop_token stop) {
          std::mutex mutex;
          std::unique_lock lock(mutex);
          std::condition_variable_any sleep;
          while (!sleep.wait_for(lock, stop, betweenLooks, [&] { return stop.stop_requested(); }))
              if ((hasRun_.exchange(false) || isRunning_) && ++spent_ > looksAllowed)
                  interrupt();
      })
{
}

Watchdog::Running::Running(Watchdog& dog)
    : dog_(dog), wasRunning_(dog.isRunning_.exchange(true)), spentBefore_(dog.spent_.exchange(0))
{
}

Watchdog::Running::~Running()
{
    dog_.isRunning_ = wasRunning_;
    dog_.hasRun_ = false;
    dog_.spent_ = spentBefore_;
}

} // namespace tarvo
