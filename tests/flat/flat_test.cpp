// The flat functions over the classes they forward to: null handles, object
// life, handle conversions and the results each class hands through.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <VexaDraw.h>
#include <VexaPlatform.h>

#include "core/memory.h"
#include "support/files.h"
#include "support/fixture.h"
#include "vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

// Every record a flat function can write, filled with a pattern that a
// refused call must leave as it is.
struct Outputs {
    // Fills the object byte by byte, padding included, so that Untouched can compare whole objects
    // with memcmp. This holds only while the members are plain data; a member with a constructor,
    // such as a string, would be overwritten here and broken.
    Outputs() { std::memset(this, 0xA5, sizeof(*this)); }
    // Compares against a freshly filled object, so a new field is covered without a change here. A
    // test that writes to a field itself has to put the pattern back before this is called.
    bool Untouched() const
    {
        const Outputs pattern;
        return std::memcmp(this, &pattern, sizeof(*this)) == 0;
    }

    // The fields serve as arguments in both directions: some calls would write to them, others
    // would read them as a source rectangle or an effect record. Either way a refused call must
    // leave the bytes alone.
    RECT rect;
    POINT point;
    DWORD dword;
    // CVexaDisplay_GetAvailableVidMem writes two values, and separate places let a write to either
    // one be seen.
    DWORD secondDword;
    HDC dc;
    float real;
    // Serves as the image data for the calls that create from memory and as the target of the
    // stream read.
    BYTE block[16];
    VXBUFFERDESC desc;
    VXKEYLIST keys;
    VFILEINFO fileInfo;
    VEXAFILEBUFFER fileBuffer;
    VXPIXEL pixel;
    VXPIXELNODE node;
    VXBLTFASTFX bltFastFx;
    VXBLTBATCHITEM batchItem;
    VXBLTFX bltFx;
    VXALPHABLTFX alphaBltFx;
    VXALPHABLTFASTFX alphaBltFastFx;
    VXFILLRECTFX fillRectFx;
    VXGRADIENTRECTFX gradientRectFx;
    VXLINEFX lineFx;
    VXFONTFX fontFx;
    VXDRAWTEXTFX drawTextFx;
};

// Holds one object of each class that the tests below pass as handles, none of them created or
// opened yet. The context comes from the base class, so it is constructed before these members and
// destroyed after them.
class FlatTest : public OffscreenTest {
protected:
    CVexaSurface sprite{&draw};
    CVexaRGBASurface rgba{&draw};
    CVexaCursor cursor{&draw};
    CVexaMaskSurface mask{&draw};
    CVexaBitmapFont font{&draw};
    CVexaGradient gradient{&draw};
    CVexaInput input{&draw};
    CVexaTimer timer{&draw};
    // The archive classes take no context. Members are destroyed in reverse order, so the buffer
    // and the stream go before this archive object.
    CVexaVFS vfs;
    CVexaFileBuffer fileBuffer;
    CVexaFileStream fileStream;
};

