// The flat functions over the classes they forward to: null handles, object
// life, handle conversions and the results each class hands through.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <VexaDraw.h>

#include "core/memory.h"
#include "support/fixture.h"
#include "vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

// Every record a flat function can write, filled with a pattern that a
// refused call must leave as it is.
struct Outputs {
    // The fill runs in the constructor body, after the members have been initialised, so it also
    // covers their default values and the padding between them. Each record must therefore be
    // plain data that can be overwritten byte by byte. Any DWORD in it then reads 0xA5A5A5A5.
    Outputs() { std::memset(this, 0xA5, sizeof(*this)); }
    // Compares whole objects byte for byte against a freshly filled one. Padding can take part
    // because the constructor fills it too, so a single changed byte in any record makes this
    // false.
    bool Untouched() const
    {
        const Outputs pattern;
        return std::memcmp(this, &pattern, sizeof(*this)) == 0;
    }

    RECT rect;
    POINT point;
    // Shared by the calls that deliver one number: a color, a flag word, a mask ID, a width or a
    // count.
    DWORD dword;
    float real;
    // Target of the stream read, whose size is also the byte count that the call asks for.
    BYTE block[16];
    VXBUFFERDESC desc;
    VXKEYLIST keys;
    VFILEINFO fileInfo;
    VEXAFILEBUFFER fileBuffer;
    VXPIXEL pixel;
    VXPIXELNODE node;
    VXBLTFASTFX bltFastFx;
    VXBLTFX bltFx;
    VXALPHABLTFX alphaBltFx;
    VXALPHABLTFASTFX alphaBltFastFx;
    VXFILLRECTFX fillRectFx;
    VXGRADIENTRECTFX gradientRectFx;
    VXLINEFX lineFx;
    VXFONTFX fontFx;
    VXDRAWTEXTFX drawTextFx;
};

// The objects are built but not yet filled: no surface, font, gradient or archive has been made in
// them. Tests rely on that, for instance when rgba and font must answer VXERR_NOTINITIALIZED. As
// members of the derived class they are destroyed before the base, so what they were given from it
// is still there.
class FlatTest : public OffscreenTest {
protected:
    CVexaSurface sprite{&draw};
    CVexaRGBASurface rgba{&draw};
    CVexaMaskSurface mask{&draw};
    CVexaBitmapFont font{&draw};
    CVexaGradient gradient{&draw};
    CVexaInput input{&draw};
    CVexaTimer timer{&draw};
    // The three file classes are built without a drawing context, unlike the members above.
    CVexaVFS vfs;
    CVexaFileBuffer fileBuffer;
    CVexaFileStream fileStream;
};

