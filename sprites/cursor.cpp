// The animated cursor: frames cut from the width of an RGBA picture, drawn
// with AlphaBltFast at the position less the hot spot, one after another.

#include <algorithm>
#include <cstdint>

#include "surface/surface_state.h"

using namespace vexa;

namespace {

// Where a frame's top-left corner goes. Position and hot spot may hold any
// 32-bit values, so their difference may not; it stops at the range's end.
// A frame is no larger than a surface, so from a corner that far out it lies
// wholly outside every destination either way, and the blit clips it away or
// refuses it just as it would at the exact corner.
LONG FrameCorner(LONG position, LONG hotSpot)
{
    return static_cast<LONG>(std::clamp<int64_t>(int64_t{position} - hotSpot, INT32_MIN, INT32_MAX));
}

}  // namespace

CVexaCursor::CVexaCursor(CVexaDraw* pDraw)
    : CVexaRGBASurface(pDraw),
      ptPosition{VXCURSOR_NOPOSITION, VXCURSOR_NOPOSITION},
      ptHotSpot{0, 0},
      dwFrameCount(0),
      dwFrameDuration(0),
      dwFrameIndex(0),
      dwDrawCount(0),
      dwCursorFlags(0)
{
}

CVexaCursor::~CVexaCursor() = default;

HRESULT CVexaCursor::CreateCursor(DWORD dwFlags, DWORD dwNumFrames, DWORD dwDuration)
{
    if (dwNumFrames == 0 || dwDuration == 0) return E_INVALIDARG;
    dwCursorFlags = dwFlags;
    dwFrameCount = dwNumFrames;
    dwFrameDuration = dwDuration;
    return VX_OK;
}

HRESULT CVexaCursor::SetPosition(LONG x, LONG y)
{
    ptPosition = POINT{x, y};
    return VX_OK;
}

HRESULT CVexaCursor::SetHotSpot(LONG x, LONG y)
{
    ptHotSpot = POINT{x, y};
    return VX_OK;
}

HRESULT CVexaCursor::SetFrameIndex(DWORD dwIndex)
{
    // Before CreateCursor the number of frames is not known yet.
    if (dwFrameCount != 0 && dwIndex >= dwFrameCount) return E_INVALIDARG;
    dwFrameIndex = dwIndex;
    dwDrawCount = 0;
    return VX_OK;
}

HRESULT CVexaCursor::DrawCursor(CVexaSurface* pTarget)
{
    if (!pTarget) return E_INVALIDARG;
    if (dwFrameCount == 0 || dwFrameDuration == 0) return VXERR_NOTINITIALIZED;
    if (ptPosition.x == VXCURSOR_NOPOSITION || ptPosition.y == VXCURSOR_NOPOSITION) return VXERR_OUTOFBOUNDS;
    // A frame must hold pixels and lie inside the picture. An empty frame
    // would pass for clipped away on a target with a clipper and be refused
    // on one without; an index set before CreateCursor gave fewer frames
    // would show the columns left over or reach past the picture.
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    const DWORD frameWidth = info.dwWidth / dwFrameCount;
    if (frameWidth == 0 || dwFrameIndex >= dwFrameCount) return VXERR_OUTOFBOUNDS;

    // The frame ends at or before the picture's right edge, so its edges fit.
    const DWORD left = dwFrameIndex * frameWidth;
    RECT frame = {static_cast<LONG>(left), 0, static_cast<LONG>(left + frameWidth), static_cast<LONG>(info.dwHeight)};
    const HRESULT hr = pTarget->AlphaBltFast(FrameCorner(ptPosition.x, ptHotSpot.x),
                                             FrameCorner(ptPosition.y, ptHotSpot.y), this, &frame, 0, nullptr);
    if (FAILED(hr)) return hr;

    ++dwDrawCount;
    if (dwDrawCount % dwFrameDuration == 0 && ++dwFrameIndex == dwFrameCount) dwFrameIndex = 0;
    return hr;
}