// A null first handle is refused with E_INVALIDARG before anything is read or
// written, whatever the other arguments are.
TEST_F(FlatTest, NullHandleRefusesResultFunctions)
{
    // The other handles point to real objects, so E_INVALIDARG cannot come from a second null
    // handle. Local pointers also let the lambdas capture with [=] by value, without capturing the
    // fixture itself.
    CVexaSurface* s = &sprite;
    CVexaRGBASurface* r = &rgba;
    CVexaGradient* g = &gradient;
    CVexaBitmapFont* f = &font;
    CVexaVFS* v = &vfs;
    CVexaFileStream* fs = &fileStream;
    // A window that exists, so that a display call reaching the method
    // could open a display on it.
    const VXWINDOWDESC windowDesc = {L"flat null handle", 0, 0, FALSE, RECT{0, 0, 64, 48}};
    const HWND window = VexaCreateWindow(&windowDesc);
    ASSERT_NE(window, nullptr);
    const std::filesystem::path unsaved = std::filesystem::path(::testing::TempDir()) / "flat-null-handle.png";
    // A file left by an earlier run would make the check at the end of the test fail, so it is
    // removed first.
    std::filesystem::remove(unsaved);
    const std::wstring unsavedName = unsaved.wstring();
    // Points into unsavedName, which has to live as long as the calls in the table are run. The
    // lambdas copy the pointer, not the text.
    const wchar_t* saveName = unsavedName.c_str();
    using Call = std::function<HRESULT(Outputs&)>;
    // Each row pairs a name for the failure text with a call that passes null as its first handle.
    // The calls run later in the loop, and each gets its own Outputs. A flat function that returns
    // an HRESULT and takes a handle belongs here; those that return a value or a pointer are
    // checked in NullHandleGivesStandInValues.
    const std::vector<std::pair<const char*, Call>> cases = {
        {"CVexaSurface_CreateSurface", [](Outputs&) { return CVexaSurface_CreateSurface(nullptr, 0, 8, 8); }},
        {"CVexaSurface_CreateSurfaceFromSurface",
         [=](Outputs&) { return CVexaSurface_CreateSurfaceFromSurface(nullptr, s); }},
        {"CVexaSurface_CreateSurfaceFromMem",
         [](Outputs& o) { return CVexaSurface_CreateSurfaceFromMem(nullptr, 0, o.block, sizeof(o.block)); }},
        {"CVexaSurface_CreateSurfaceFromFile",
         [=](Outputs&) { return CVexaSurface_CreateSurfaceFromFile(nullptr, 0, saveName); }},
        {"CVexaSurface_CreateSurfaceFromVFS",
         [=](Outputs&) { return CVexaSurface_CreateSurfaceFromVFS(nullptr, 0, v, L"/a.png"); }},
        {"CVexaSurface_CreateSurfaceFromVFSFile",
         [=](Outputs&) { return CVexaSurface_CreateSurfaceFromVFSFile(nullptr, 0, fs); }},
        {"CVexaSurface_SaveSurface",
         [=](Outputs&) { return CVexaSurface_SaveSurface(nullptr, saveName, VXSAVESURFACE_PNG); }},
        {"CVexaSurface_GetDC", [](Outputs& o) { return CVexaSurface_GetDC(nullptr, &o.dc); }},
        {"CVexaSurface_ReleaseDC", [](Outputs& o) { return CVexaSurface_ReleaseDC(nullptr, o.dc); }},
        {"CVexaSurface_LockVideoSurface", [](Outputs&) { return CVexaSurface_LockVideoSurface(nullptr); }},
        {"CVexaSurface_UnlockVideoSurface", [](Outputs&) { return CVexaSurface_UnlockVideoSurface(nullptr); }},
        {"CVexaSurface_GetColorKey", [](Outputs& o) { return CVexaSurface_GetColorKey(nullptr, &o.dword); }},
        {"CVexaSurface_SetColorKey", [](Outputs&) { return CVexaSurface_SetColorKey(nullptr, 0); }},
        {"CVexaSurface_GetClipper", [](Outputs& o) { return CVexaSurface_GetClipper(nullptr, &o.rect); }},
        {"CVexaSurface_SetClipper", [](Outputs& o) { return CVexaSurface_SetClipper(nullptr, &o.rect); }},
        {"CVexaSurface_GetBuffer", [](Outputs& o) { return CVexaSurface_GetBuffer(nullptr, &o.desc); }},
        {"CVexaSurface_ReleaseBuffer", [](Outputs&) { return CVexaSurface_ReleaseBuffer(nullptr); }},
        {"CVexaSurface_GetSurfaceFlags", [](Outputs& o) { return CVexaSurface_GetSurfaceFlags(nullptr, &o.dword); }},
        {"CVexaSurface_ColorrefToNative",
         [](Outputs& o) { return CVexaSurface_ColorrefToNative(nullptr, 0xFFFFFF, &o.dword); }},
        {"CVexaSurface_NativeToColorref",
         [](Outputs& o) { return CVexaSurface_NativeToColorref(nullptr, 0xFFFF, &o.dword); }},
        {"CVexaSurface_BltFast",
         [=](Outputs& o) { return CVexaSurface_BltFast(nullptr, 0, 0, s, &o.rect, 0, &o.bltFastFx); }},
        {"CVexaSurface_BltFastBatch",
         [=](Outputs& o) { return CVexaSurface_BltFastBatch(nullptr, s, &o.batchItem, 1, 0, &o.bltFastFx, &o.dword); }},
        {"CVexaSurface_Blt", [=](Outputs& o) { return CVexaSurface_Blt(nullptr, &o.rect, s, &o.rect, 0, &o.bltFx); }},
        {"CVexaSurface_AlphaBltFast",
         [=](Outputs& o) {
             // The sprite fills both surface arguments and one rectangle both source areas, since
             // a refused call must not get as far as looking at either.
             return CVexaSurface_AlphaBltFast(nullptr, 0, 0, s, &o.rect, s, &o.rect, 0, &o.alphaBltFastFx);
         }},
        {"CVexaSurface_AlphaBltFastRgba",
         [=](Outputs& o) { return CVexaSurface_AlphaBltFastRgba(nullptr, 0, 0, r, &o.rect, 0, &o.alphaBltFastFx); }},
        {"CVexaSurface_AlphaBlt",
         [=](Outputs& o) { return CVexaSurface_AlphaBlt(nullptr, &o.rect, s, &o.rect, s, &o.rect, 0, &o.alphaBltFx); }},
        {"CVexaSurface_AlphaBltRgba",
         [=](Outputs& o) { return CVexaSurface_AlphaBltRgba(nullptr, &o.rect, r, &o.rect, 0, &o.alphaBltFx); }},
        {"CVexaSurface_GetPixel", [](Outputs& o) { return CVexaSurface_GetPixel(nullptr, 0, 0, &o.dword); }},
        {"CVexaSurface_SetPixel", [](Outputs&) { return CVexaSurface_SetPixel(nullptr, 0, 0, 0); }},
        {"CVexaSurface_SetPixelsArray",
         [](Outputs& o) { return CVexaSurface_SetPixelsArray(nullptr, &o.pixel, sizeof(VXPIXEL), 1, 0); }},
        {"CVexaSurface_SetPixelsList", [](Outputs& o) { return CVexaSurface_SetPixelsList(nullptr, &o.node, 0); }},
        {"CVexaSurface_DrawLine",
         [](Outputs& o) { return CVexaSurface_DrawLine(nullptr, 0, 0, 4, 4, 0, 0, &o.lineFx); }},
        {"CVexaSurface_DrawRect", [](Outputs& o) { return CVexaSurface_DrawRect(nullptr, &o.rect, 0, 0, &o.lineFx); }},
        {"CVexaSurface_FillRect",
         [](Outputs& o) { return CVexaSurface_FillRect(nullptr, &o.rect, 0, 0, &o.fillRectFx); }},
        {"CVexaSurface_GradientRect",
         [=](Outputs& o) { return CVexaSurface_GradientRect(nullptr, &o.rect, g, 0, &o.gradientRectFx); }},
        {"CVexaSurface_DrawText",
         [=](Outputs& o) {
             // Text drawing takes two effect records, one for the text and one for the copy, and
             // both come from Outputs so that both are checked afterwards.
             return CVexaSurface_DrawText(nullptr, 0, 0, L"A", f, 0, &o.drawTextFx, 0, &o.bltFastFx);
         }},
        {"CVexaSurface_Intersect",
         [=](Outputs& o) { return CVexaSurface_Intersect(nullptr, 0, 0, &o.rect, s, 0, 0, &o.rect, &o.point); }},

        {"CVexaRGBASurface_CreateSurface", [](Outputs&) { return CVexaRGBASurface_CreateSurface(nullptr, 0, 8, 8); }},
        {"CVexaRGBASurface_CreateSurfaceFromSurface",
         [=](Outputs&) { return CVexaRGBASurface_CreateSurfaceFromSurface(nullptr, r); }},
        {"CVexaRGBASurface_CreateSurfaceFromMem",
         [](Outputs& o) { return CVexaRGBASurface_CreateSurfaceFromMem(nullptr, 0, o.block, sizeof(o.block)); }},
        {"CVexaRGBASurface_CreateSurfaceFromFile",
         [=](Outputs&) { return CVexaRGBASurface_CreateSurfaceFromFile(nullptr, 0, saveName); }},
        {"CVexaRGBASurface_CreateSurfaceFromVFS",
         [=](Outputs&) { return CVexaRGBASurface_CreateSurfaceFromVFS(nullptr, 0, v, L"/a.png"); }},
        {"CVexaRGBASurface_CreateSurfaceFromVFSFile",
         [=](Outputs&) { return CVexaRGBASurface_CreateSurfaceFromVFSFile(nullptr, 0, fs); }},
        {"CVexaRGBASurface_FreeSurface", [](Outputs&) { return CVexaRGBASurface_FreeSurface(nullptr); }},
        {"CVexaRGBASurface_GetBuffer", [](Outputs& o) { return CVexaRGBASurface_GetBuffer(nullptr, &o.desc); }},
        {"CVexaRGBASurface_ReleaseBuffer", [](Outputs&) { return CVexaRGBASurface_ReleaseBuffer(nullptr); }},

        {"CVexaMaskSurface_DrawMask",
         [=](Outputs& o) { return CVexaMaskSurface_DrawMask(nullptr, 0, 0, s, &o.rect, 1); }},
        {"CVexaMaskSurface_DrawMaskRect",
         [](Outputs& o) { return CVexaMaskSurface_DrawMaskRect(nullptr, &o.rect, 1); }},
        {"CVexaMaskSurface_DrawMaskPixel", [](Outputs&) { return CVexaMaskSurface_DrawMaskPixel(nullptr, 0, 0, 1); }},
        {"CVexaMaskSurface_GetMaskID",
         [=](Outputs& o) { return CVexaMaskSurface_GetMaskID(nullptr, 0, 0, s, &o.rect, &o.dword, &o.point); }},
        {"CVexaMaskSurface_GetMaskIDRect",
         [](Outputs& o) { return CVexaMaskSurface_GetMaskIDRect(nullptr, &o.rect, &o.dword, &o.point); }},
        {"CVexaMaskSurface_GetMaskIDPixel",
         [](Outputs& o) { return CVexaMaskSurface_GetMaskIDPixel(nullptr, 0, 0, &o.dword); }},

        {"CVexaDisplay_OpenDisplay",
         [=](Outputs&) { return CVexaDisplay_OpenDisplay(nullptr, 0, window, 64, 48, 0, 0, 16, 0); }},
        {"CVexaDisplay_OpenDisplayByName",
         [](Outputs&) { return CVexaDisplay_OpenDisplayByName(nullptr, 0, L"flat null handle", 64, 48, 0, 0, 16, 0); }},
        {"CVexaDisplay_CreateOffscreenDisplay",
         [](Outputs&) { return CVexaDisplay_CreateOffscreenDisplay(nullptr, 0, 64, 48); }},
        {"CVexaDisplay_CloseDisplay", [](Outputs&) { return CVexaDisplay_CloseDisplay(nullptr); }},
        {"CVexaDisplay_Flip", [](Outputs&) { return CVexaDisplay_Flip(nullptr); }},
        {"CVexaDisplay_PresentQuarterSize", [=](Outputs&) { return CVexaDisplay_PresentQuarterSize(nullptr, s); }},
        {"CVexaDisplay_SurfacesAreLost", [](Outputs&) { return CVexaDisplay_SurfacesAreLost(nullptr); }},
        {"CVexaDisplay_RestoreAllVideoSurfaces",
         [](Outputs&) { return CVexaDisplay_RestoreAllVideoSurfaces(nullptr); }},
        {"CVexaDisplay_GetMonitorFrequency",
         [](Outputs& o) { return CVexaDisplay_GetMonitorFrequency(nullptr, &o.dword); }},
        {"CVexaDisplay_GetAvailableVidMem",
         [](Outputs& o) { return CVexaDisplay_GetAvailableVidMem(nullptr, 0, &o.dword, &o.secondDword); }},
        {"CVexaDisplay_GetHWStatus", [](Outputs& o) { return CVexaDisplay_GetHWStatus(nullptr, &o.dword); }},
        {"CVexaDisplay_SetDisplayMode",
         [](Outputs&) { return CVexaDisplay_SetDisplayMode(nullptr, VXORIENTATION_90); }},
        {"CVexaDisplay_GetDisplayMode", [](Outputs& o) { return CVexaDisplay_GetDisplayMode(nullptr, &o.dword); }},
        {"CVexaDisplay_RenderSystemFont", [](Outputs&) { return CVexaDisplay_RenderSystemFont(nullptr, 0xFF); }},
        {"CVexaDisplay_DrawDisplayInformation",
         [=](Outputs&) { return CVexaDisplay_DrawDisplayInformation(nullptr, s, f); }},
        {"CVexaDisplay_SuspendDisplay", [](Outputs&) { return CVexaDisplay_SuspendDisplay(nullptr); }},
        {"CVexaDisplay_ResumeDisplay", [](Outputs&) { return CVexaDisplay_ResumeDisplay(nullptr); }},
        {"CVexaDisplay_DeviceToLogicalRect",
         [](Outputs& o) { return CVexaDisplay_DeviceToLogicalRect(nullptr, &o.rect); }},
        {"CVexaDisplay_DeviceToLogicalPoint",
         [](Outputs& o) { return CVexaDisplay_DeviceToLogicalPoint(nullptr, &o.point); }},

        {"CVexaBitmapFont_CreateFont",
         [](Outputs& o) { return CVexaBitmapFont_CreateFont(nullptr, L"AB", 0, VXFONT_FONTFX, &o.fontFx); }},
        {"CVexaBitmapFont_SetKerning", [](Outputs&) { return CVexaBitmapFont_SetKerning(nullptr, L'A', L'V', -1); }},
        {"CVexaBitmapFont_GetStringWidth",
         [](Outputs& o) { return CVexaBitmapFont_GetStringWidth(nullptr, L"AB", &o.dword); }},
        {"CVexaBitmapFont_GetCharWidth",
         [](Outputs& o) { return CVexaBitmapFont_GetCharWidth(nullptr, L'A', &o.dword); }},
        {"CVexaBitmapFont_GetSpacing",
         [](Outputs& o) { return CVexaBitmapFont_GetSpacing(nullptr, L'A', L'V', &o.dword); }},

        {"CVexaCursor_CreateCursor", [](Outputs&) { return CVexaCursor_CreateCursor(nullptr, 0, 2, 4); }},
        {"CVexaCursor_SetHotSpot", [](Outputs&) { return CVexaCursor_SetHotSpot(nullptr, 1, 1); }},
        {"CVexaCursor_SetFrameIndex", [](Outputs&) { return CVexaCursor_SetFrameIndex(nullptr, 0); }},
        {"CVexaCursor_SetPosition", [](Outputs&) { return CVexaCursor_SetPosition(nullptr, 1, 1); }},
        {"CVexaCursor_DrawCursor", [=](Outputs&) { return CVexaCursor_DrawCursor(nullptr, s); }},

        {"CVexaGradient_CreateGradient", [](Outputs&) { return CVexaGradient_CreateGradient(nullptr, 8, 0, 0xFF); }},
        {"CVexaGradient_GetFirstColor", [](Outputs& o) { return CVexaGradient_GetFirstColor(nullptr, &o.dword); }},
        {"CVexaGradient_GetLastColor", [](Outputs& o) { return CVexaGradient_GetLastColor(nullptr, &o.dword); }},
        {"CVexaInput_GetKeyList", [](Outputs& o) { return CVexaInput_GetKeyList(nullptr, &o.keys); }},
        {"CVexaInput_OpenInput", [](Outputs&) { return CVexaInput_OpenInput(nullptr); }},
        {"CVexaInput_CloseInput", [](Outputs&) { return CVexaInput_CloseInput(nullptr); }},
        {"CVexaTimer_StartTimer", [](Outputs&) { return CVexaTimer_StartTimer(nullptr, 60); }},
        {"CVexaTimer_UpdateTimer", [](Outputs&) { return CVexaTimer_UpdateTimer(nullptr); }},
        {"CVexaTimer_GetActualFrameRate", [](Outputs& o) { return CVexaTimer_GetActualFrameRate(nullptr, &o.real); }},
        {"CVexaTimer_GetActualFrameTime", [](Outputs& o) { return CVexaTimer_GetActualFrameTime(nullptr, &o.real); }},

        {"CVexaVFS_CreateVFS", [](Outputs&) { return CVexaVFS_CreateVFS(nullptr, L"/nowhere.vxa"); }},
        {"CVexaVFS_FreeVFS", [](Outputs&) { return CVexaVFS_FreeVFS(nullptr); }},
        {"CVexaFileBuffer_Open", [=](Outputs&) { return CVexaFileBuffer_Open(nullptr, v, L"/a"); }},
        {"CVexaFileBuffer_GetFileInfo",
         [](Outputs& o) { return CVexaFileBuffer_GetFileInfo(nullptr, &o.fileInfo); }},
        {"CVexaFileBuffer_GetBuffer", [](Outputs& o) { return CVexaFileBuffer_GetBuffer(nullptr, &o.fileBuffer); }},
        {"CVexaFileStream_Open", [=](Outputs&) { return CVexaFileStream_Open(nullptr, v, L"/a"); }},
        {"CVexaFileStream_GetFileInfo",
         [](Outputs& o) { return CVexaFileStream_GetFileInfo(nullptr, &o.fileInfo); }},
        {"CVexaFileStream_Read",
         [](Outputs& o) {
             // The count goes in as the room in the block, 16 bytes, so a read that got past the
             // null check would have space to write and would be noticed in the block.
             o.dword = sizeof(o.block);
             const HRESULT hr = CVexaFileStream_Read(nullptr, o.block, &o.dword);
             // The count was set by this row itself, so the pattern 0xA5A5A5A5 is put back.
             // Without this Untouched would report a change that the flat function did not make.
             o.dword = Outputs().dword;
             return hr;
         }},
        {"CVexaFileStream_Seek", [](Outputs&) { return CVexaFileStream_Seek(nullptr, 1); }},
        {"CVexaFileStream_Reset", [](Outputs&) { return CVexaFileStream_Reset(nullptr); }},
    };
    // The number is taken now and compared at the end, so the check does not depend on the list
    // being empty at this point.
    const DWORD messages = VexaGetMessageCount();
    for (const auto& [name, call] : cases) {
        // A fresh object for each call keeps a write by one function from being blamed on the
        // next.
        Outputs outputs;
        EXPECT_EQ(call(outputs), E_INVALIDARG) << name;
        EXPECT_TRUE(outputs.Untouched()) << name;
    }
    // The save call was given this path, so the file would exist had it gone ahead in spite of the
    // null handle.
    EXPECT_FALSE(std::filesystem::exists(unsaved));
    EXPECT_EQ(VexaGetMessageCount(), messages);
    // The window was there to be opened, by handle and by name, and the fixture's context must
    // still have none attached.
    EXPECT_EQ(VexaAccess::Helper(&draw)->hWnd, nullptr);
    VexaDestroyWindow(window);
}

