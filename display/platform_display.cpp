/*
 * Builds, presents and tears down the single platform display. CreateDisplayRecord makes an empty
 * record, which CreateFullscreen fills with a flip chain or CreateWindowed with a primary and a
 * separate back surface; each starts by releasing what the record held. Presenting then flips or
 * blits accordingly. Video surface records hang on an intrusive list so that teardown can detach
 * them. The atomic holder decides which context may touch the record.
 */
#include "display/platform_display.h"

#include <algorithm>
#include <atomic>

#include "core/memory.h"
#include "surface/video_memory.h"

namespace vexa {

namespace {

constexpr DWORD kChainCaps = platform::caps::kPrimary | platform::caps::kFlip | platform::caps::kComplex;

CDisplay* displayRecord = nullptr;
// The context whose window display holds the record, or null. Every
// context's CloseDisplay asks, on its own thread; only the holder, on the
// platform thread, goes on to touch the record.
std::atomic<const CVexaSurfaceHelper*> recordHolder{nullptr};

// Takes the pointer by reference so that it ends up null, and a second release does nothing.
template <class T>
void ReleaseAndClear(T*& object)
{
    if (object) object->Release();
    object = nullptr;
}

// Calls present until the blitter stops answering that it is still busy.
template <class Present>
HRESULT RetryWhileDrawing(Present&& present)
{
    HRESULT hr;
    // Loops without pausing; any other answer, success or failure, ends it.
    do hr = present();
    while (hr == platform::kStillDrawing);
    return hr;
}

}  // namespace

void CDisplay::ReleaseAll()
{
    // The records are detached, not deleted, and this comes before the device goes so that none
    // keeps a pointer to a vanished surface.
    for (VexaVideoSurface* record = records; record; record = record->pNext) {
        record->pPlatformSurface = nullptr;
        record->bLocked = FALSE;
        record->pDisplay = nullptr;
        if (record->pInfo) record->pInfo->dwFlags &= ~VXSURFACE_MAPPED;
    }
    records = nullptr;
    ReleaseAndClear(pBack);
    ReleaseAndClear(pPrimary);
    if (pDevice) pDevice->SetCooperation(hWnd, false);
    ReleaseAndClear(pDevice);
}

HRESULT CDisplay::CreateDevice(HWND window, bool exclusive)
{
    // Must come before hWnd is overwritten, because it ends the cooperation of the old window.
    ReleaseAll();
    if (FAILED(platform::Current().CreateVideoDevice(&pDevice))) {
        pDevice = nullptr;
        return E_FAIL;
    }
    hWnd = window;
    return SUCCEEDED(pDevice->SetCooperation(window, exclusive)) ? VX_OK : E_FAIL;
}

HRESULT CDisplay::CreateFullscreen(HWND window, DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz)
{
    if (FAILED(CreateDevice(window, true))) return E_FAIL;
    // If the requested refresh rate is refused, the same mode is tried once more with rate 0.
    // Failures from here on leave the device in place until the next ReleaseAll or the destructor.
    if (FAILED(pDevice->SetDisplayMode(width, height, bitCount, refreshHz)) &&
        FAILED(pDevice->SetDisplayMode(width, height, bitCount, 0)))
        return E_FAIL;
    if (FAILED(pDevice->CreateSurface(kChainCaps, 0, 0, 1, &pPrimary))) {
        pPrimary = nullptr;
        return E_FAIL;
    }
    if (FAILED(pPrimary->GetAttachedBack(&pBack))) {
        pBack = nullptr;
        return E_FAIL;
    }
    // Set before UpdateScreenRect, which reads bWindowed to choose between client area and whole
    // screen.
    bWindowed = false;
    bFlipChain = true;
    UpdateScreenRect();
    return VX_OK;
}

HRESULT CDisplay::CreateWindowed(HWND window, DWORD width, DWORD height, DWORD windowWidth, DWORD windowHeight)
{
    constexpr DWORD kRestyled = VXWS_POPUP | VXWS_CAPTION | VXWS_THICKFRAME;
    platform::WindowSystem& windows = platform::Current().Windows();
    if (FAILED(CreateDevice(window, false))) return E_FAIL;

    platform::WindowStyle style;
    if (!windows.GetStyle(window, &style)) return E_FAIL;
    // Only popup windows are restyled, gaining a caption and a sizing frame; the updated style is
    // also what the outer size is computed from below.
    if (style.style & VXWS_POPUP) {
        style.style = (style.style & ~kRestyled) | VXWS_CAPTION | VXWS_THICKFRAME;
        if (!windows.SetStyle(window, style.style)) return E_FAIL;
    }
    // Larger values would turn negative in the LONG casts below.
    if (windowWidth > 0x7FFFFFFF || windowHeight > 0x7FFFFFFF) return E_FAIL;
    RECT outer = {0, 0, LONG(windowWidth), LONG(windowHeight)};
    RECT placed, area;
    // The outer rectangle may start below zero, so its size is a difference: (-8, -31, 648, 488)
    // is 656x519. The final move pulls the window's left and top edges back into the work area, so
    // a left edge of -20 becomes 0 when the area starts at 0.
    if (!windows.OuterRectForClient(&outer, style) ||
        !windows.SetWindowSize(window, outer.right - outer.left, outer.bottom - outer.top) ||
        !windows.SetTopmost(window, false) || !windows.GetWindowRect(window, &placed) || !windows.GetWorkArea(&area) ||
        !windows.MoveWindow(window, std::max(placed.left, area.left), std::max(placed.top, area.top)))
        return E_FAIL;

    if (FAILED(pDevice->CreateSurface(platform::caps::kPrimary, 0, 0, 0, &pPrimary))) {
        pPrimary = nullptr;
        return E_FAIL;
    }
    // The back surface has the picture's size, not the window's; PresentWindow scales between
    // them.
    if (FAILED(pDevice->CreateSurface(platform::caps::kOffscreenPlain, width, height, 0, &pBack))) {
        pBack = nullptr;
        return E_FAIL;
    }
    platform::VideoClipper* clipper = nullptr;
    if (FAILED(pDevice->CreateClipper(&clipper))) return E_FAIL;
    const bool clipped = SUCCEEDED(clipper->SetWindow(window)) && SUCCEEDED(pPrimary->SetClipper(clipper));
    // Released whether or not attaching succeeded, so a failure leaves no reference behind.
    clipper->Release();
    if (!clipped) return E_FAIL;
    bWindowed = true;
    bFlipChain = false;
    UpdateScreenRect();
    return VX_OK;
}

HRESULT CDisplay::UpdateScreenRect()
{
    platform::WindowSystem& windows = platform::Current().Windows();
    RECT screen = {0, 0, 0, 0};
    if (bWindowed) {
        RECT client;
        POINT corner = {0, 0};
        if (!windows.GetClientRect(hWnd, &client) || !windows.ClientToScreen(hWnd, &corner)) return E_FAIL;
        // A client area of 640x480 with its corner at (100, 50) gives (100, 50, 740, 530).
        screen = RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
    } else if (!windows.GetScreenSize(&screen.right, &screen.bottom)) {
        return E_FAIL;
    }
    // An empty rectangle is stored as well, though the call fails; a failed query above keeps the
    // old one.
    rcScreen = screen;
    return rcScreen.right > rcScreen.left && rcScreen.bottom > rcScreen.top ? VX_OK : E_FAIL;
}

HRESULT CDisplay::PresentFullscreen(bool waitForVerticalBlank)
{
    return RetryWhileDrawing([&] { return pPrimary->Flip(waitForVerticalBlank); });
}

HRESULT CDisplay::PresentWindow()
{
    // Uses the stored rectangle, so UpdateScreenRect must run after the window moves or changes
    // size.
    const platform::BlitRequest request = {&rcScreen, pBack, nullptr, false, false, false};
    return RetryWhileDrawing([&] { return pPrimary->Blt(request); });
}

// Both surfaces must exist, as neither pointer is checked.
void CDisplay::RestorePrimaryAndBack()
{
    pPrimary->Restore();
    pBack->Restore();
}

// Pushes the record at the front. It must not be on the list already: adopting the head again
// would link it to itself.
void CDisplay::Adopt(VexaVideoSurface* record)
{
    record->pDisplay = this;
    record->pNext = records;
    records = record;
}

void CDisplay::Forget(VexaVideoSurface* record)
{
    // Walks the links rather than the records, so the head is unlinked like any other; a record
    // not on the list is merely cleared.
    for (VexaVideoSurface** link = &records; *link; link = &(*link)->pNext)
        if (*link == record) {
            *link = record->pNext;
            break;
        }
    record->pDisplay = nullptr;
    record->pNext = nullptr;
}

CDisplay* DisplayRecord() { return displayRecord; }

bool HoldsDisplayRecord(const CVexaSurfaceHelper* helper)
{
    // The helper is only compared, never dereferenced, and a null one is refused so that it cannot
    // match an empty holder.
    return helper && recordHolder.load(std::memory_order_acquire) == helper;
}

HRESULT CreateDisplayRecord(const CVexaSurfaceHelper* holder)
{
    // The holder is cleared before the old record dies and set only once the new one exists; if
    // allocation fails, nobody holds it.
    recordHolder.store(nullptr, std::memory_order_release);
    DeleteObject(displayRecord);
    displayRecord = NewObject<CDisplay>();
    if (!displayRecord) return E_OUTOFMEMORY;
    recordHolder.store(holder, std::memory_order_release);
    return VX_OK;
}

void DestroyDisplayRecord(const CVexaSurfaceHelper* holder)
{
    if (!HoldsDisplayRecord(holder)) return;
    recordHolder.store(nullptr, std::memory_order_release);
    DeleteObject(displayRecord);
}

}  // namespace vexa
