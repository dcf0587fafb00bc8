#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "support/wide_math.h"
#include "system/fake_clock.h"
#include "VexaDraw.h"

namespace {

using vexa::TimerClock;

class TimerTest : public vexa::test::FakeClockTest {
protected:
    // Lets `work` milliseconds pass, then ends the frame.
    HRESULT Frame(uint64_t work)
    {
        clock->Advance(work);
        return timer.UpdateTimer();
    }

    float Rate()
    {
        float rate = 0;
        EXPECT_EQ(timer.GetActualFrameRate(&rate), VX_OK);
        return rate;
    }
    float Work()
    {
        float work = 0;
        EXPECT_EQ(timer.GetActualFrameTime(&work), VX_OK);
        return work;
    }

    CVexaDraw draw;
    CVexaTimer timer{&draw};
};

// The conversion of counter steps to milliseconds against the product formed
// in 128 bits.
TEST(CounterTime, TruncatesLikeTheFullProduct)
{
    constexpr int64_t kMax = TimerClock::kMaxCounterFrequency;
    const struct {
        int64_t counts, frequency;
    } cases[] = {
        {0, 1000},         {999999, 1000000000},   {33999999, 1000000000}, {INT64_MAX, 1000000000},
        {INT64_MIN, 1000000000}, {-33999999, 1000000000}, {INT64_MAX, 1000}, {INT64_MIN, 1000},
        {7, 3000},         {-7, 3000},             {INT64_MAX, kMax},      {kMax - 1, kMax},
        {INT64_MIN, kMax}, {INT64_MAX - 1, INT64_MAX / 1000 - 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counts << " at " << c.frequency);
        EXPECT_EQ(vexa::CounterToMilliseconds(c.counts, c.frequency),
                  vexa::test::MulDivTruncated(c.counts, 1000, c.frequency));
    }
}

// Frames that take less than their budget end exactly at their deadlines,
// schedule start plus trunc(frame count x single-precision frame length),
// whatever the counter's frequency and wherever it stands (one clock wraps
// through the 64-bit range during the run). Deadlines never drift more than
// a millisecond below the exact frame times.
TEST_F(TimerTest, PacedFramesEndOnTheAbsoluteSchedule)
{
    const struct {
        DWORD fps;
        std::vector<std::pair<DWORD, uint64_t>> deadlines;  // frame number, ms after start
    } rates[] = {
        {25, {{1, 40}, {2, 80}, {25, 1000}, {1000, 40000}}},
        {30, {{1, 33}, {2, 66}, {3, 99}, {4, 133}, {5, 166}, {6, 199}, {30, 999}}},
        {60, {{1, 16}, {2, 33}, {3, 49}, {4, 66}, {5, 83}, {6, 99}}},
        {VXTIMER_MAXFRAMERATE, {{1, 1}, {2, 2}, {1000, 1000}}},
    };
    const struct {
        int64_t frequency, start;
    } clocks[] = {{1000, 0}, {1000000000, INT64_MAX - 25000000}, {1000000000, -5}};
    const uint64_t works[] = {0, 7};

    for (const auto& rate : rates)
        for (const auto& clockCase : clocks)
            for (uint64_t work : works) {
                if (work * rate.fps >= 1000) continue;
                SCOPED_TRACE(testing::Message() << rate.fps << " fps, " << clockCase.frequency << " Hz from "
                                                << clockCase.start << ", work " << work);
                UseClock(clockCase.frequency, clockCase.start);
                ASSERT_EQ(timer.StartTimer(rate.fps), VX_OK);
                uint64_t previous = 0;
                auto spot = rate.deadlines.begin();
                for (DWORD frame = 1; frame <= 1000; ++frame) {
                    ASSERT_EQ(Frame(work), VX_OK) << "frame " << frame;
                    const uint64_t end = clock->elapsed;
                    const uint64_t exact = uint64_t(frame) * 1000 / rate.fps;
                    ASSERT_TRUE(end == exact || end + 1 == exact) << "frame " << frame << " ended at " << end;
                    ASSERT_EQ(clock->sleeps.back(), end - previous - work) << "frame " << frame;
                    if (spot != rate.deadlines.end() && spot->first == frame) {
                        EXPECT_EQ(end, spot->second) << "frame " << frame;
                        ++spot;
                    }
                    previous = end;
                }
                EXPECT_EQ(spot, rate.deadlines.end());
                EXPECT_EQ(clock->sleeps.size(), 1000u);
            }
}

// A frame that ends after its deadline returns VX_FRAMETIMEOVERFLOW without
// sleeping, and the schedule starts again from that moment; a frame that ends
// exactly on its deadline is on time and sleeps 0 ms.
TEST_F(TimerTest, OverrunRestartsTheSchedule)
{
    constexpr int64_t kNoSleep = -1;
    struct Step {
        uint64_t work;
        HRESULT result;
        uint64_t end;   // ms after start
        int64_t sleep;  // requested, or kNoSleep
    };
    const struct {
        DWORD fps;
        std::vector<Step> steps;
    } sequences[] = {
        {25,
         {{0, VX_OK, 40, 40},
          {40, VX_OK, 80, 0},
          {45, VX_FRAMETIMEOVERFLOW, 125, kNoSleep},
          {10, VX_OK, 165, 30},
          {0, VX_OK, 205, 40},
          {41, VX_FRAMETIMEOVERFLOW, 246, kNoSleep},
          {39, VX_OK, 286, 1},
          {100, VX_FRAMETIMEOVERFLOW, 386, kNoSleep},
          {200, VX_FRAMETIMEOVERFLOW, 586, kNoSleep},
          {0, VX_OK, 626, 40}}},
        {30,
         {{50, VX_FRAMETIMEOVERFLOW, 50, kNoSleep},
          {0, VX_OK, 83, 33},
          {0, VX_OK, 116, 33},
          {0, VX_OK, 149, 33},
          {0, VX_OK, 183, 34},
          {34, VX_FRAMETIMEOVERFLOW, 217, kNoSleep},
          {33, VX_OK, 250, 0}}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(testing::Message() << sequence.fps << " fps");
        UseClock(1000, 0);
        ASSERT_EQ(timer.StartTimer(sequence.fps), VX_OK);
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i);
            const size_t sleepsBefore = clock->sleeps.size();
            EXPECT_EQ(Frame(step.work), step.result);
            EXPECT_EQ(clock->elapsed, step.end);
            if (step.sleep == kNoSleep) {
                EXPECT_EQ(clock->sleeps.size(), sleepsBefore);
            } else {
                ASSERT_EQ(clock->sleeps.size(), sleepsBefore + 1);
                EXPECT_EQ(clock->sleeps.back(), DWORD(step.sleep));
            }
        }
    }
}