// The functions that return a value in place of a result give the documented
// stand-in for a null handle.
TEST_F(FlatTest, NullHandleGivesStandInValues)
{
    // These functions have no separate result, so the error code itself comes back as the width,
    // the count or the position. The calls run while the list is built. IsEOF needs the cast
    // because a signed value would be a narrowing conversion inside the braces.
    const std::vector<std::pair<const char*, DWORD>> values = {
        {"CVexaSurface_GetWidth", CVexaSurface_GetWidth(nullptr)},
        {"CVexaSurface_GetHeight", CVexaSurface_GetHeight(nullptr)},
        {"CVexaRGBASurface_GetWidth", CVexaRGBASurface_GetWidth(nullptr)},
        {"CVexaRGBASurface_GetHeight", CVexaRGBASurface_GetHeight(nullptr)},
        {"CVexaGradient_GetNumPixels", CVexaGradient_GetNumPixels(nullptr)},
        {"CVexaFileStream_Tell", CVexaFileStream_Tell(nullptr)},
        {"CVexaFileStream_IsEOF", static_cast<DWORD>(CVexaFileStream_IsEOF(nullptr))},
    };
    // This is E_INVALIDARG seen as an unsigned 32-bit number.
    for (const auto& [name, value] : values) EXPECT_EQ(value, 0x80070057u) << name;

    // The functions return different pointer types, which all convert to const void* and so fit in
    // one list.
    const std::vector<std::pair<const char*, const void*>> pointers = {
        {"CVexaDisplay_GetBackBuffer", CVexaDisplay_GetBackBuffer(nullptr)},
        {"CVexaDisplay_GetSystemFont", CVexaDisplay_GetSystemFont(nullptr)},
        {"CVexaDisplay_GetSystemFontBorder", CVexaDisplay_GetSystemFontBorder(nullptr)},
        {"CVexaDisplay_GetDirectDrawInterface", CVexaDisplay_GetDirectDrawInterface(nullptr)},
        {"CVexaDisplay_GetDirectDrawPrimarySurface", CVexaDisplay_GetDirectDrawPrimarySurface(nullptr)},
        {"CVexaDisplay_GetSurface", CVexaDisplay_GetSurface(nullptr)},
        {"CVexaMaskSurface_GetSurface", CVexaMaskSurface_GetSurface(nullptr)},
        {"CVexaBitmapFont_GetSurface", CVexaBitmapFont_GetSurface(nullptr)},
        {"CVexaCursor_GetRGBASurface", CVexaCursor_GetRGBASurface(nullptr)},
    };
    for (const auto& [name, pointer] : pointers) EXPECT_EQ(pointer, nullptr) << name;

    // The two Close functions give no result to compare; the check is that a null handle gets
    // through them without harm.
    CVexaFileBuffer_Close(nullptr);
    CVexaFileStream_Close(nullptr);
}