// A null first handle is refused with E_INVALIDARG before anything is read or
// written, whatever the other arguments are.
TEST_F(FlatTest, NullHandleRefusesResultFunctions)
{
    // Plain pointers are copied here so that the lambdas can capture them by value. They are real
    // objects, so a refusal in the table cannot be put down to a null second handle.
    CVexaSurface* s = &sprite;
    CVexaRGBASurface* r = &rgba;
    CVexaGradient* g = &gradient;
    CVexaBitmapFont* f = &font;
    CVexaVFS* v = &vfs;
    using Call = std::function<HRESULT(Outputs&)>;
    // Each row pairs the function's name, which labels a failure, with a call that passes null as
    // the first argument. Where a function takes a pointer to a record, it is aimed into the
    // Outputs of that row, so a stray write shows up there.
    const std::vector<std::pair<const char*, Call>> cases = {
        {"CVexaSurface_CreateSurface", [](Outputs&) { return CVexaSurface_CreateSurface(nullptr, 0, 8, 8); }},
        {"CVexaSurface_CreateSurfaceFromSurface",
         [=](Outputs&) { return CVexaSurface_CreateSurfaceFromSurface(nullptr, s); }},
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
        {"CVexaSurface_Blt", [=](Outputs& o) { return CVexaSurface_Blt(nullptr, &o.rect, s, &o.rect, 0, &o.bltFx); }},
        {"CVexaSurface_AlphaBltFast",
         [=](Outputs& o) {
             // The same rectangle serves as source and alpha area. Its pattern content does not
             // matter, since the call must return before looking at it.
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
             return CVexaSurface_DrawText(nullptr, 0, 0, L"A", f, 0, &o.drawTextFx, 0, &o.bltFastFx);
         }},
        {"CVexaSurface_Intersect",
         [=](Outputs& o) { return CVexaSurface_Intersect(nullptr, 0, 0, &o.rect, s, 0, 0, &o.rect, &o.point); }},

        {"CVexaRGBASurface_CreateSurface", [](Outputs&) { return CVexaRGBASurface_CreateSurface(nullptr, 0, 8, 8); }},
        {"CVexaRGBASurface_CreateSurfaceFromSurface",
         [=](Outputs&) { return CVexaRGBASurface_CreateSurfaceFromSurface(nullptr, r); }},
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

        {"CVexaDisplay_CreateOffscreenDisplay",
         [](Outputs&) { return CVexaDisplay_CreateOffscreenDisplay(nullptr, 0, 64, 48); }},
        {"CVexaDisplay_CloseDisplay", [](Outputs&) { return CVexaDisplay_CloseDisplay(nullptr); }},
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

        {"CVexaVFS_CreateVFS", [](Outputs&) { return CVexaVFS_CreateVFS(nullptr, L"/nowhere.vfs"); }},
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
             // The count goes in as the size wanted and comes out as the size read, so it has to
             // start as a sensible request of 16 bytes rather than the pattern.
             o.dword = sizeof(o.block);
             const HRESULT hr = CVexaFileStream_Read(nullptr, o.block, &o.dword);
             // Puts the pattern back over the 16 set above, since Untouched would otherwise report
             // the test's own write. For this row the comparison therefore speaks for the block
             // and the other records, not for the count.
             o.dword = Outputs().dword;
             return hr;
         }},
        {"CVexaFileStream_Seek", [](Outputs&) { return CVexaFileStream_Seek(nullptr, 1); }},
        {"CVexaFileStream_Reset", [](Outputs&) { return CVexaFileStream_Reset(nullptr); }},
    };
    // Every row gets new Outputs, so a write by one function is not blamed on the next. The
    // expectations do not stop the loop, and one run lists all the functions that fail.
    for (const auto& [name, call] : cases) {
        Outputs outputs;
        EXPECT_EQ(call(outputs), E_INVALIDARG) << name;
        EXPECT_TRUE(outputs.Untouched()) << name;
    }
}

// The functions that return a value in place of a result give the documented
// stand-in for a null handle.
TEST_F(FlatTest, NullHandleGivesStandInValues)
{
    // These functions have no separate result to carry an error, so the error has to arrive in the
    // value itself. The calls are made while the table is built, and the loop below just compares.
    const std::vector<std::pair<const char*, DWORD>> values = {
        {"CVexaSurface_GetWidth", CVexaSurface_GetWidth(nullptr)},
        {"CVexaSurface_GetHeight", CVexaSurface_GetHeight(nullptr)},
        {"CVexaRGBASurface_GetWidth", CVexaRGBASurface_GetWidth(nullptr)},
        {"CVexaRGBASurface_GetHeight", CVexaRGBASurface_GetHeight(nullptr)},
        {"CVexaGradient_GetNumPixels", CVexaGradient_GetNumPixels(nullptr)},
        {"CVexaFileStream_Tell", CVexaFileStream_Tell(nullptr)},
        {"CVexaFileStream_IsEOF", static_cast<DWORD>(CVexaFileStream_IsEOF(nullptr))},
    };
    // The number is E_INVALIDARG read as unsigned. A caller who takes it for a width sees
    // 2147942487, and one who tests IsEOF for nonzero sees the end of the file, so a read loop on
    // a null stream stops.
    for (const auto& [name, value] : values) EXPECT_EQ(value, 0x80070057u) << name;

    // Handles of different classes fit in one table as untyped pointers; a null pointer stays null
    // through that conversion.
    const std::vector<std::pair<const char*, const void*>> pointers = {
        {"CVexaDisplay_GetBackBuffer", CVexaDisplay_GetBackBuffer(nullptr)},
        {"CVexaDisplay_GetSystemFont", CVexaDisplay_GetSystemFont(nullptr)},
        {"CVexaDisplay_GetSystemFontBorder", CVexaDisplay_GetSystemFontBorder(nullptr)},
        {"CVexaDisplay_GetSurface", CVexaDisplay_GetSurface(nullptr)},
        {"CVexaMaskSurface_GetSurface", CVexaMaskSurface_GetSurface(nullptr)},
        {"CVexaBitmapFont_GetSurface", CVexaBitmapFont_GetSurface(nullptr)},
    };
    for (const auto& [name, pointer] : pointers) EXPECT_EQ(pointer, nullptr) << name;

    // Nothing is compared here: the check is that closing a null handle comes back at all.
    CVexaFileBuffer_Close(nullptr);
    CVexaFileStream_Close(nullptr);
}