// Once per window of target-rate updates the timer averages the periods from
// one update to the next and the work in them (the period less the pacing
// sleep that began it), over the periods the window holds. The first update
// has no period, so the first window holds two fewer than the others.
TEST_F(TimerTest, AveragesOverEachWindow)
{
    struct Averages {
        float period, work;
    };
    const struct {
        const char* name;
        DWORD fps;
        std::vector<uint64_t> work;  // per frame, repeated
        DWORD window;
        Averages first, second;
    } cases[] = {
        {"paced, light frames", 25, {10}, 25, {40, 10}, {40, 10}},
        // No pacing: the frame's whole period is work.
        {"measuring only", 0, {20}, 30, {20, 20}, {20, 20}},
        {"every frame overruns", 25, {60}, 25, {60, 60}, {60, 60}},
        // Periods of 33 and 34 ms: 933 ms over frames 1 to 28, then 1000 ms
        // over frames 28 to 58.
        {"idle at 30 fps", 30, {0}, 30, {float(933.0 / 28), 0}, {float(1000.0 / 30), 0}},
        // An overrunning frame of 150 ms restarts the schedule; the next one
        // works 20 ms and sleeps 80. Periods alternate 20 and 230, work 20 and 150.
        {"overrun and recover", 10, {150, 20}, 10, {125, 85}, {125, 85}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseClock(1000, 0);
        ASSERT_EQ(timer.StartTimer(c.fps), VX_OK);
        for (DWORD update = 1; update <= 2 * c.window; ++update) {
            const HRESULT hr = Frame(c.work[(update - 1) % c.work.size()]);
            ASSERT_TRUE(hr == VX_OK || hr == VX_FRAMETIMEOVERFLOW) << update;
            if (update == c.window - 1) {
                EXPECT_EQ(Rate(), -1.0f);
                EXPECT_EQ(Work(), 0.0f);
            }
            const Averages* expected = update == c.window ? &c.first : update == 2 * c.window ? &c.second : nullptr;
            if (!expected) continue;
            SCOPED_TRACE(testing::Message() << "update " << update);
            EXPECT_EQ(Rate(), float(1000.0 / double(expected->period)));
            EXPECT_EQ(Work(), expected->work);
        }
        if (c.fps == 0) {
            EXPECT_TRUE(clock->sleeps.empty());
        }
    }
}

// Each refusal in the order the checks run; a refused StartTimer leaves the
// timer as it was.
TEST_F(TimerTest, Refusals)
{
    float value = 7;
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT expected;
    } calls[] = {
        {"rate into null", [&] { return timer.GetActualFrameRate(nullptr); }, E_INVALIDARG},
        {"time into null", [&] { return timer.GetActualFrameTime(nullptr); }, E_INVALIDARG},
        {"rate before start", [&] { return timer.GetActualFrameRate(&value); }, VXERR_NOTINITIALIZED},
        {"time before start", [&] { return timer.GetActualFrameTime(&value); }, VXERR_NOTINITIALIZED},
        {"update before start", [&] { return timer.UpdateTimer(); }, VXERR_NOTINITIALIZED},
        {"rate above the limit", [&] { return timer.StartTimer(VXTIMER_MAXFRAMERATE + 1); }, E_INVALIDARG},
        {"largest rate", [&] { return timer.StartTimer(0xFFFFFFFF); }, E_INVALIDARG},
        {"update after refused starts", [&] { return timer.UpdateTimer(); }, VXERR_NOTINITIALIZED},
    };
    for (const auto& c : calls) EXPECT_EQ(c.call(), c.expected) << c.name;
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(clock->sleeps.empty());

    ASSERT_EQ(timer.StartTimer(25), VX_OK);
    ASSERT_EQ(Frame(0), VX_OK);
    EXPECT_EQ(timer.StartTimer(VXTIMER_MAXFRAMERATE + 1), E_INVALIDARG);
    ASSERT_EQ(Frame(0), VX_OK);
    EXPECT_EQ(clock->elapsed, 80u);
}

