// A clock that stands still until the test moves it or the timer sleeps, and
// that records every sleep the timer asks for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "system/timer_clock.h"

namespace vexa::test {

class FakeClock : public TimerClock {
public:
    // frequency: a multiple of 1000, so that every millisecond is a whole
    // number of counts.
    FakeClock(int64_t frequency, int64_t start) : frequency(frequency), counter(uint64_t(start)) {}

    int64_t ReadCounter() override { return int64_t(counter); }
    int64_t CounterFrequency() override { return frequency; }
    void Sleep(DWORD milliseconds) override
    {
        sleeps.push_back(milliseconds);
        Advance(milliseconds);
    }

    // The counter wraps through the 64-bit range like one that has run long.
    void Advance(uint64_t milliseconds)
    {
        counter += milliseconds * uint64_t(frequency / 1000);
        elapsed += milliseconds;
    }

    uint64_t elapsed = 0;  // milliseconds since the clock was made
    std::vector<DWORD> sleeps;

private:
    int64_t frequency;
    uint64_t counter;
};

// Every timer of the test runs on a fake clock; the monotonic clock is back
// after the test.
class FakeClockTest : public ::testing::Test {
protected:
    void UseClock(int64_t frequency, int64_t start)
    {
        clock = std::make_unique<FakeClock>(frequency, start);
        vexa::testing::UseTimerClock(clock.get());
    }
    void SetUp() override { UseClock(1000, 0); }
    void TearDown() override { vexa::testing::UseTimerClock(nullptr); }

    std::unique_ptr<FakeClock> clock;
};

}  // namespace vexa::test
