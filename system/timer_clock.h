// Where the frame timer reads the time and sleeps. The library runs on the
// monotonic clock; tests install a clock of their own to drive the timer
// through exact schedules.
#pragma once

#include <cstdint>

#include "vexadraw/types.h"

namespace vexa {

class TimerClock {
public:
    // A counter frequency of at least one count per millisecond, and small
    // enough that a remainder times 1000 stays inside 64 bits.
    static constexpr int64_t kMinCounterFrequency = 1000;
    static constexpr int64_t kMaxCounterFrequency = INT64_MAX / 1000;

    virtual ~TimerClock() = default;

    // A counter that never runs backwards (it may wrap through the 64-bit
    // range), counting CounterFrequency() per second.
    virtual int64_t ReadCounter() = 0;
    // Between kMinCounterFrequency and kMaxCounterFrequency.
    virtual int64_t CounterFrequency() = 0;
    // At least the given number of milliseconds.
    virtual void Sleep(DWORD milliseconds) = 0;
};

TimerClock& ActiveTimerClock();

// Whole milliseconds in a signed count of counter steps, truncated toward
// zero as counts * 1000 / frequency would be, without forming that product.
constexpr int64_t CounterToMilliseconds(int64_t counts, int64_t frequency)
{
    return counts / frequency * 1000 + counts % frequency * 1000 / frequency;
}

namespace testing {
// Every timer reads and sleeps on clock from now on; nullptr brings back the
// monotonic clock. Call it while no other thread uses a timer.
void UseTimerClock(TimerClock* clock);
}  // namespace testing

}  // namespace vexa
