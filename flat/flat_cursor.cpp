// The flat functions of CVexaCursor: each checks its handle and forwards.
#include <VexaDraw.h>

// Offers the cursor's methods as free functions that take the object first. A null cursor gives
// E_INVALIDARG without a call; otherwise the method's own result returns unchanged.
HRESULT CVexaCursor_CreateCursor(CVexaCursor* cursor, DWORD flags, DWORD numFrames, DWORD duration)
{
    return cursor ? cursor->CreateCursor(flags, numFrames, duration) : E_INVALIDARG;
}

HRESULT CVexaCursor_SetHotSpot(CVexaCursor* cursor, LONG x, LONG y)
{
    return cursor ? cursor->SetHotSpot(x, y) : E_INVALIDARG;
}

HRESULT CVexaCursor_SetFrameIndex(CVexaCursor* cursor, DWORD index)
{
    return cursor ? cursor->SetFrameIndex(index) : E_INVALIDARG;
}

HRESULT CVexaCursor_SetPosition(CVexaCursor* cursor, LONG x, LONG y)
{
    return cursor ? cursor->SetPosition(x, y) : E_INVALIDARG;
}

HRESULT CVexaCursor_DrawCursor(CVexaCursor* cursor, CVexaSurface* target)
{
    // Target is not tested here; a null one reaches the method.
    return cursor ? cursor->DrawCursor(target) : E_INVALIDARG;
}
