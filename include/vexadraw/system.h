/** @file
 * Frame timer and keyboard key list. */
#ifndef VEXADRAW_SYSTEM_H
#define VEXADRAW_SYSTEM_H

#include "keys.h"
#include "results.h"
#include "types.h"

/** The highest rate StartTimer paces: one frame per millisecond of its clock.
 * 0 asks for measuring only. */
#define VXTIMER_MAXFRAMERATE 1000u

/* The default keys of GetKeyList, by their virtual-key names. */
#define VXKEY_RETURN VXK_RETURN /**< Return: the default start key. */
#define VXKEY_LEFT   VXK_LEFT   /**< Left arrow. */
#define VXKEY_UP     VXK_UP     /**< Up arrow. */
#define VXKEY_RIGHT  VXK_RIGHT  /**< Right arrow. */
#define VXKEY_DOWN   VXK_DOWN   /**< Down arrow. */
#define VXKEY_1      VXK_1      /**< Digit 1: the default first button. */
#define VXKEY_2      VXK_2      /**< Digit 2: the default second button. */
#define VXKEY_3      VXK_3      /**< Digit 3: the default third button. */

/** The keys a game treats as its eight buttons, as virtual-key codes. The
 * directions follow the display orientation: dwUp is the key that means "up"
 * on the turned screen. */
typedef struct _VXKEYLIST {
    DWORD dwUp;      /**< Up (VXKEY_UP on an upright display). */
    DWORD dwDown;    /**< Down (VXKEY_DOWN on an upright display). */
    DWORD dwLeft;    /**< Left (VXKEY_LEFT on an upright display). */
    DWORD dwRight;   /**< Right (VXKEY_RIGHT on an upright display). */
    DWORD dwStart;   /**< Start (VXKEY_RETURN). */
    DWORD dwButton1; /**< First button (VXKEY_1). */
    DWORD dwButton2; /**< Second button (VXKEY_2). */
    DWORD dwButton3; /**< Third button (VXKEY_3). */
} VXKEYLIST;

#ifdef __cplusplus

class CVexaDraw;
struct VexaAccess;

/** Paces a main loop at a fixed frame rate on an absolute schedule and
 * measures the rate reached. UpdateTimer is called once per frame, after
 * drawing; it sleeps until the frame's deadline and returns
 * VX_FRAMETIMEOVERFLOW (a success) when the frame had already overrun it.
 * The measurements are averages over windows of as many updates as the
 * paced rate (30 when only measuring). The timer cannot be copied. */
class VXAPI CVexaTimer {
public:
    /** A timer of the context pDraw, not started. */
    explicit CVexaTimer(CVexaDraw* pDraw);
    /** A timer holds no platform resource: nothing to release. */
    virtual ~CVexaTimer();
    CVexaTimer(const CVexaTimer&) = delete;
    CVexaTimer& operator=(const CVexaTimer&) = delete;

    /** Starts the schedule and the measurements afresh from now.
     * @param dwFramesPerSecond frames per second to pace, 1 to
     *        VXTIMER_MAXFRAMERATE; 0 measures without pacing.
     * @return VX_OK; E_INVALIDARG above VXTIMER_MAXFRAMERATE. */
    HRESULT StartTimer(DWORD dwFramesPerSecond);
    /** Ends a frame: measures it and, when pacing, sleeps until its deadline.
     * @return VX_OK; VX_FRAMETIMEOVERFLOW (a success) when the frame ended
     *         after its deadline; VXERR_NOTINITIALIZED before StartTimer. */
    HRESULT UpdateTimer();
    /** The frame rate reached, in frames per second, over the last closed
     * measuring window; -1 until the first window has closed.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED
     *         before StartTimer. */
    HRESULT GetActualFrameRate(float* pfFrameRate);
    /** Milliseconds a frame took without the pacing sleep, averaged over the
     * last closed measuring window; 0 until the first window has closed.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED
     *         before StartTimer. */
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

/** Which keyboard keys a game treats as its buttons. The library does not
 * read the keyboard: the program compares these codes with the key events
 * it receives (VexaPollEvent on the SDL platform). Input is opened and
 * closed for the whole context; destroying any CVexaInput of the context
 * closes it. The object cannot be copied. */
class VXAPI CVexaInput {
public:
    /** An input object of the context pDraw; input stays as it is. */
    explicit CVexaInput(CVexaDraw* pDraw);
    /** Closes the context's input when it is open. */
    virtual ~CVexaInput();
    CVexaInput(const CVexaInput&) = delete;
    CVexaInput& operator=(const CVexaInput&) = delete;

    /** Opens input for the context and takes in the key list.
     * @return VX_OK; VXERR_INPUTFAILED when the key provider cannot be set
     *         up; VXERR_INPUTOPEN when input is already open. */
    HRESULT OpenInput();
    /** Closes the context's input.
     * @return VX_OK; VXERR_NOTLOCKED when input is not open. */
    HRESULT CloseInput();
    /** Fills *pKeyList with the eight keys, the directions turned for the
     * current display orientation. Works with input closed too: it then
     * reports the default keys.
     * @return VX_OK; E_INVALIDARG for a null pointer. */
    HRESULT GetKeyList(_VXKEYLIST* pKeyList);

private:
    CVexaDraw* pDraw;

    friend struct VexaAccess;
};

#endif

#endif
