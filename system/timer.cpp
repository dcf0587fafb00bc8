// The frame timer. Deadlines lie on an absolute schedule, schedule start plus
// the frame count times the frame length, so that millisecond truncation
// never accumulates into drift. All times are 64-bit milliseconds since
// StartTimer, so neither the clock nor the sums wrap within any real run.
#include "system/timer_clock.h"
#include "vexadraw/system.h"

using namespace vexa;

namespace {

// Without pacing the timer still averages, over windows of this many updates.
constexpr DWORD kMeasuringWindow = 30;

// Frame count times the single-precision frame length, formed in double
// precision and truncated toward zero. The count and the length are bounded
// (2^32 frames, 1000 ms), so the product always fits.
uint64_t DeadlineOffset(DWORD frameCount, float frameLength)
{
    return uint64_t(double(frameCount) * double(frameLength));
}

bool IsLater(uint64_t time, uint64_t reference) { return int64_t(time - reference) > 0; }

// The mean of a window's periods; 0 when the window holds none.
float Mean(uint64_t sum, DWORD count) { return count ? float(double(sum) / double(count)) : 0.0f; }

}  // namespace

uint64_t CVexaTimer::Clock() const
{
    // The counter may wrap: the difference is taken modulo 2^64.
    const uint64_t counts = uint64_t(ActiveTimerClock().ReadCounter()) - uint64_t(timing.llCounterStart);
    return uint64_t(CounterToMilliseconds(int64_t(counts), timing.llCounterFrequency));
}

CVexaTimer::CVexaTimer(CVexaDraw* pDraw) : pDraw(pDraw), timing() {}

CVexaTimer::~CVexaTimer() = default;

HRESULT CVexaTimer::StartTimer(DWORD dwFramesPerSecond)
{
    if (dwFramesPerSecond > VXTIMER_MAXFRAMERATE) return E_INVALIDARG;

    timing = TimingRecord();
    timing.bPacing = dwFramesPerSecond != 0 ? TRUE : FALSE;
    timing.dwTargetRate = timing.bPacing ? dwFramesPerSecond : kMeasuringWindow;
    timing.fFrameLength = timing.bPacing ? float(1000.0 / dwFramesPerSecond) : 0.0f;

    TimerClock& clock = ActiveTimerClock();
    timing.llCounterFrequency = clock.CounterFrequency();
    timing.llCounterStart = clock.ReadCounter();
    timing.bStarted = TRUE;
    timing.qwScheduleStart = Clock();
    timing.qwWorkStart = timing.qwScheduleStart;
    return VX_OK;
}

HRESULT CVexaTimer::UpdateTimer()
{
    if (!timing.bStarted) return VXERR_NOTINITIALIZED;
    const uint64_t now = Clock();

    ++timing.dwScheduleCount;
    const uint64_t deadline = timing.qwScheduleStart + DeadlineOffset(timing.dwScheduleCount, timing.fFrameLength);

    // The window closes before this update's period is counted, which opens
    // the next window.
    if (++timing.dwWindowCount >= timing.dwTargetRate) {
        timing.fAveragePeriod = Mean(timing.qwPeriodSum, timing.dwWindowPeriods);
        timing.fAverageWork = Mean(timing.qwWorkSum, timing.dwWindowPeriods);
        timing.qwPeriodSum = 0;
        timing.qwWorkSum = 0;
        timing.dwWindowCount = 0;
        timing.dwWindowPeriods = 0;
    }

    // A frame's work runs from the end of the previous update's sleep to now.
    if (timing.bMeasuring) {
        timing.qwPeriodSum += now - timing.qwLastUpdate;
        timing.qwWorkSum += now - timing.qwWorkStart;
        ++timing.dwWindowPeriods;
    }
    timing.qwLastUpdate = now;
    timing.bMeasuring = TRUE;

    if (!timing.bPacing) {
        timing.qwWorkStart = now;
        return VX_OK;
    }

    if (IsLater(now, deadline)) {
        timing.dwScheduleCount = 0;
        timing.qwScheduleStart = Clock();
        timing.qwWorkStart = timing.qwScheduleStart;
        return VX_FRAMETIMEOVERFLOW;
    }
    ActiveTimerClock().Sleep(DWORD(deadline - now));
    timing.qwWorkStart = Clock();
    return VX_OK;
}

HRESULT CVexaTimer::GetActualFrameRate(float* pfFrameRate)
{
    if (!pfFrameRate) return E_INVALIDARG;
    if (!timing.bStarted) return VXERR_NOTINITIALIZED;
    *pfFrameRate = timing.fAveragePeriod > 0.0f ? float(1000.0 / double(timing.fAveragePeriod)) : -1.0f;
    return VX_OK;
}

HRESULT CVexaTimer::GetActualFrameTime(float* pfFrameTime)
{
    if (!pfFrameTime) return E_INVALIDARG;
    if (!timing.bStarted) return VXERR_NOTINITIALIZED;
    *pfFrameTime = timing.fAverageWork;
    return VX_OK;
}
