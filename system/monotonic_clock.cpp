// The monotonic clock serves the timer both as its high-resolution counter
// (nanoseconds, 10^9 counts per second) and as its millisecond clock: it
// always exists here, so the timer needs no coarser fallback, and since its
// resolution is fixed there is no timer resolution to raise for the timer's
// lifetime and lower again.
#include <cerrno>
#include <ctime>

#include "system/timer_clock.h"

namespace vexa {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
static_assert(kNanosecondsPerSecond >= TimerClock::kMinCounterFrequency &&
              kNanosecondsPerSecond <= TimerClock::kMaxCounterFrequency);

class MonotonicClock final : public TimerClock {
public:
    int64_t ReadCounter() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return int64_t(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
    }

    int64_t CounterFrequency() override { return kNanosecondsPerSecond; }

    // A signal cuts a sleep short; the rest of it is slept after.
    void Sleep(DWORD milliseconds) override
    {
        timespec request{};
        request.tv_sec = milliseconds / 1000;
        request.tv_nsec = (milliseconds % 1000) * 1000000;
        timespec remaining{};
        while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
    }
};

MonotonicClock monotonicClock;
TimerClock* activeClock = &monotonicClock;

}  // namespace

TimerClock& ActiveTimerClock() { return *activeClock; }

namespace testing {
void UseTimerClock(TimerClock* clock) { activeClock = clock ? clock : &monotonicClock; }
}  // namespace testing

}  // namespace vexa