// One row per class: the creation function, and its destruction function as
// an untyped call so that every class runs through the same checks.
struct ObjectLife {
    const char* name;
    std::function<void*(CVexaDraw*)> create;
    // Takes the untyped pointer that create of the same row returned. Passing an object of another
    // row would cast it to the wrong class.
    std::function<HRESULT(void*)> destroy;
    // True when the creation function takes a context, in which case a null one must yield no
    // object.
    bool needsContext;
};

// T is deduced from both functions, so a row cannot pair the creation of one class with the
// destruction of another. It also makes the cast sound: the pointer became void* from T* and goes
// back to T*.
template <class T>
ObjectLife LifeOf(const char* name, T* (*create)(CVexaDraw*), HRESULT (*destroy)(T*))
{
    return {name, create, [destroy](void* handle) { return destroy(static_cast<T*>(handle)); }, true};
}

// Chosen by the type of the creation function when that takes no arguments, as CVexaDraw_Create
// does. The wrapper accepts a context and ignores it, which gives these rows the same shape as the
// others.
template <class T>
ObjectLife LifeOf(const char* name, T* (*create)(void), HRESULT (*destroy)(T*))
{
    return {name, [create](CVexaDraw*) { return create(); },
            [destroy](void* handle) { return destroy(static_cast<T*>(handle)); }, false};
}

// The table is built on the first call and kept, so the reference stays valid for the rest of the
// run. A new class with flat creation and destruction functions needs a row here to be covered.
const std::vector<ObjectLife>& ObjectLives()
{
    static const std::vector<ObjectLife> lives = {
        LifeOf("CVexaDraw", CVexaDraw_Create, CVexaDraw_Destroy),
        LifeOf("CVexaSurface", CVexaSurface_Create, CVexaSurface_Destroy),
        LifeOf("CVexaMaskSurface", CVexaMaskSurface_Create, CVexaMaskSurface_Destroy),
        LifeOf("CVexaDisplay", CVexaDisplay_Create, CVexaDisplay_Destroy),
        LifeOf("CVexaBitmapFont", CVexaBitmapFont_Create, CVexaBitmapFont_Destroy),
        LifeOf("CVexaRGBASurface", CVexaRGBASurface_Create, CVexaRGBASurface_Destroy),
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
    // One context serves all rows, including the one that makes a second CVexaDraw. The test stops
    // here if it is unusable, because the rows that need it would then fail for the wrong reason.
    CVexaDraw* draw = CVexaDraw_Create();
    ASSERT_NE(draw, nullptr);
    ASSERT_TRUE(draw->IsInitialized());
    for (const ObjectLife& life : ObjectLives()) {
        SCOPED_TRACE(life.name);
        void* object = life.create(draw);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(life.destroy(object), VX_OK);
        EXPECT_EQ(life.destroy(nullptr), E_INVALIDARG);
        if (life.needsContext) {
            EXPECT_EQ(life.create(nullptr), nullptr);
        }

        // The next allocation fails, and for a creation function that is the object itself.
        vexa::testing::FailAllocation(1);
        void* unmade = life.create(draw);
        // Cleared before anything is checked, because the test framework allocates too when it
        // records a failure and must not be the one to run out.
        vexa::testing::ClearAllocationFailure();
        EXPECT_EQ(unmade, nullptr);
        // Reached after a failed expectation: the unexpected object is still freed, so the
        // sanitizer does not add a leak to the report.
        if (unmade) life.destroy(unmade);
    }
    // Destroyed last, since the objects in the loop were made on this context.
    EXPECT_EQ(CVexaDraw_Destroy(draw), VX_OK);
}

// A context is five allocations besides the object; whichever fails, the
// flat caller gets null rather than a context that cannot work.
TEST(FlatObjectLife, ContextWithoutItsStateIsNotHandedOut)
{
    // With 1 the object itself fails, and 2 to 6 strike its five inner allocations in turn. The
    // limit has to follow the number of allocations: with a seventh, that one would go untested,
    // and with only five in all, the round for 6 would get a working context and fail.
    for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(failing);
        vexa::testing::FailAllocation(failing);
        CVexaDraw* draw = CVexaDraw_Create();
        vexa::testing::ClearAllocationFailure();
        EXPECT_EQ(draw, nullptr);
        if (draw) CVexaDraw_Destroy(draw);
    }
}

