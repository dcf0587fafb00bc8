/*
 * Keeps device contexts on one process-wide linked list, where a handle is the address of its
 * entry and is looked up by comparing addresses. Memory contexts name a bitmap by handle, while
 * window and screen contexts pass their drawing to the current platform's windows. BitBlt resolves
 * both handles under the lock, clips the rectangle, then paints through the windows or converts
 * pixel by pixel into the destination bitmap. The recursive lock also guards the bitmap list,
 * since selecting and deleting bitmaps touch both lists.
 */
#include "platform/device_context.h"

#include <algorithm>

#include "core/memory.h"
#include "platform/bitmap.h"
#include "platform/injection.h"

namespace vexa::platform {

namespace {

enum class Target { kMemory, kWindow, kScreen };

struct DeviceContext {
    Target target;
    HWND window;     // kWindow
    HBITMAP bitmap;  // kMemory: the selected bitmap, or null
    DeviceContext* next;
};

// Every live context, so that a stale or foreign handle is recognised.
DeviceContext* contexts = nullptr;
std::recursive_mutex handleMutex;

DeviceContext* Find(HDC handle)
{
    for (DeviceContext* dc = contexts; dc; dc = dc->next)
        if (reinterpret_cast<HDC>(dc) == handle) return dc;
    return nullptr;
}

HDC Make(Target target, HWND window, DWORD operation)
{
    HRESULT injected;
    // An injected result ends the call before anything is allocated or listed; its code is
    // dropped, since callers get only a handle or null.
    if (TakeInjected(operation, &injected)) return nullptr;
    DeviceContext* dc = NewObject<DeviceContext>();
    if (!dc) return nullptr;
    const auto lock = LockHandles();
    *dc = DeviceContext{target, window, nullptr, contexts};
    contexts = dc;
    return reinterpret_cast<HDC>(dc);
}

bool Destroy(HDC handle, bool memory)
{
    const auto lock = LockHandles();
    for (DeviceContext** link = &contexts; *link; link = &(*link)->next) {
        if (reinterpret_cast<HDC>(*link) != handle) continue;
        // ReleaseDC passes false and DeleteDC true, so each refuses the other's kind of context
        // and leaves it on the list.
        if (((*link)->target == Target::kMemory) != memory) return false;
        DeviceContext* dc = *link;
        *link = dc->next;
        delete dc;
        return true;
    }
    return false;
}

// The pixel at (x, y) of a view.
const BYTE* PixelAt(const PixelView& view, int64_t x, int64_t y)
{
    return static_cast<const BYTE*>(view.bits) + y * view.pitch + x * BytesPerPixel(view.format);
}

}  // namespace

std::unique_lock<std::recursive_mutex> LockHandles() { return std::unique_lock(handleMutex); }

HDC GetScreenDC() { return Make(Target::kScreen, nullptr, VXOP_GETDC); }

HDC GetWindowDC(HWND window)
{
    if (!Current().Windows().IsWindow(window)) return nullptr;
    return Make(Target::kWindow, window, VXOP_GETDC);
}

bool ReleaseDC(HDC dc) { return Destroy(dc, false); }

HDC CreateCompatibleDC(HDC dc)
{
    if (dc) {
        const auto lock = LockHandles();
        // The given context only has to be live; nothing is copied from it, so the lock is dropped
        // again before Make.
        if (!Find(dc)) return nullptr;
    }
    return Make(Target::kMemory, nullptr, VXOP_CREATEDC);
}

bool DeleteDC(HDC dc) { return Destroy(dc, true); }

bool SelectBitmap(HDC handle, HBITMAP bitmap)
{
    const auto lock = LockHandles();
    DeviceContext* dc = Find(handle);
    // DescribeBitmap takes the lock a second time on this thread. Holding it from this check to
    // the store keeps another thread from deleting the bitmap in between.
    if (!dc || dc->target != Target::kMemory || !DescribeBitmap(bitmap)) return false;
    dc->bitmap = bitmap;
    return true;
}

void DeselectBitmap(HBITMAP bitmap)
{
    const auto lock = LockHandles();
    for (DeviceContext* dc = contexts; dc; dc = dc->next)
        if (dc->bitmap == bitmap) dc->bitmap = nullptr;
}

bool BitBlt(HDC destinationHandle, LONG x, LONG y, LONG width, LONG height, HDC sourceHandle, LONG sourceX,
            LONG sourceY)
{
    // What the handles name, read under the lock; the pixels are then the
    // callers' own.
    Target target = Target::kMemory;
    HWND window = nullptr;
    PixelView from{}, to{};
    {
        const auto lock = LockHandles();
        const DeviceContext* destination = Find(destinationHandle);
        const DeviceContext* source = Find(sourceHandle);
        // A memory context with no bitmap selected holds a null handle, which ViewBitmap does not
        // find, so the copy fails.
        if (!destination || !source || source->target != Target::kMemory || !ViewBitmap(source->bitmap, &from))
            return false;
        target = destination->target;
        window = destination->window;
        if (target == Target::kMemory && !ViewBitmap(destination->bitmap, &to)) return false;
    }

    // The part of the source rectangle that exists, and where it lands.
    int64_t left = sourceX, top = sourceY;
    // The sums are made in 64 bits, so a large offset plus a large width cannot overflow. A
    // negative width puts right before left and nothing is copied.
    int64_t right = left + width, bottom = top + height;
    int64_t toX = x, toY = y;
    // With sourceX -3, width 10 and x 5, right is 7, toX becomes 8 and left 0: the 7 existing
    // columns still land where they would have.
    if (left < 0) {
        toX -= left;
        left = 0;
    }
    if (top < 0) {
        toY -= top;
        top = 0;
    }
    right = std::min<int64_t>(right, from.width);
    bottom = std::min<int64_t>(bottom, from.height);

    if (target != Target::kMemory) {
        if (right <= left || bottom <= top) return true;
        // Paint takes LONG positions, and a larger value would wrap in the cast; such a copy draws
        // nothing and counts as done.
        if (toX < INT32_MIN || toX > INT32_MAX || toY < INT32_MIN || toY > INT32_MAX) return true;
        // The part keeps the whole bitmap's pitch, so stepping down a row stays in the same
        // column.
        const PixelView part{PixelAt(from, left, top), from.pitch, LONG(right - left), LONG(bottom - top),
                             from.format};
        return Current().Windows().Paint(target == Target::kWindow ? window : nullptr, LONG(toX), LONG(toY), part);
    }

    // Here the source side gives way: toX -4 moves left 4 columns on and starts at destination
    // column 0.
    if (toX < 0) {
        left -= toX;
        toX = 0;
    }
    if (toY < 0) {
        top -= toY;
        toY = 0;
    }
    // A destination 10 wide with toX 8 leaves room for 2 columns. When toX lies past the edge,
    // right falls below left and the loops do not run.
    right = std::min<int64_t>(right, left + (to.width - toX));
    bottom = std::min<int64_t>(bottom, top + (to.height - toY));
    const DWORD fromBytes = BytesPerPixel(from.format), toBytes = BytesPerPixel(to.format);
    for (int64_t row = top; row < bottom; ++row)
        for (int64_t column = left; column < right; ++column) {
            const DWORD pixel = LoadPixel(PixelAt(from, column, row), fromBytes);
            BYTE* target = const_cast<BYTE*>(PixelAt(to, toX + (column - left), toY + (row - top)));
            StorePixel(target, toBytes, ConvertPixel(pixel, from.format, to.format));
        }
    return true;
}

bool GetDCBitmap(HDC handle, VXDCBITMAP* bitmap)
{
    const auto lock = LockHandles();
    const DeviceContext* dc = Find(handle);
    PixelView view;
    // A bottom-up bitmap is reported with its bits at the top row and a negative pitch.
    if (!bitmap || !dc || dc->target != Target::kMemory || !ViewBitmap(dc->bitmap, &view)) return false;
    *bitmap = VXDCBITMAP{const_cast<void*>(view.bits), view.width, view.height, view.pitch,
                         view.format.bitCount, view.format.redMask, view.format.greenMask,
                         view.format.blueMask};
    return true;
}

DWORD DCCount()
{
    const auto lock = LockHandles();
    DWORD count = 0;
    for (const DeviceContext* dc = contexts; dc; dc = dc->next) ++count;
    return count;
}

}  // namespace vexa::platform