// One row per class: the creation function, and its destruction function as
// an untyped call so that every class runs through the same checks.
struct ObjectLife {
    const char* name;
    // Takes a context for every class, so that the loop can call all rows alike. Rows for classes
    // that need none ignore the argument.
    std::function<void*(CVexaDraw*)> create;
    std::function<HRESULT(void*)> destroy;
    // True where a null context must give a null object. The other classes are created without a
    // context, so that check would mean nothing for them.
    bool needsContext;
};

// Chosen when the creation function takes a context. T is deduced from both functions, so a
// creation function paired with the destruction function of another class does not compile.
template <class T>
ObjectLife LifeOf(const char* name, T* (*create)(CVexaDraw*), HRESULT (*destroy)(T*))
{
    // The handle became void* from a T*, so it has to be cast back to exactly T*. The creation
    // function needs no wrapper, because its T* result converts to void* by itself.
    return {name, create, [destroy](void* handle) { return destroy(static_cast<T*>(handle)); }, true};
}

// Chosen when the creation function takes no argument, as for the context class itself and the
// archive classes. The lambda accepts the context and drops it, so the row has the same shape as
// the others.
template <class T>
ObjectLife LifeOf(const char* name, T* (*create)(void), HRESULT (*destroy)(T*))
{
    return {name, [create](CVexaDraw*) { return create(); },
            [destroy](void* handle) { return destroy(static_cast<T*>(handle)); }, false};
}

const std::vector<ObjectLife>& ObjectLives()
{
    // Built on the first call and kept for the rest of the run, which makes it fine to return a
    // reference. A new class with its own create and destroy functions gets its checks by adding a
    // row.
    static const std::vector<ObjectLife> lives = {
        LifeOf("CVexaDraw", CVexaDraw_Create, CVexaDraw_Destroy),
        LifeOf("CVexaSurface", CVexaSurface_Create, CVexaSurface_Destroy),
        LifeOf("CVexaMaskSurface", CVexaMaskSurface_Create, CVexaMaskSurface_Destroy),
        LifeOf("CVexaDisplay", CVexaDisplay_Create, CVexaDisplay_Destroy),
        LifeOf("CVexaBitmapFont", CVexaBitmapFont_Create, CVexaBitmapFont_Destroy),
        LifeOf("CVexaRGBASurface", CVexaRGBASurface_Create, CVexaRGBASurface_Destroy),
        LifeOf("CVexaCursor", CVexaCursor_Create, CVexaCursor_Destroy),
        LifeOf("CVexaGradient", CVexaGradient_Create, CVexaGradient_Destroy),
        LifeOf("CVexaInput", CVexaInput_Create, CVexaInput_Destroy),
        LifeOf("CVexaTimer", CVexaTimer_Create, CVexaTimer_Destroy),
        LifeOf("CVexaVFS", CVexaVFS_Create, CVexaVFS_Destroy),
        LifeOf("CVexaFileBuffer", CVexaFileBuffer_Create, CVexaFileBuffer_Destroy),
        LifeOf("CVexaFileStream", CVexaFileStream_Create, CVexaFileStream_Destroy),
    };
    return lives;
}

// Objects made by the flat functions are destroyed through their own
// destructors (the sanitizer build reports anything left behind); a missing
// context makes no object, and neither does exhausted memory.
TEST(FlatObjectLife, CreateAndDestroyEveryClass)
{
    CVexaDraw* draw = CVexaDraw_Create();
    ASSERT_NE(draw, nullptr);
    // A context can exist without its state, so a non-null pointer alone would not show that the
    // rows below have a working one.
    ASSERT_TRUE(draw->IsInitialized());
    for (const ObjectLife& life : ObjectLives()) {
        SCOPED_TRACE(life.name);
        // The loop knows the object only as an untyped address, and only the destroy function of
        // the same row may be given it.
        void* object = life.create(draw);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(life.destroy(object), VX_OK);
        // Destroying null is reported as a bad argument; it is not silently accepted as delete
        // would accept it.
        EXPECT_EQ(life.destroy(nullptr), E_INVALIDARG);
        if (life.needsContext) {
            EXPECT_EQ(life.create(nullptr), nullptr);
        }

        // The first allocation from here on fails, which is the one for the object itself. The
        // call must answer with null and let no exception out.
        vexa::testing::FailAllocation(1);
        void* unmade = life.create(draw);
        // Cleared before the EXPECT, so that a failure still armed cannot hit an allocation made
        // by the test framework.
        vexa::testing::ClearAllocationFailure();
        EXPECT_EQ(unmade, nullptr);
        // Runs only when the check above has failed; it keeps that failure from also showing up as
        // a leak.
        if (unmade) life.destroy(unmade);
    }
    // The context goes last, after the objects that were made on it are destroyed.
    EXPECT_EQ(CVexaDraw_Destroy(draw), VX_OK);
}