// The handles a display hands out are its own objects. C callers convert a
// derived handle with a cast, which keeps the address; the GetSurface
// functions give that same address.
TEST_F(FlatTest, GetSurfaceGivesTheSameObject)
{
    // The three handles are compared with what the class methods return for the same display, so a
    // flat function that returned the wrong one of them would be caught.
    EXPECT_EQ(CVexaDisplay_GetBackBuffer(&display), display.GetBackBuffer());
    EXPECT_EQ(CVexaDisplay_GetSystemFont(&display), display.GetSystemFont());
    EXPECT_EQ(CVexaDisplay_GetSystemFontBorder(&display), display.GetSystemFontBorder());
    // Both sides are cast to void* to compare raw addresses. Comparing typed pointers would first
    // convert the display to its base class, adjusting the address if needed, and would pass even
    // if the base did not start at offset zero. A cast in C makes no such adjustment.
    EXPECT_EQ(static_cast<void*>(CVexaDisplay_GetSurface(&display)), static_cast<void*>(&display));
    EXPECT_EQ(static_cast<void*>(CVexaMaskSurface_GetSurface(&mask)), static_cast<void*>(&mask));
    EXPECT_EQ(static_cast<void*>(CVexaBitmapFont_GetSurface(&font)), static_cast<void*>(&font));
}

