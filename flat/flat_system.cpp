// The flat functions of CVexaInput and CVexaTimer: each checks its handle
// and forwards.
#include <VexaDraw.h>

// Reaches the keyboard input object and the frame timer, two classes that share nothing here. No
// order of calls is enforced: whether input has been opened or a timer started is left to the
// objects.
HRESULT CVexaInput_GetKeyList(CVexaInput* input, VXKEYLIST* keyList)
{
    return input ? input->GetKeyList(keyList) : E_INVALIDARG;
}

HRESULT CVexaInput_OpenInput(CVexaInput* input) { return input ? input->OpenInput() : E_INVALIDARG; }

HRESULT CVexaInput_CloseInput(CVexaInput* input) { return input ? input->CloseInput() : E_INVALIDARG; }

HRESULT CVexaTimer_StartTimer(CVexaTimer* timer, DWORD framesPerSecond)
{
    return timer ? timer->StartTimer(framesPerSecond) : E_INVALIDARG;
}

HRESULT CVexaTimer_UpdateTimer(CVexaTimer* timer) { return timer ? timer->UpdateTimer() : E_INVALIDARG; }

// The rate comes back through the pointer because the return value is the result; a null timer
// leaves the float as it was.
HRESULT CVexaTimer_GetActualFrameRate(CVexaTimer* timer, float* frameRate)
{
    return timer ? timer->GetActualFrameRate(frameRate) : E_INVALIDARG;
}

HRESULT CVexaTimer_GetActualFrameTime(CVexaTimer* timer, float* frameTime)
{
    return timer ? timer->GetActualFrameTime(frameTime) : E_INVALIDARG;
}
