/*
 * Keeps the display's orientation and turns device positions into logical ones. Setting an
 * orientation rewrites the logical size in info, then recomputes the geometry of the display and
 * its back buffer and redraws the system fonts, in that order, since geometry is computed from the
 * new size. Converting a position first scales it to physical back-buffer pixels, then turns it
 * using the logical size, so both steps rely on info and dwOrientation agreeing.
 */
#include "display/display_state.h"
#include "platform/platform.h"
#include "surface/geometry.h"
#include "surface/key_runs.h"

using namespace vexa;

namespace {

// Device positions are turned with 32-bit wrap-around, so that no input can
// overflow.
LONG Wrap(int64_t value) { return static_cast<LONG>(static_cast<uint32_t>(value)); }

// value * numerator / denominator as signed 32-bit arithmetic: the product
// wraps, the quotient truncates toward zero.
LONG Scale(LONG value, LONG numerator, LONG denominator)
{
    // The inner wrap cuts the product to 32 bits before dividing: 200 * 640 / 1280 gives 100, and
    // -3 * 1 / 2 gives -1.
    return Wrap(int64_t{Wrap(int64_t{value} * numerator)} / denominator);
}

// Width and height are the logical size, already swapped for quarter turns. With a logical size of
// 480x640 at 90 degrees, the physical point (100, 50) becomes (480 - 1 - 50, 100) = (429, 100).
void TurnToLogical(POINT* pt, DWORD orientation, LONG width, LONG height)
{
    // Both coordinates are copied first because the quarter turns write pt->x before they need the
    // old x.
    const int64_t x = pt->x;
    const int64_t y = pt->y;
    switch (orientation) {
    case VXORIENTATION_180:
        pt->x = Wrap(width - 1 - x);
        pt->y = Wrap(height - 1 - y);
        break;
    case VXORIENTATION_90:
        pt->x = Wrap(width - 1 - y);
        pt->y = Wrap(x);
        break;
    case VXORIENTATION_270:
        pt->x = Wrap(y);
        pt->y = Wrap(height - 1 - x);
        break;
    default: break;
    }
}

}  // namespace

HRESULT CVexaDisplay::GetDisplayMode(DWORD* pMode)
{
    if (!pMode) return E_INVALIDARG;
    *pMode = VexaAccess::Helper(pDraw)->dwOrientation;
    return VX_OK;
}

HRESULT CVexaDisplay::SetDisplayMode(DWORD dwMode)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (IsSuspended(this)) return VXERR_LOCKEDSURFACES;
    // Only the low four bits choose the orientation; higher bits are ignored.
    const DWORD mode = dwMode & 0xF;
    if (mode == 0) return VXERR_INVALIDMODE;

    const VexaDisplayProperties& display = helper->display;
    if (mode == VXORIENTATION_0 || mode == VXORIENTATION_180) {
        helper->dwOrientation = mode;
        info.dwWidth = display.dwDisplayWidth;
        info.dwHeight = display.dwDisplayHeight;
    } else if (mode == VXORIENTATION_90 || mode == VXORIENTATION_270) {
        helper->dwOrientation = mode;
        info.dwWidth = display.dwDisplayHeight;
        info.dwHeight = display.dwDisplayWidth;
    }

    // The pitch is in bytes and the row length in 16-bit pixels, so a pitch of 1280 gives 640.
    const LONG rowLength = display.lDisplayYPitch / static_cast<LONG>(sizeof(WORD));
    VexaComputeVideoGeometry(&info, helper, rowLength);

    if (pBackBuffer) {
        // Done before the back buffer's size and geometry change underneath the runs.
        DropKeyRuns(pBackBuffer);
        VexaSurfaceInfo& back = VexaAccess::Info(pBackBuffer);
        back.dwWidth = info.dwWidth;
        back.dwHeight = info.dwHeight;
        if (VexaAccess::ObjectFlags(pBackBuffer) == VXOBJECT_DISPLAYOWNED)
            VexaComputeVideoGeometry(&back, helper, rowLength);
        else
            VexaComputeGeometry(&back, helper);
    }

    RenderSystemFonts(helper, helper->crSystemFont);
    return VX_OK;
}

HRESULT CVexaDisplay::DeviceToLogical(POINT* pt)
{
    if (!pt) return E_INVALIDARG;
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (IsOffscreenDisplay(this)) {
        // Device positions are back-buffer positions already.
    } else if (helper->bFullscreen) {
        pt->x = Scale(pt->x, LONG(helper->dwModeWidth), LONG(helper->dwWindowWidth));
        pt->y = Scale(pt->y, LONG(helper->dwModeHeight), LONG(helper->dwWindowHeight));
    } else {
        // The window's client area shows the physical back buffer scaled.
        const bool quarterTurn = (helper->dwOrientation & (VXORIENTATION_90 | VXORIENTATION_270)) != 0;
        // info holds the logical size, so a quarter turn is undone here: logical 480x640 means
        // physical 640x480.
        const LONG physicalWidth = LONG(quarterTurn ? info.dwHeight : info.dwWidth);
        const LONG physicalHeight = LONG(quarterTurn ? info.dwWidth : info.dwHeight);
        platform::WindowSystem& windows = platform::Current().Windows();
        RECT client;
        if (!windows.GetClientRect(helper->hWnd, &client)) return VXERR_NOTINITIALIZED;
        // An empty client area would mean dividing by zero, so the point then stays unscaled and
        // is only turned.
        if (client.right > 0 && client.bottom > 0) {
            pt->x = Scale(pt->x, physicalWidth, client.right);
            pt->y = Scale(pt->y, physicalHeight, client.bottom);
        }
    }
    TurnToLogical(pt, VexaAccess::Helper(pDraw)->dwOrientation, static_cast<LONG>(info.dwWidth),
                  static_cast<LONG>(info.dwHeight));
    return VX_OK;
}

HRESULT CVexaDisplay::DeviceToLogical(RECT* rc)
{
    if (!rc) return E_INVALIDARG;
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    POINT topLeft = {rc->left, rc->top};
    POINT bottomRight = {rc->right, rc->bottom};
    DeviceToLogical(&topLeft);
    DeviceToLogical(&bottomRight);
    *rc = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return VX_OK;
}