// The display's own surface is not its back buffer: it has the display's
// size but no pixel memory of its own, so GetBuffer refuses it, as the class
// method does, where the back buffer would be locked.
TEST_F(FlatTest, DisplayHandleAsSurfaceOperatesOnTheDisplay)
{
    CVexaSurface* surface = CVexaDisplay_GetSurface(&display);
    // 320 by 240 is the size of the fixture's display.
    EXPECT_EQ(CVexaSurface_GetWidth(surface), 320u);
    EXPECT_EQ(CVexaSurface_GetHeight(surface), 240u);
    VXBUFFERDESC desc{};
    // The first check ties the flat call to the class method, whatever that returns; the second
    // one pins the actual code, so the two cannot both drift to another result unnoticed.
    EXPECT_EQ(CVexaSurface_GetBuffer(surface, &desc), display.GetBuffer(&desc));
    EXPECT_EQ(CVexaSurface_GetBuffer(surface, &desc), VXERR_NOTINITIALIZED);
    // The back buffer answers with a different code, not locked instead of not initialised. That
    // tells the two surfaces apart and shows that the GetBuffer calls above did not lock it.
    EXPECT_EQ(CVexaSurface_ReleaseBuffer(CVexaDisplay_GetBackBuffer(&display)), VXERR_NOTLOCKED);

    // A key set through the converted handle must be visible on the display and absent from the
    // back buffer, which shows which of the two objects the handle reaches.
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
    // Made through the class with the same arguments, this gives the tables to compare with, so
    // the test needs no computed colors of its own.
    CVexaGradient reference(&draw);
    ASSERT_EQ(reference.CreateGradient(16, 0x0000FF, 0xFF0000), VX_OK);
    EXPECT_EQ(CVexaGradient_GetNumPixels(made), 16u);
    DWORD first = 0, last = 0;
    EXPECT_EQ(CVexaGradient_GetFirstColor(made, &first), VX_OK);
    EXPECT_EQ(CVexaGradient_GetLastColor(made, &last), VX_OK);
    // The end colors must come back exactly as they were passed in, and not swapped.
    EXPECT_EQ(first, 0x0000FFu);
    EXPECT_EQ(last, 0xFF0000u);
    // Both tables hold one entry per pixel, hence 16 here. They are not part of the public
    // interface, so VexaAccess reads them.
    for (DWORD i = 0; i < 16; ++i) {
        EXPECT_EQ(VexaAccess::ForwardTable(made)[i], VexaAccess::ForwardTable(&reference)[i]) << i;
        EXPECT_EQ(VexaAccess::BackwardTable(made)[i], VexaAccess::BackwardTable(&reference)[i]) << i;
    }
    EXPECT_EQ(CVexaGradient_Destroy(made), VX_OK);

    // A gradient that cannot be made is still handed out, empty: the result
    // of making it is not reported.
    CVexaGradient* empty = CVexaGradient_CreateWithParameters(&draw, 0, 0, 0xFFFFFF);
    // Zero pixels is refused by CreateGradient, yet the caller gets an object. A non-null handle
    // thus does not mean a usable gradient; the pixel count of 0 is how a caller can tell. The
    // object must still be destroyed.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(CVexaGradient_GetNumPixels(empty), 0u);
    EXPECT_EQ(CVexaGradient_Destroy(empty), VX_OK);
    // Allocation 1 is the gradient object and has to succeed, or the result would be null.
    // Allocation 2 is the first one made while filling it, so the object survives with no pixels.
    vexa::testing::FailAllocation(2);
    CVexaGradient* tableless = CVexaGradient_CreateWithParameters(&draw, 16, 0, 0xFFFFFF);
    vexa::testing::ClearAllocationFailure();
    ASSERT_NE(tableless, nullptr);
    EXPECT_EQ(CVexaGradient_GetNumPixels(tableless), 0u);
    EXPECT_EQ(CVexaGradient_Destroy(tableless), VX_OK);
    // Without a context there is no object at all, in contrast to the two empty gradients above.
    EXPECT_EQ(CVexaGradient_CreateWithParameters(nullptr, 16, 0, 0xFFFFFF), nullptr);
}

// What a call returned and the value it delivered.
struct Outcome {
    HRESULT hr;
    // Holds kUnset when the call delivered nothing or the row has no value to check.
    DWORD value;
    // Lets a row be checked with one EXPECT_EQ, which fails if either the result or the value
    // differs.
    bool operator==(const Outcome&) const = default;
};

// The test framework finds this function by its name and namespace and uses it in failure
// messages. A refusal that left 4 behind prints as {0x80070057, 0x4} instead of a dump of bytes.
void PrintTo(const Outcome& outcome, std::ostream* os)
{
    *os << std::hex << "{0x" << static_cast<DWORD>(outcome.hr) << ", 0x" << outcome.value << "}";
}

// The starting value of the rows' output variables. If it is still there after a call, nothing was
// written, so no row may expect it as a genuine result.
constexpr DWORD kUnset = 0xA5A5A5A5;