// A context is five allocations besides the object; whichever fails, the
// flat caller gets null rather than a context that cannot work.
TEST(FlatObjectLife, ContextWithoutItsStateIsNotHandedOut)
{
    // Failure 1 hits the object and failures 2 to 6 hit its five inner allocations in turn. If the
    // context gains or loses an allocation the upper bound has to follow: with too high a bound
    // the last round would succeed and return a context.
    for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(failing);
        vexa::testing::FailAllocation(failing);
        CVexaDraw* draw = CVexaDraw_Create();
        vexa::testing::ClearAllocationFailure();
        EXPECT_EQ(draw, nullptr);
        // As above, a context that should not exist is freed so that only the real failure is
        // reported.
        if (draw) CVexaDraw_Destroy(draw);
    }
}

// The handles a display hands out are its own objects. C callers convert a
// derived handle with a cast, which keeps the address; the GetSurface
// functions give that same address.
TEST_F(FlatTest, GetSurfaceGivesTheSameObject)
{
    EXPECT_EQ(CVexaDisplay_GetBackBuffer(&display), display.GetBackBuffer());
    EXPECT_EQ(CVexaDisplay_GetSystemFont(&display), display.GetSystemFont());
    EXPECT_EQ(CVexaDisplay_GetSystemFontBorder(&display), display.GetSystemFontBorder());
    // Both sides are turned into void* so that the plain addresses are compared. Comparing typed
    // pointers would first convert the derived one to its base, which would hide a difference in
    // address.
    EXPECT_EQ(static_cast<void*>(CVexaDisplay_GetSurface(&display)), static_cast<void*>(&display));
    EXPECT_EQ(static_cast<void*>(CVexaMaskSurface_GetSurface(&mask)), static_cast<void*>(&mask));
    EXPECT_EQ(static_cast<void*>(CVexaBitmapFont_GetSurface(&font)), static_cast<void*>(&font));
    EXPECT_EQ(static_cast<void*>(CVexaCursor_GetRGBASurface(&cursor)), static_cast<void*>(&cursor));
}

// The display's own surface is not its back buffer: it has the display's
// size but no pixel memory of its own, so GetBuffer refuses it, as the class
// method does, where the back buffer would be locked.
TEST_F(FlatTest, DisplayHandleAsSurfaceOperatesOnTheDisplay)
{
    // A base-class handle to the display itself, which the calls below use in place of the display
    // handle.
    CVexaSurface* surface = CVexaDisplay_GetSurface(&display);
    EXPECT_EQ(CVexaSurface_GetWidth(surface), 320u);
    EXPECT_EQ(CVexaSurface_GetHeight(surface), 240u);
    VXBUFFERDESC desc{};
    // The first check ties the flat call to the class method, the second pins the value, so the
    // two cannot change together unnoticed.
    EXPECT_EQ(CVexaSurface_GetBuffer(surface, &desc), display.GetBuffer(&desc));
    EXPECT_EQ(CVexaSurface_GetBuffer(surface, &desc), VXERR_NOTINITIALIZED);
    // The back buffer reports that it is not locked, which shows that the GetBuffer calls above
    // did not reach it through the display's handle.
    EXPECT_EQ(CVexaSurface_ReleaseBuffer(CVexaDisplay_GetBackBuffer(&display)), VXERR_NOTLOCKED);

    // The key is set through the surface handle and read back through the display. The back buffer
    // must keep a different key, which proves that the handle led to the display's own surface.
    ASSERT_EQ(CVexaSurface_SetColorKey(surface, 0x00FF00FF), VX_OK);
    DWORD key = 0;
    ASSERT_EQ(display.GetColorKey(&key), VX_OK);
    EXPECT_EQ(key, 0x00FF00FFu);
    ASSERT_EQ(display.GetBackBuffer()->GetColorKey(&key), VX_OK);
    EXPECT_NE(key, 0x00FF00FFu);
}

TEST_F(FlatTest, GradientCreatedWithParameters)
{
    CVexaGradient* made = CVexaGradient_CreateWithParameters(&draw, 16, 0x0000FF, 0xFF0000);
    ASSERT_NE(made, nullptr);
    // Made through the class with the same three arguments, as the measure for the flat function.
    // Swapped colours or a wrong count would show up against it.
    CVexaGradient reference(&draw);
    ASSERT_EQ(reference.CreateGradient(16, 0x0000FF, 0xFF0000), VX_OK);
    EXPECT_EQ(CVexaGradient_GetNumPixels(made), 16u);
    DWORD first = 0, last = 0;
    EXPECT_EQ(CVexaGradient_GetFirstColor(made, &first), VX_OK);
    EXPECT_EQ(CVexaGradient_GetLastColor(made, &last), VX_OK);
    EXPECT_EQ(first, 0x0000FFu);
    EXPECT_EQ(last, 0xFF0000u);
    for (DWORD i = 0; i < 16; ++i) {
        // Both tables are compared entry by entry over all 16 pixels, since matching end colours
        // alone would not show a wrong step in between.
        EXPECT_EQ(VexaAccess::ForwardTable(made)[i], VexaAccess::ForwardTable(&reference)[i]) << i;
        EXPECT_EQ(VexaAccess::BackwardTable(made)[i], VexaAccess::BackwardTable(&reference)[i]) << i;
    }
    EXPECT_EQ(CVexaGradient_Destroy(made), VX_OK);

    // A gradient that cannot be made is still handed out, empty: the result
    // of making it is not reported.
    CVexaGradient* empty = CVexaGradient_CreateWithParameters(&draw, 0, 0, 0xFFFFFF);
    ASSERT_NE(empty, nullptr);
    // The count of 0 is how a caller can tell that the gradient was not made, as the pointer is
    // not null.
    EXPECT_EQ(CVexaGradient_GetNumPixels(empty), 0u);
    EXPECT_EQ(CVexaGradient_Destroy(empty), VX_OK);
    // The first allocation, the object, goes through and the second fails. With 1 in its place no
    // object would be made at all, which is the case CreateAndDestroyEveryClass covers.
    vexa::testing::FailAllocation(2);
    CVexaGradient* tableless = CVexaGradient_CreateWithParameters(&draw, 16, 0, 0xFFFFFF);
    vexa::testing::ClearAllocationFailure();
    ASSERT_NE(tableless, nullptr);
    // Sixteen pixels were asked for, but the failed allocation leaves the gradient reporting none.
    EXPECT_EQ(CVexaGradient_GetNumPixels(tableless), 0u);
    EXPECT_EQ(CVexaGradient_Destroy(tableless), VX_OK);
    // Without a context there is not even an empty gradient, unlike in the two cases above.
    EXPECT_EQ(CVexaGradient_CreateWithParameters(nullptr, 16, 0, 0xFFFFFF), nullptr);
}

// What a call returned and the value it delivered.
struct Outcome {
    HRESULT hr;
    // Holds kUnset in rows that have no value to deliver, so that one comparison serves every row.
    DWORD value;
    // The defaulted comparison goes through both members, so a right result with a wrong value
    // still fails the row.
    bool operator==(const Outcome&) const = default;
};

// gtest finds this through the namespace of Outcome and uses it in failure messages. Hexadecimal
// makes result codes and colours readable there.
void PrintTo(const Outcome& outcome, std::ostream* os)
{
    *os << std::hex << "{0x" << static_cast<DWORD>(outcome.hr) << ", 0x" << outcome.value << "}";
}

// The starting value of output variables in the rows below. Where it comes back, the call wrote
// nothing, or the row replaced an unexpected value with it. It must differ from the values that
// successful rows expect.
constexpr DWORD kUnset = 0xA5A5A5A5;

