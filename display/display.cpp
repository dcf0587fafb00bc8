/*
 * Opens a display in memory, closes displays and guards access to the open one, and also keeps the
 * pixel format description shared by the process. A display object makes its back buffer object at
 * construction, but that has no pixels until CreateOffscreenDisplay points it at the bits of a new
 * DIB section. The open state lives in the context's helper, which several display objects can
 * share, so the accessors first check that the open display is their own. CloseDisplay serves as
 * normal close, as cleanup after a failed open and as part of destruction.
 */
#include <cstring>
#include <mutex>

#include "core/memory.h"
#include "display/display_state.h"
#include "display/platform_display.h"
#include "display/system_font.h"
#include "platform/bitmap.h"
#include "surface/geometry.h"
#include "surface/surface_state.h"

using namespace vexa;

namespace {

DisplayPixelFormat displayPixelFormat;
// Display objects are made and destroyed on every thread, while only the
// platform display's thread reads and writes the description itself.
int displayPixelFormatUsers = 0;
// Guards the user count and the reset in AcquireDisplayPixelFormat, not later access through the
// returned pointer or TheDisplayPixelFormat.
std::mutex displayPixelFormatMutex;

}  // namespace

namespace vexa {

// A physical 240 x 320 becomes 320 x 240 at 90 or 270 degrees; with neither bit set, the size
// stays as given.
void SetLogicalSize(VexaSurfaceInfo& info, DWORD orientation, DWORD width, DWORD height)
{
    const bool quarterTurn = (orientation & (VXORIENTATION_90 | VXORIENTATION_270)) != 0;
    info.dwWidth = quarterTurn ? height : width;
    info.dwHeight = quarterTurn ? width : height;
}

DisplayPixelFormat& TheDisplayPixelFormat() { return displayPixelFormat; }

// The off-screen test must come first, because such a display has no window to ask about. Callers
// check OwnsOpenDisplay beforehand, as hWnd belongs to whichever display is open.
bool LostItsWindow(CVexaDisplay* display)
{
    if (IsOffscreenDisplay(display)) return false;
    return !platform::Current().Windows().IsWindow(VexaAccess::Helper(display)->hWnd);
}

DisplayPixelFormat* AcquireDisplayPixelFormat()
{
    const std::lock_guard lock(displayPixelFormatMutex);
    // The test sees the count before the increment, so only the step from 0 to 1 resets the
    // description; a second display object leaves the format in use alone.
    if (displayPixelFormatUsers++ == 0) {
        displayPixelFormat = DisplayPixelFormat{};
        displayPixelFormat.format = VXFORMAT_565;
    }
    return &displayPixelFormat;
}

void ReleaseDisplayPixelFormat()
{
    const std::lock_guard lock(displayPixelFormatMutex);
    // Stopping at zero keeps the count from going negative, which would make a later first user
    // miss the reset.
    if (displayPixelFormatUsers > 0) --displayPixelFormatUsers;
}

HRESULT RenderSystemFonts(CVexaSurfaceHelper* helper, COLORREF color) { return DrawSystemFonts(helper, color); }

}  // namespace vexa

CVexaDisplay::CVexaDisplay(CVexaDraw* pDraw) : CVexaSurface(pDraw), pBackBuffer(nullptr)
{
    dwObjectFlags = VXOBJECT_DISPLAYOWNED;
    pBackBuffer = NewObject<CVexaSurface>(pDraw);
    AcquireDisplayPixelFormat();
}

CVexaDisplay::~CVexaDisplay()
{
    // Closing comes before deleting the back buffer, because CloseDisplay still releases that
    // object's resources.
    CloseDisplay();
    ReleaseDisplayPixelFormat();
    DeleteObject(pBackBuffer);
}