// StartTimer on a running timer starts it again from zero: no averages, and
// a schedule counted from the restart.
TEST_F(TimerTest, RestartClearsTheRecord)
{
    ASSERT_EQ(timer.StartTimer(25), VX_OK);
    for (int frame = 0; frame < 50; ++frame) ASSERT_EQ(Frame(10), VX_OK);
    ASSERT_EQ(Rate(), 25.0f);
    clock->Advance(13);
    ASSERT_EQ(timer.StartTimer(50), VX_OK);
    EXPECT_EQ(Rate(), -1.0f);
    EXPECT_EQ(Work(), 0.0f);
    const uint64_t start = clock->elapsed;
    ASSERT_EQ(Frame(5), VX_OK);
    EXPECT_EQ(clock->elapsed, start + 20);
}

// On the monotonic clock the first paced frame ends no earlier than its
// deadline, whether it slept up to it or had already overrun it.
TEST(MonotonicTimer, FirstFrameLastsItsBudget)
{
    CVexaDraw draw;
    CVexaTimer timer(&draw);
    TimerClock& clock = vexa::ActiveTimerClock();
    const int64_t before = clock.ReadCounter();
    ASSERT_EQ(timer.StartTimer(100), VX_OK);
    ASSERT_TRUE(SUCCEEDED(timer.UpdateTimer()));
    EXPECT_GE(vexa::CounterToMilliseconds(clock.ReadCounter() - before, clock.CounterFrequency()), 10);
}

}  // namespace