// A cursor of two 2 x 2 frames, the first opaque in colour, the second clear.
void PaintCursorFrames(CVexaCursor& cursor, CVexaSurface& converter, COLORREF color)
{
    // The caller names a COLORREF, but the cursor stores 16-bit display pixels, so a surface of
    // the same context does the conversion.
    DWORD native = 0;
    ASSERT_EQ(converter.ColorrefToNative(color, &native), VX_OK);
    // Two frames of 2 x 2 side by side make a surface of 4 x 2. The clear flag leaves the second
    // frame at alpha 0, so only the first needs painting.
    ASSERT_EQ(cursor.CreateSurface(VXSURFACE_RGBA32 | VXSURFACE_CLEAR, 4, 2), VX_OK);
    VXBUFFERDESC desc;
    ASSERT_EQ(cursor.GetBuffer(&desc), VX_OK);
    // Covers x and y from 0 to 1, the first frame. Both pitches count bytes, hence the BYTE
    // pointer. A pixel keeps its colour in the upper 16 bits and its alpha below: in a 5-6-5
    // layout 0x00F80000 becomes 0x001F, and the stored value is 0x001F00FF, fully opaque.
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 2; ++x)
            *reinterpret_cast<DWORD*>(static_cast<BYTE*>(desc.pBuffer) + x * desc.lXPitch + y * desc.lYPitch) =
                native << 16 | 255;
    // The buffer has to be released before the cursor is used again. An ASSERT that fails in here
    // leaves only this function, not the test that called it.
    ASSERT_EQ(cursor.ReleaseBuffer(), VX_OK);
}