// Every argument and state check comes before the first write to the helper, so a refused call
// leaves an open display untouched.
HRESULT CVexaDisplay::CreateOffscreenDisplay(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (dwFlags != 0 || dwWidth == 0 || dwHeight == 0) return E_INVALIDARG;
    if (dwWidth > kMaxSurfaceSide || dwHeight > kMaxSurfaceSide) return E_INVALIDARG;
    if (helper->bDisplayOpen) return VXERR_DISPLAYOPEN;
    if (!pBackBuffer) return E_OUTOFMEMORY;

    const DWORD evenWidth = VexaEven(dwWidth);
    const DWORD evenHeight = VexaEven(dwHeight);
    // Multiplied in 64 bits so that the product cannot wrap before it is compared with the limit.
    const uint64_t imageSize = uint64_t{evenWidth} * evenHeight * sizeof(WORD);
    if (imageSize > kMaxSurfaceBytes) return E_OUTOFMEMORY;

    helper->dwDisplayFlags = 0;
    SetLogicalSize(info, helper->dwOrientation, dwWidth, dwHeight);
    // Holds the physical size, while info holds the logical one. The pitches are in bytes: at 240
    // x 320 a step in x is 2 and a step in y is 480.
    helper->display = VexaDisplayProperties{dwWidth,
                                            dwHeight,
                                            static_cast<LONG>(sizeof(WORD)),
                                            static_cast<LONG>(evenWidth * sizeof(WORD)),
                                            16,
                                            VXFORMAT_565 | VXFORMAT_DIRECT};
    info.dwFlags &= ~VXSURFACE_PRIMARY;

    // The negative height makes the DIB top-down, so its bits begin with the top row and the
    // positive y pitch leads downwards. An even number of 16-bit pixels also fills the whole
    // DWORDs that DIB rows are aligned to.
    const platform::BitmapDescription description = {static_cast<LONG>(evenWidth),
                                                     -static_cast<LONG>(evenHeight),
                                                     16,
                                                     0xF800,
                                                     0x07E0,
                                                     0x001F,
                                                     static_cast<DWORD>(imageSize)};
    void* bits = nullptr;
    HBITMAP bitmap = platform::CreateDibSection(description, &bits);
    if (!bitmap) {
        // bDisplayOpen is still FALSE here, so CloseDisplay counts this object as entitled to
        // clean the shared state.
        CloseDisplay();
        return E_OUTOFMEMORY;
    }
    helper->hDisplayDIB = bitmap;

    VexaSurfaceInfo& back = VexaAccess::Info(pBackBuffer);
    VexaAccess::ObjectFlags(pBackBuffer) = VXOBJECT_DIBMEMORY;
    // The back buffer only borrows these bits; the helper keeps the bitmap handle and CloseDisplay
    // deletes it.
    back.pBuffer = static_cast<WORD*>(bits);
    back.dwFlags = VXSURFACE_OFFSCREENDISPLAY | VXSURFACE_SYSTEMMEMORY;
    back.dwWidth = info.dwWidth;
    back.dwHeight = info.dwHeight;
    back.dwBufferSize = description.imageSize;
    VexaComputeGeometry(&back, helper);

    std::memset(bits, 0, description.imageSize);
    helper->bDisplayOpen = TRUE;
    helper->pOpenDisplay = this;
    RenderSystemFonts(helper, helper->crSystemFont);
    return VX_OK;
}

HRESULT CVexaDisplay::CloseDisplay()
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    // Also true when nothing is open, which covers a failed open and repeated closing. While
    // another object's display is open, only this object's own resources are released.
    const bool ownsDisplay = helper->pOpenDisplay == this || !helper->bDisplayOpen;

    FreeResources();
    if (pBackBuffer) VexaAccess::FreeResources(pBackBuffer);
    dwObjectFlags = VXOBJECT_DISPLAYOWNED;
    if (!ownsDisplay) return VX_OK;

    helper->bDisplayOpen = FALSE;
    helper->pOpenDisplay = nullptr;
    DestroyDisplayRecord(helper);
    // Comes after the back buffer's release, since its pixels lie in this bitmap. Clearing the
    // handle keeps a second close from deleting it again.
    if (helper->hDisplayDIB) {
        platform::DeleteBitmap(helper->hDisplayDIB);
        helper->hDisplayDIB = nullptr;
    }
    helper->hWnd = nullptr;
    helper->bFullscreen = FALSE;
    helper->bVideoMemory = FALSE;
    helper->bVSync = FALSE;
    return VX_OK;
}

CVexaSurface* CVexaDisplay::GetBackBuffer()
{
    return OwnsOpenDisplay(this) && !LostItsWindow(this) ? pBackBuffer : nullptr;
}

// Suspension is a single flag, not a count: a second call is refused, and one ResumeDisplay ends
// it.
HRESULT CVexaDisplay::SuspendDisplay()
{
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    if (IsSuspended(this)) return VXERR_LOCKEDSURFACES;
    if (LostItsWindow(this)) return VXERR_NOTINITIALIZED;
    info.dwFlags |= VXSURFACE_LOCKED;
    return VX_OK;
}

HRESULT CVexaDisplay::ResumeDisplay()
{
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    if (!IsSuspended(this)) return VXERR_NOTLOCKED;
    // If the window is gone, the call fails and the display stays suspended.
    if (LostItsWindow(this)) return VXERR_NOTINITIALIZED;
    info.dwFlags &= ~VXSURFACE_LOCKED;
    return VX_OK;
}

CVexaBitmapFont* CVexaDisplay::GetSystemFont()
{
    return OwnsOpenDisplay(this) ? VexaAccess::Helper(pDraw)->pSystemFont : nullptr;
}

CVexaBitmapFont* CVexaDisplay::GetSystemFontBorder()
{
    return OwnsOpenDisplay(this) ? VexaAccess::Helper(pDraw)->pSystemFontBorder : nullptr;
}
