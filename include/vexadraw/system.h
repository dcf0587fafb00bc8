/* Frame timer and keyboard key list. */
#ifndef VEXADRAW_SYSTEM_H
#define VEXADRAW_SYSTEM_H

#include "keys.h"
#include "results.h"
#include "types.h"

/* The highest rate StartTimer paces: one frame per millisecond of its clock.
 * 0 asks for measuring only. */
#define VXTIMER_MAXFRAMERATE 1000u

/* The default keys of GetKeyList, by their virtual-key names. */
#define VXKEY_RETURN VXK_RETURN
#define VXKEY_LEFT   VXK_LEFT
#define VXKEY_UP     VXK_UP
#define VXKEY_RIGHT  VXK_RIGHT
#define VXKEY_DOWN   VXK_DOWN
#define VXKEY_1      VXK_1
#define VXKEY_2      VXK_2
#define VXKEY_3      VXK_3

/* The keys a game treats as its eight buttons. The directions follow the
 * display orientation: dwUp is the key that means "up" on the turned screen. */
typedef struct _VXKEYLIST {
    DWORD dwUp;
    DWORD dwDown;
    DWORD dwLeft;
    DWORD dwRight;
    DWORD dwStart;
    DWORD dwButton1;
    DWORD dwButton2;
    DWORD dwButton3;
} VXKEYLIST;

#ifdef __cplusplus

class CVexaDraw;
struct VexaAccess;

/* Paces a main loop at a fixed frame rate on an absolute schedule and
 * measures the rate reached. UpdateTimer is called once per frame, after
 * drawing; it sleeps until the frame's deadline and returns
 * VX_FRAMETIMEOVERFLOW (a success) when the frame had already overrun it. */
class VXAPI CVexaTimer {
public:
    explicit CVexaTimer(CVexaDraw* pDraw);
    virtual ~CVexaTimer();
    CVexaTimer(const CVexaTimer&) = delete;
    CVexaTimer& operator=(const CVexaTimer&) = delete;

    /* 0 measures without pacing; above VXTIMER_MAXFRAMERATE is E_INVALIDARG. */
    HRESULT StartTimer(DWORD dwFramesPerSecond);
    HRESULT UpdateTimer();
    /* -1 until the first measuring window has closed. */
    HRESULT GetActualFrameRate(float* pfFrameRate);
    /* Milliseconds a frame took without the pacing sleep; 0 until the first
     * measuring window has closed. */
    HRESULT GetActualFrameTime(float* pfFrameTime);

private:
    /* Times are milliseconds since StartTimer. */
    struct TimingRecord {
        float fFrameLength;
        float fAveragePeriod;
        float fAverageWork;
        DWORD dwTargetRate; /* also the updates in a measuring window */
        DWORD dwWindowCount;
        DWORD dwWindowPeriods; /* periods summed in the current window */
        uint64_t qwPeriodSum;
        uint64_t qwWorkSum;
        uint64_t qwLastUpdate;
        uint64_t qwWorkStart; /* when the current frame's work began */
        DWORD dwScheduleCount;
        uint64_t qwScheduleStart;
        int64_t llCounterStart;
        int64_t llCounterFrequency;
        BOOL bPacing;
        BOOL bMeasuring; /* an earlier update gives this one its period */
        BOOL bStarted;
    };

    /* The clock: milliseconds since StartTimer. */
    uint64_t Clock() const;

    CVexaDraw* pDraw;
    TimingRecord timing;

    friend struct VexaAccess;
};

/* Which keyboard keys a game treats as its buttons. Input is opened and
 * closed for the whole context; destroying any CVexaInput of the context
 * closes it. */
class VXAPI CVexaInput {
public:
    explicit CVexaInput(CVexaDraw* pDraw);
    virtual ~CVexaInput();
    CVexaInput(const CVexaInput&) = delete;
    CVexaInput& operator=(const CVexaInput&) = delete;

    HRESULT OpenInput();
    HRESULT CloseInput();
    HRESULT GetKeyList(_VXKEYLIST* pKeyList);

private:
    CVexaDraw* pDraw;

    friend struct VexaAccess;
};

#endif

#endif