// Each class hands a failure and a success of its methods through unchanged,
// to the right overload with the arguments in their order.
TEST_F(FlatTest, ResultsPassThroughEveryClass)
{
    ASSERT_EQ(sprite.CreateSurface(VXSURFACE_CLEAR, 8, 8), VX_OK);
    // The colour has zeros in the bits that a 5-6-5 pixel drops, so it can be read back exactly.
    // Its coordinates differ so that swapped arguments would hit a cleared pixel.
    ASSERT_EQ(sprite.SetPixel(2, 3, 0x00F8FCF8), VX_OK);
    ASSERT_EQ(mask.CreateSurface(VXSURFACE_CLEAR, 8, 8), VX_OK);
    // Puts ID 7 on a single pixel, which the GetMaskIDPixel row reads back.
    ASSERT_EQ(mask.DrawMask(2, 3, 7), VX_OK);
    // Made here so that a later refused CreateGradient has something to leave unharmed: its 4
    // pixels and its last colour are checked after that failure.
    ASSERT_EQ(gradient.CreateGradient(4, 0x123456, 0x654321), VX_OK);
    const Bytes text = Text(100);
    const ScratchFile archive(vexapack::WriteArchive(Folder("", {File("a.txt", text)}), Packing::DeflateWhenSmaller));
    const std::wstring archivePath = archive.WidePath();
    CVexaVFS opened;
    ASSERT_EQ(opened.CreateVFS(archivePath.c_str()), VX_OK);
    // Opened at the start of the entry and not touched again until the Read row, which relies on
    // being the first to read from it.
    ASSERT_EQ(fileStream.Open(&opened, L"/a.txt"), VX_OK);
    // Stays closed for the whole test, for the row that expects VXERR_FILENOTOPEN.
    CVexaFileStream closedStream;
    DWORD systemCharWidth = 0;
    // Asked of the class directly, so the flat function is measured against the method and not
    // against a fixed width.
    ASSERT_EQ(display.GetSystemFont()->GetCharWidth(L'M', &systemCharWidth), VX_OK);
    DWORD textStart = 0;
    // The first bytes of the text as a DWORD in the machine's own byte order, just as the Read row
    // receives them. Copying with memcpy avoids a misaligned access.
    std::memcpy(&textStart, text.data(), sizeof(textStart));

    // The sprite as a PNG, on its own and inside an archive.
    const ScratchFile savedByClass(Bytes{});
    // The class writes the reference image. The flat save must later produce the same bytes, and
    // the loading rows use these bytes as their source.
    ASSERT_EQ(sprite.SaveSurface(savedByClass.WidePath().c_str(), VXSAVESURFACE_PNG), VX_OK);
    Bytes png = ReadFile(savedByClass.Path());
    ASSERT_FALSE(png.empty());
    // Text is no image format, so loading it must fail. The text itself is const, and the copy
    // gives a pointer that is not.
    Bytes notAnImage = text;
    // Filled by the SaveSurface row and then read by both rows that load from a file, which
    // therefore have to come after it.
    const ScratchFile savedFlat(Bytes{});
    const ScratchFile imageArchive(
        vexapack::WriteArchive(Folder("", {File("sprite.png", png)}), Packing::DeflateWhenSmaller));
    CVexaVFS images;
    ASSERT_EQ(images.CreateVFS(imageArchive.WidePath().c_str()), VX_OK);
    // Left closed at first: one row needs it that way, and the row after that opens it.
    CVexaFileStream imageStream;
    // This surface and the RGBA one below have no size until their first successful load, so the
    // rows for refused data can expect a width of 0.
    CVexaSurface loaded(&draw);
    CVexaRGBASurface loadedRgba(&draw);
    // Carries the device context from the GetDC row to the ReleaseDC row.
    HDC dc = nullptr;
    const COLORREF cursorColor = 0x00F80000;

    using Call = std::function<Outcome()>;
    // The rows run from top to bottom and build on one another: the lambdas capture by reference,
    // and a row may save, open or create what later ones use. Moving or removing a row can break
    // those below it. The expected outcomes are fixed while the table is built, before the first
    // call runs.
    const std::vector<std::tuple<const char*, Call, Outcome>> cases = {
        {"CVexaSurface_GetPixel outside",
         [&] {
             // On a surface 8 pixels wide the columns are 0 to 7, so x = 8 is the first one
             // outside. The colour must keep its starting value.
             DWORD color = kUnset;
             return Outcome{CVexaSurface_GetPixel(&sprite, 8, 0, &color), color};
         },
         {VXERR_OUTOFBOUNDS, kUnset}},
        {"CVexaSurface_GetPixel",
         [&] {
             // The one painted pixel: x and y passed on in the wrong order would read (3, 2),
             // which is still cleared.
             DWORD color = kUnset;
             return Outcome{CVexaSurface_GetPixel(&sprite, 2, 3, &color), color};
         },
         {VX_OK, 0x00F8FCF8}},
        {"CVexaSurface_GetWidth", [&] { return Outcome{VX_OK, CVexaSurface_GetWidth(&sprite)}; }, {VX_OK, 8}},
        {"CVexaRGBASurface_GetBuffer before creation",
         [&] { VXBUFFERDESC desc; return Outcome{CVexaRGBASurface_GetBuffer(&rgba, &desc), kUnset}; },
         {VXERR_NOTINITIALIZED, kUnset}},
        {"CVexaRGBASurface_CreateSurface",
         [&] { return Outcome{CVexaRGBASurface_CreateSurface(&rgba, 0, 6, 4), rgba.GetHeight()}; },
         {VX_OK, 4}},
        {"CVexaRGBASurface_GetHeight", [&] { return Outcome{VX_OK, CVexaRGBASurface_GetHeight(&rgba)}; }, {VX_OK, 4}},
        {"CVexaSurface_SaveSurface",
         [&] {
             const HRESULT hr = CVexaSurface_SaveSurface(&sprite, savedFlat.WidePath().c_str(), VXSAVESURFACE_PNG);
             // The value is the result of a byte-for-byte comparison, 1 when the flat save and the
             // class save wrote the same file.
             return Outcome{hr, ReadFile(savedFlat.Path()) == png};
         },
         {VX_OK, true}},
        {"CVexaSurface_CreateSurfaceFromMem not an image",
         [&] {
             // Members in braces are evaluated from left to right, so the width is read after the
             // load has been tried. It must still be 0, because a refused load makes no surface.
             return Outcome{CVexaSurface_CreateSurfaceFromMem(&loaded, 0, notAnImage.data(), DWORD(notAnImage.size())),
                            loaded.GetWidth()};
         },
         {VXERR_INVALIDBITMAP, 0}},
        {"CVexaSurface_CreateSurfaceFromMem",
         [&] {
             DWORD color = kUnset;
             const HRESULT hr = CVexaSurface_CreateSurfaceFromMem(&loaded, 0, png.data(), DWORD(png.size()));
             // A good result alone would not show that the image arrived, so the painted pixel is
             // looked up in the loaded copy.
             loaded.GetPixel(2, 3, &color);
             return Outcome{hr, color};
         },
         {VX_OK, 0x00F8FCF8}},
        {"CVexaSurface_CreateSurfaceFromFile",
         [&] {
             // The surface already holds the image from memory and is not freed first, so this
             // also loads over an existing surface.
             DWORD color = kUnset;
             const HRESULT hr = CVexaSurface_CreateSurfaceFromFile(&loaded, 0, savedFlat.WidePath().c_str());
             loaded.GetPixel(2, 3, &color);
             return Outcome{hr, color};
         },
         {VX_OK, 0x00F8FCF8}},
        {"CVexaSurface_CreateSurfaceFromVFS missing entry",
         [&] { return Outcome{CVexaSurface_CreateSurfaceFromVFS(&loaded, 0, &images, L"/other.png"), kUnset}; },
         {VXERR_FILENOTINVFS, kUnset}},
        {"CVexaSurface_CreateSurfaceFromVFS",
         [&] {
             // The entry lies in the root folder of the archive and is addressed with a leading
             // slash.
             DWORD color = kUnset;
             const HRESULT hr = CVexaSurface_CreateSurfaceFromVFS(&loaded, 0, &images, L"/sprite.png");
             loaded.GetPixel(2, 3, &color);
             return Outcome{hr, color};
         },
         {VX_OK, 0x00F8FCF8}},
        {"CVexaSurface_CreateSurfaceFromVFSFile closed",
         [&] { return Outcome{CVexaSurface_CreateSurfaceFromVFSFile(&loaded, 0, &imageStream), kUnset}; },
         {VXERR_FILENOTOPEN, kUnset}},
        {"CVexaSurface_CreateSurfaceFromVFSFile",
         [&] {
             DWORD color = kUnset;
             // Opens the stream that the row above used while closed. It stays open, because the
             // RGBA row for archive files reads from it again.
             imageStream.Open(&images, L"/sprite.png");
             const HRESULT hr = CVexaSurface_CreateSurfaceFromVFSFile(&loaded, 0, &imageStream);
             loaded.GetPixel(2, 3, &color);
             return Outcome{hr, color};
         },
         {VX_OK, 0x00F8FCF8}},
        {"CVexaRGBASurface_CreateSurfaceFromMem not an image",
         [&] {
             // The RGBA surface decodes through its own flat function, so refused data is tried
             // here again, with the same expectation of no size afterwards.
             return Outcome{
                 CVexaRGBASurface_CreateSurfaceFromMem(&loadedRgba, 0, notAnImage.data(), DWORD(notAnImage.size())),
                 loadedRgba.GetWidth()};
         },
         {VXERR_INVALIDBITMAP, 0}},
        {"CVexaRGBASurface_CreateSurfaceFromMem",
         [&] {
             // The same PNG without an alpha of its own to test: the row checks the size, which
             // must be the sprite's 8 pixels.
             return Outcome{CVexaRGBASurface_CreateSurfaceFromMem(&loadedRgba, 0, png.data(), DWORD(png.size())),
                            loadedRgba.GetWidth()};
         },
         {VX_OK, 8}},
        {"CVexaRGBASurface_CreateSurfaceFromFile missing file",
         [&] { return Outcome{CVexaRGBASurface_CreateSurfaceFromFile(&loadedRgba, 0, L"/nonexistent/a.png"), kUnset}; },
         {VXERR_FILENOTFOUND, kUnset}},
        {"CVexaRGBASurface_CreateSurfaceFromFile",
         [&] {
             // Freed first, so that the height of 8 has to come from this load and cannot be left
             // over from the one from memory.
             loadedRgba.FreeSurface();
             return Outcome{CVexaRGBASurface_CreateSurfaceFromFile(&loadedRgba, 0, savedFlat.WidePath().c_str()),
                            loadedRgba.GetHeight()};
         },
         {VX_OK, 8}},
        {"CVexaRGBASurface_CreateSurfaceFromVFS",
         [&] {
             // Freed again for the same reason, since the load from the file gave the same size.
             loadedRgba.FreeSurface();
             return Outcome{CVexaRGBASurface_CreateSurfaceFromVFS(&loadedRgba, 0, &images, L"/sprite.png"),
                            loadedRgba.GetWidth()};
         },
         {VX_OK, 8}},
        {"CVexaRGBASurface_CreateSurfaceFromVFSFile",
         [&] {
             // The stream is still open from the surface row and is not rewound here, so the load
             // has to find the image wherever the earlier one left the position.
             loadedRgba.FreeSurface();
             return Outcome{CVexaRGBASurface_CreateSurfaceFromVFSFile(&loadedRgba, 0, &imageStream),
                            loadedRgba.GetHeight()};
         },
         {VX_OK, 8}},
        {"CVexaSurface_ReleaseDC while unlocked",
         [&] { return Outcome{CVexaSurface_ReleaseDC(&sprite, reinterpret_cast<HDC>(&sprite)), kUnset}; },
         {VXERR_NOTLOCKED, kUnset}},
        {"CVexaSurface_GetDC",
         [&] {
             // Stores the context for the next row, which has to release it; until then the sprite
             // stays locked. The bitmap behind the context must be as wide as the sprite, and a
             // context without a bitmap shows up as kUnset.
             const HRESULT hr = CVexaSurface_GetDC(&sprite, &dc);
             VXDCBITMAP bitmap{};
             return Outcome{hr, VexaGetDCBitmap(dc, &bitmap) ? DWORD(bitmap.lWidth) : kUnset};
         },
         {VX_OK, 8}},
        {"CVexaSurface_ReleaseDC", [&] { return Outcome{CVexaSurface_ReleaseDC(&sprite, dc), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaSurface_LockVideoSurface in system memory",
         [&] { return Outcome{CVexaSurface_LockVideoSurface(&sprite), kUnset}; },
         {VXERR_NOTVIDEOSURFACE, kUnset}},
        {"CVexaSurface_UnlockVideoSurface in system memory",
         [&] { return Outcome{CVexaSurface_UnlockVideoSurface(&sprite), kUnset}; },
         {VXERR_NOTVIDEOSURFACE, kUnset}},
        {"CVexaMaskSurface_GetMaskIDPixel without a place",
         [&] { return Outcome{CVexaMaskSurface_GetMaskIDPixel(&mask, 0, 0, nullptr), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaMaskSurface_GetMaskIDPixel",
         [&] {
             // Reads the pixel drawn in the set-up. As with the sprite, unequal coordinates would
             // expose swapped arguments.
             DWORD id = kUnset;
             return Outcome{CVexaMaskSurface_GetMaskIDPixel(&mask, 2, 3, &id), id};
         },
         {VX_OK, 7}},
        {"CVexaDisplay_SetDisplayMode without orientation",
         [&] { return Outcome{CVexaDisplay_SetDisplayMode(&display, 0), kUnset}; },
         {VXERR_INVALIDMODE, kUnset}},
        {"CVexaDisplay_GetDisplayMode",
         [&] {
             DWORD mode = kUnset;
             return Outcome{CVexaDisplay_GetDisplayMode(&display, &mode), mode};
         },
         {VX_OK, VXORIENTATION_0}},
        {"CVexaDisplay_Flip offscreen", [&] { return Outcome{CVexaDisplay_Flip(&display), kUnset}; },
         {VXERR_UNSUPPORTED, kUnset}},
        {"CVexaDisplay_PresentQuarterSize without a surface",
         [&] { return Outcome{CVexaDisplay_PresentQuarterSize(&display, nullptr), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaDisplay_GetMonitorFrequency offscreen",
         [&] {
             // An offscreen display has no monitor to ask, and the refusal must leave the caller's
             // variable as it was.
             DWORD frequency = kUnset;
             return Outcome{CVexaDisplay_GetMonitorFrequency(&display, &frequency), frequency};
         },
         {VXERR_UNSUPPORTED, kUnset}},
        {"CVexaDisplay_GetAvailableVidMem without a place",
         [&] { return Outcome{CVexaDisplay_GetAvailableVidMem(&display, 0, nullptr, nullptr), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaDisplay_GetHWStatus",
         [&] {
             // Starts as kUnset, so the expected 0 must have been written by the call.
             DWORD status = kUnset;
             return Outcome{CVexaDisplay_GetHWStatus(&display, &status), status};
         },
         {VX_OK, 0}},
        {"CVexaDisplay_SurfacesAreLost", [&] { return Outcome{CVexaDisplay_SurfacesAreLost(&display), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaDisplay_RestoreAllVideoSurfaces offscreen",
         [&] { return Outcome{CVexaDisplay_RestoreAllVideoSurfaces(&display), kUnset}; },
         {VXERR_UNSUPPORTED, kUnset}},
        {"CVexaCursor_DrawCursor before the cursor is made",
         [&] { return Outcome{CVexaCursor_DrawCursor(&cursor, &sprite), kUnset}; },
         {VXERR_NOTINITIALIZED, kUnset}},
        {"CVexaCursor_CreateCursor without frames",
         [&] { return Outcome{CVexaCursor_CreateCursor(&cursor, 0, 0, 4), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaCursor_CreateCursor",
         [&] {
             // The frames are painted into the cursor's own surface before CreateCursor sets it
             // up. With two frames the valid indexes are 0 and 1, so the index 2 in the next row
             // is the first one refused.
             PaintCursorFrames(cursor, sprite, cursorColor);
             return Outcome{CVexaCursor_CreateCursor(&cursor, 0, 2, 1), kUnset};
         },
         {VX_OK, kUnset}},
        {"CVexaCursor_SetFrameIndex past the frames",
         [&] { return Outcome{CVexaCursor_SetFrameIndex(&cursor, 2), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaCursor_SetFrameIndex", [&] { return Outcome{CVexaCursor_SetFrameIndex(&cursor, 0), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaCursor_SetHotSpot", [&] { return Outcome{CVexaCursor_SetHotSpot(&cursor, 1, 0), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaCursor_SetPosition", [&] { return Outcome{CVexaCursor_SetPosition(&cursor, 5, 6), kUnset}; },
         {VX_OK, kUnset}},
        // The first frame lands with its top-left corner at the position
        // less the hot spot.
        {"CVexaCursor_DrawCursor",
         [&] {
             // Position (5, 6) less hot spot (1, 0) gives (4, 6), which must show the cursor
             // colour. The pixel to its left, (3, 6), must still be 0, so a cursor drawn one
             // column too far left fails too. Both conditions are folded into one value, with
             // kUnset for a miss.
             const HRESULT hr = CVexaCursor_DrawCursor(&cursor, &sprite);
             DWORD corner = kUnset, before = kUnset;
             sprite.GetPixel(4, 6, &corner);
             sprite.GetPixel(3, 6, &before);
             return Outcome{hr, corner == cursorColor && before == 0 ? corner : kUnset};
         },
         {VX_OK, cursorColor}},
        {"CVexaBitmapFont_GetCharWidth before the font is made",
         [&] {
             // The fixture's font has not been created, so the call is refused and the width stays
             // unset.
             DWORD width = kUnset;
             return Outcome{CVexaBitmapFont_GetCharWidth(&font, L'M', &width), width};
         },
         {VXERR_NOTINITIALIZED, kUnset}},
        {"CVexaBitmapFont_GetCharWidth",
         [&] {
             // The handle comes from another flat function, as it would for a C caller, and the
             // expected width was taken from the same font through the class.
             DWORD width = kUnset;
             return Outcome{CVexaBitmapFont_GetCharWidth(CVexaDisplay_GetSystemFont(&display), L'M', &width), width};
         },
         {VX_OK, systemCharWidth}},
        {"CVexaGradient_CreateGradient without pixels",
         [&] { return Outcome{CVexaGradient_CreateGradient(&gradient, 0, 0, 0), gradient.GetNumPixels()}; },
         {E_INVALIDARG, 4}},
        {"CVexaGradient_GetLastColor",
         [&] {
             // The row above asked for a gradient of no pixels and was refused, so this also shows
             // that the refusal kept the colours of the first gradient.
             DWORD color = kUnset;
             return Outcome{CVexaGradient_GetLastColor(&gradient, &color), color};
         },
         {VX_OK, 0x654321}},
        {"CVexaInput_CloseInput while closed", [&] { return Outcome{CVexaInput_CloseInput(&input), kUnset}; },
         {VXERR_NOTLOCKED, kUnset}},
        {"CVexaInput_GetKeyList",
         [&] {
             // The record is zeroed first, so VXKEY_UP must come from the call. The list is
             // available although the input was not opened.
             VXKEYLIST keys{};
             return Outcome{CVexaInput_GetKeyList(&input, &keys), keys.dwUp};
         },
         {VX_OK, VXKEY_UP}},
        {"CVexaTimer_StartTimer too fast",
         [&] { return Outcome{CVexaTimer_StartTimer(&timer, VXTIMER_MAXFRAMERATE + 1), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaTimer_StartTimer", [&] { return Outcome{CVexaTimer_StartTimer(&timer, 60), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaVFS_CreateVFS missing file",
         [&] { return Outcome{CVexaVFS_CreateVFS(&vfs, L"/nonexistent/archive.vxa"), kUnset}; },
         {VXERR_VFSNOTFOUND, kUnset}},
        {"CVexaVFS_CreateVFS", [&] { return Outcome{CVexaVFS_CreateVFS(&vfs, archivePath.c_str()), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaFileBuffer_Open missing entry",
         [&] { return Outcome{CVexaFileBuffer_Open(&fileBuffer, &opened, L"/b.txt"), kUnset}; },
         {VXERR_FILENOTINVFS, kUnset}},
        {"CVexaFileBuffer_Open",
         [&] {
             // The value is the size of the loaded entry, read through the class. It must be the
             // full length of the text, however the archive stores it.
             const HRESULT hr = CVexaFileBuffer_Open(&fileBuffer, &opened, L"/a.txt");
             VEXAFILEBUFFER buffer{};
             fileBuffer.GetBuffer(&buffer);
             return Outcome{hr, buffer.dwSize};
         },
         {VX_OK, DWORD(text.size())}},
        {"CVexaFileStream_Read",
         [&] {
             // The count goes in as the 4 bytes wanted and comes back as the bytes read. A short
             // read is turned into kUnset. These 4 bytes are also why the Tell row that follows
             // expects position 4.
             DWORD block = kUnset, count = sizeof(block);
             const HRESULT hr = CVexaFileStream_Read(&fileStream, &block, &count);
             return Outcome{hr, count == sizeof(block) ? block : kUnset};
         },
         {VX_OK, textStart}},
        {"CVexaFileStream_Tell", [&] { return Outcome{VX_OK, CVexaFileStream_Tell(&fileStream)}; }, {VX_OK, 4}},
        {"CVexaFileStream_Reset while closed", [&] { return Outcome{CVexaFileStream_Reset(&closedStream), kUnset}; },
         {VXERR_FILENOTOPEN, kUnset}},
    };
    // EXPECT lets the run go on after a failed row, so when several rows fail the first of them is
    // the one to look at.
    for (const auto& [name, call, expected] : cases) EXPECT_EQ(call(), expected) << name;
    // The buffer and the first stream belong to the fixture and outlive the local archive they
    // were opened from, so they are closed while that archive still exists.
    fileBuffer.Close();
    fileStream.Close();
    imageStream.Close();
}

}  // namespace