// Each class hands a failure and a success of its methods through unchanged,
// to the right overload with the arguments in their order.
TEST_F(FlatTest, ResultsPassThroughEveryClass)
{
    // The state is prepared through the class methods and read back through the flat functions.
    // The column and row differ, 2 and 3, so a function that swapped them would miss the pixel
    // drawn here.
    ASSERT_EQ(sprite.CreateSurface(VXSURFACE_CLEAR, 8, 8), VX_OK);
    // The low three bits of red and blue and the low two of green are zero, so cutting this color
    // down to 5-6-5 bits loses nothing, and the row below can expect it back exactly.
    ASSERT_EQ(sprite.SetPixel(2, 3, 0x00F8FCF8), VX_OK);
    ASSERT_EQ(mask.CreateSurface(VXSURFACE_CLEAR, 8, 8), VX_OK);
    ASSERT_EQ(mask.DrawMask(2, 3, 7), VX_OK);
    ASSERT_EQ(gradient.CreateGradient(4, 0x123456, 0x654321), VX_OK);
    const Bytes text = Text(100);
    // An archive with a.txt as its one entry at the root. It is declared before the archive object
    // that opens it and so outlives it.
    const ScratchFile archive(vexapack::WriteArchive(Folder("", {File("a.txt", text)}), Packing::DeflateWhenSmaller));
    const std::wstring archivePath = archive.WidePath();
    // Kept apart from the fixture's vfs, which the rows below use for a failing and a succeeding
    // CreateVFS. The open files depend on this one staying as it is.
    CVexaVFS opened;
    ASSERT_EQ(opened.CreateVFS(archivePath.c_str()), VX_OK);
    // Opened here and not touched until the read row, so that row starts at position 0.
    ASSERT_EQ(fileStream.Open(&opened, L"/a.txt"), VX_OK);
    CVexaFileStream closedStream;
    DWORD systemCharWidth = 0;
    // The width depends on the system font, so it is asked of the class rather than written down
    // as a number.
    ASSERT_EQ(display.GetSystemFont()->GetCharWidth(L'M', &systemCharWidth), VX_OK);
    DWORD textStart = 0;
    // Copies the first four of the 100 bytes as they lie in memory. The stream read below fills a
    // DWORD in the same way, so byte order does not matter.
    std::memcpy(&textStart, text.data(), sizeof(textStart));

    using Call = std::function<Outcome()>;
    // The order of the rows matters, because the calls run one after another on shared objects.
    // The RGBA surface is refused, then created, then measured, and Tell expects the position that
    // the read before it left. The expected values, by contrast, are fixed when the table is
    // built.
    const std::vector<std::tuple<const char*, Call, Outcome>> cases = {
        {"CVexaSurface_GetPixel outside",
         [&] {
             // Column 8 is the first one outside a surface 8 wide, where 0 to 7 are valid. The
             // refusal must leave the color alone.
             DWORD color = kUnset;
             return Outcome{CVexaSurface_GetPixel(&sprite, 8, 0, &color), color};
         },
         {VXERR_OUTOFBOUNDS, kUnset}},
        {"CVexaSurface_GetPixel",
         [&] {
             // Braces evaluate their parts from left to right, so the color is read after the call
             // has written it. Other rows that call and read in one expression rely on the same
             // rule.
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
        {"CVexaMaskSurface_GetMaskIDPixel without a place",
         [&] { return Outcome{CVexaMaskSurface_GetMaskIDPixel(&mask, 0, 0, nullptr), kUnset}; },
         {E_INVALIDARG, kUnset}},
        {"CVexaMaskSurface_GetMaskIDPixel",
         [&] {
             // The ID must be the 7 drawn at column 2, row 3 during the preparation.
             DWORD id = kUnset;
             return Outcome{CVexaMaskSurface_GetMaskIDPixel(&mask, 2, 3, &id), id};
         },
         {VX_OK, 7}},
        {"CVexaDisplay_SetDisplayMode without orientation",
         [&] { return Outcome{CVexaDisplay_SetDisplayMode(&display, 0), kUnset}; },
         {VXERR_INVALIDMODE, kUnset}},
        {"CVexaDisplay_GetDisplayMode",
         [&] {
             // The row before asked for a mode without an orientation and was refused; this one
             // shows that the refusal left the display at its orientation of 0 degrees.
             DWORD mode = kUnset;
             return Outcome{CVexaDisplay_GetDisplayMode(&display, &mode), mode};
         },
         {VX_OK, VXORIENTATION_0}},
        {"CVexaBitmapFont_GetCharWidth before the font is made",
         [&] {
             // The fixture's font was never given any characters, so it has no widths to tell. The
             // next row asks the display's system font, which has.
             DWORD width = kUnset;
             return Outcome{CVexaBitmapFont_GetCharWidth(&font, L'M', &width), width};
         },
         {VXERR_NOTINITIALIZED, kUnset}},
        {"CVexaBitmapFont_GetCharWidth",
         [&] {
             DWORD width = kUnset;
             return Outcome{CVexaBitmapFont_GetCharWidth(CVexaDisplay_GetSystemFont(&display), L'M', &width), width};
         },
         {VX_OK, systemCharWidth}},
        {"CVexaGradient_CreateGradient without pixels",
         [&] { return Outcome{CVexaGradient_CreateGradient(&gradient, 0, 0, 0), gradient.GetNumPixels()}; },
         {E_INVALIDARG, 4}},
        {"CVexaGradient_GetLastColor",
         [&] {
             // Still the color from the preparation, although the row before tried to remake the
             // gradient with zero pixels. A refused CreateGradient keeps the old gradient, which
             // is also why that row expects 4 pixels.
             DWORD color = kUnset;
             return Outcome{CVexaGradient_GetLastColor(&gradient, &color), color};
         },
         {VX_OK, 0x654321}},
        {"CVexaInput_CloseInput while closed", [&] { return Outcome{CVexaInput_CloseInput(&input), kUnset}; },
         {VXERR_NOTLOCKED, kUnset}},
        {"CVexaInput_GetKeyList",
         [&] {
             // The input was never opened, as the row before confirms, and the key list is
             // available all the same. It starts out zeroed, so VXKEY_UP must have come from the
             // call.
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
         [&] { return Outcome{CVexaVFS_CreateVFS(&vfs, L"/nonexistent/archive.vfs"), kUnset}; },
         {VXERR_VFSNOTFOUND, kUnset}},
        {"CVexaVFS_CreateVFS", [&] { return Outcome{CVexaVFS_CreateVFS(&vfs, archivePath.c_str()), kUnset}; },
         {VX_OK, kUnset}},
        {"CVexaFileBuffer_Open missing entry",
         [&] { return Outcome{CVexaFileBuffer_Open(&fileBuffer, &opened, L"/b.txt"), kUnset}; },
         {VXERR_FILENOTINVFS, kUnset}},
        {"CVexaFileBuffer_Open",
         [&] {
             // The result is stored first, since the buffer has something to show only after the
             // file is open. The expected size is that of the original text, 100 bytes, even if
             // the archive stores the entry packed.
             const HRESULT hr = CVexaFileBuffer_Open(&fileBuffer, &opened, L"/a.txt");
             VEXAFILEBUFFER buffer{};
             fileBuffer.GetBuffer(&buffer);
             return Outcome{hr, buffer.dwSize};
         },
         {VX_OK, DWORD(text.size())}},
        {"CVexaFileStream_Read",
         [&] {
             DWORD block = kUnset, count = sizeof(block);
             const HRESULT hr = CVexaFileStream_Read(&fileStream, &block, &count);
             // A short read changes the count, and the row then reports kUnset, so it cannot pass
             // on a partly filled block.
             return Outcome{hr, count == sizeof(block) ? block : kUnset};
         },
         {VX_OK, textStart}},
        {"CVexaFileStream_Tell", [&] { return Outcome{VX_OK, CVexaFileStream_Tell(&fileStream)}; }, {VX_OK, 4}},
        {"CVexaFileStream_Reset while closed", [&] { return Outcome{CVexaFileStream_Reset(&closedStream), kUnset}; },
         {VXERR_FILENOTOPEN, kUnset}},
    };
    for (const auto& [name, call, expected] : cases) EXPECT_EQ(call(), expected) << name;
    // The archive object is local and is destroyed when the test body ends, but these two belong
    // to the fixture and live longer. Closing them here means that no file is still open on the
    // archive when it goes.
    fileBuffer.Close();
    fileStream.Close();
}

}  // namespace
