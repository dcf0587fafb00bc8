// A long random run over the objects' whole lives: surfaces, RGBA surfaces,
// fonts, archives, file streams and the display are created, recreated,
// locked, drawn on, saved, loaded and freed in random order, and every result
// is checked against what the objects' state says it must be. Leaks show at
// exit under LeakSanitizer. Off by default: VEXADRAW_LONG_RUN=<seconds> runs
// it for that long (scripts/fuzz.sh does, in the sanitizer build), and
// VEXADRAW_LONG_RUN_SEED picks the seed (printed on failure).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/drawing.h"
#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

// Colour key of the test font: it fills the gaps between glyphs, and CreateFont gets it to tell
// them from the marks. The glyphs are drawn in 0xFFFFFF and 0x0000FF, so no glyph pixel is
// mistaken for background.
constexpr COLORREF kFontKey = 0x00FF00FF;

// Binary mode keeps the PNG bytes untranslated. A file that cannot be opened gives an empty
// result, not an error.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each operation calls the library, compares the result with what the recorded state predicts, and
// then updates that state. Members are destroyed in reverse order of declaration, so the stream
// goes before the archive it reads from, and the surfaces go before the display and the CVexaDraw
// they were built on.
class LongRandomRun : public ::testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    // Sizes, colours, slots and operations all come from this one generator, so an extra draw
    // anywhere shifts everything after it and an old seed no longer replays the same run.
    std::mt19937 random;
    CVexaDraw draw;
    CVexaDisplay display{&draw};
    DWORD orientation = VXORIENTATION_0;
    bool displayOpen = false;

    // Each surface slot remembers what it should be: made or not, its size,
    // the orientation it was made for and whether it is locked.
    struct SurfaceSlot {
        // Null until MakeSurface gives the slot an object, and again after the slot is reset; the
        // operations test for this first.
        std::unique_ptr<CVexaSurface> surface;
        bool made = false, locked = false;
        // madeFor outlives a change of orientation: the surface stays made, but is expected to be
        // refused until the display is back in that orientation or the surface is made again.
        DWORD width = 0, height = 0, madeFor = 0;
    };
    SurfaceSlot surfaces[6];
    std::unique_ptr<CVexaRGBASurface> rgba[2];
    std::unique_ptr<CVexaBitmapFont> font;
    bool fontMade = false;
    CVexaVFS archive;
    bool archiveOpen = false;
    CVexaFileStream stream;
    std::string archivePath, scratchPrefix;
    // The picture packed into the archive, as loaded from its own file.
    std::vector<COLORREF> packedPicture;
    DWORD packedWidth = 0, packedHeight = 0;

    std::wstring Scratch(const char* name) { return Widen(scratchPrefix + name); }

    // The prediction shared by locking, filling, copying, saving and drawing. A surface made at
    // orientation 0 stops being usable when the display reopens at 90 degrees, and is usable again
    // if a later reopening returns to 0, with no call on the surface itself.
    bool Usable(const SurfaceSlot& slot) const
    {
        return slot.made && !slot.locked && displayOpen && slot.madeFor == orientation;
    }

    void OpenDisplay()
    {
        // The old display is closed before the orientation is changed. Surfaces in the slots are
        // left as they are, so later steps meet surfaces made for another orientation.
        display.CloseDisplay();
        orientation = kAllOrientations[random() % 4];
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(display.CreateOffscreenDisplay(0, 32 + random() % 64, 32 + random() % 64), VX_OK);
        displayOpen = true;
    }

    void MakeSurface(SurfaceSlot& slot)
    {
        // One time in four an existing object is replaced, even a locked one, which covers
        // destruction with the buffer still held. Assigning a fresh SurfaceSlot also resets the
        // flags, so the prediction below is about the new object.
        if (!slot.surface || random() % 4 == 0) slot = SurfaceSlot{std::make_unique<CVexaSurface>(&draw)};
        const DWORD width = 1 + random() % 48, height = 1 + random() % 48;
        const HRESULT hr = slot.surface->CreateSurface(0, width, height);
        // A locked surface keeps its memory, and surfaces are made only while a display is open.
        ASSERT_EQ(hr == VX_OK, !slot.locked && displayOpen) << std::hex << hr;
        // After a refusal the old record still stands: a locked surface keeps its size, and with
        // no display open Usable is false whatever made says.
        if (hr != VX_OK) return;
        slot.made = true;
        slot.width = width, slot.height = height, slot.madeFor = orientation;
        ASSERT_EQ(slot.surface->GetWidth(), width);
        ASSERT_EQ(slot.surface->GetHeight(), height);
    }

    // A toggle: a locked slot is released, any other is tried for a lock. The release must succeed
    // even if the display was closed or turned while the buffer was held.
    void Lock(SurfaceSlot& slot)
    {
        if (!slot.surface) return;
        if (slot.locked) {
            ASSERT_EQ(slot.surface->ReleaseBuffer(), VX_OK);
            slot.locked = false;
            return;
        }
        VXBUFFERDESC desc{};
        const HRESULT hr = slot.surface->GetBuffer(&desc);
        ASSERT_EQ(hr == VX_OK, Usable(slot)) << std::hex << hr;
        slot.locked = hr == VX_OK;
        if (slot.locked) {
            ASSERT_EQ(desc.dwWidth, slot.width);
            // The rectangle is exactly the surface, so the lock is the only reason left for
            // refusing the fill.
            RECT all = {0, 0, LONG(slot.width), LONG(slot.height)};
            ASSERT_EQ(slot.surface->FillRect(&all, 0, 0, nullptr), VXERR_LOCKEDSURFACES);
        }
    }

    // A fill of the whole surface, read back at a random pixel.
    void Fill(SurfaceSlot& slot)
    {
        if (!slot.surface) return;
        const COLORREF color = random() & 0xFFFFFF;
        RECT none = {0, 0, 0, 0};
        // An empty clipper takes away any clip left on the surface. The pixel checked below can
        // lie anywhere, so the fill has to reach the whole surface.
        if (slot.made && !slot.locked) slot.surface->SetClipper(&none);
        const HRESULT hr = slot.surface->FillRect(nullptr, color, 0, nullptr);
        ASSERT_EQ(hr == VX_OK, Usable(slot)) << std::hex << hr;
        if (hr != VX_OK) return;
        // The display format may hold fewer bits than a COLORREF, so the pixel is compared with
        // the colour after a round trip through the native format, not with the colour asked for.
        DWORD native = 0, back = 0, read = 0;
        ASSERT_EQ(slot.surface->ColorrefToNative(color, &native), VX_OK);
        ASSERT_EQ(slot.surface->NativeToColorref(native, &back), VX_OK);
        ASSERT_EQ(slot.surface->GetPixel(LONG(random() % slot.width), LONG(random() % slot.height), &read), VX_OK);
        ASSERT_EQ(read, back);
    }

    void Copy(SurfaceSlot& to, SurfaceSlot& from)
    {
        if (!to.surface || !from.surface || &to == &from) return;
        const HRESULT hr = to.surface->BltFast(0, 0, from.surface.get(), nullptr, 0, nullptr);
        const bool fits = from.width <= to.width && from.height <= to.height;
        // Success is demanded only when both surfaces are usable, the source fits and no clip is
        // set; failure is demanded when either is unusable. Between the two, such as a 40x10
        // source on a 30x20 target, any result passes.
        if (Usable(to) && Usable(from) && fits && InfoOf(*to.surface).rcClip.right == 0) {
            ASSERT_EQ(hr, VX_OK);
        }
        if (!Usable(to) || !Usable(from)) {
            ASSERT_NE(hr, VX_OK);
        }
    }

    // Saved and loaded back, in either format: the same logical picture.
    void SaveAndLoad(SurfaceSlot& slot)
    {
        if (!Usable(slot)) return;
        const bool png = random() % 2;
        const std::wstring path = Scratch(png ? "saved.png" : "saved.bmp");
        ASSERT_EQ(slot.surface->SaveSurface(path.c_str(), png ? VXSAVESURFACE_PNG : VXSAVESURFACE_BMP), VX_OK);
        // A local surface, outside the slots, so the loaded copy is destroyed here and leaves the
        // recorded state alone.
        CVexaSurface loaded(&draw);
        ASSERT_EQ(loaded.CreateSurface(0, path.c_str()), VX_OK);
        ASSERT_EQ(loaded.GetWidth(), slot.width);
        ASSERT_EQ(loaded.GetHeight(), slot.height);
        ASSERT_TRUE(SamePictures(Snapshot(*slot.surface), Snapshot(loaded), slot.width));
    }

    void Rgba(std::unique_ptr<CVexaRGBASurface>& surface, SurfaceSlot& target)
    {
        // Two times in three an existing object is kept, and CreateSurface then runs on one that
        // may still hold an earlier picture.
        if (!surface || random() % 3 == 0) surface = std::make_unique<CVexaRGBASurface>(&draw);
        const DWORD width = 1 + random() % 16, height = 1 + random() % 16;
        const HRESULT made = surface->CreateSurface(random() % 2 ? VXSURFACE_RGBA16 : 0, width, height);
        ASSERT_EQ(made == VX_OK, displayOpen);
        if (made != VX_OK || !target.surface) return;
        const HRESULT hr = target.surface->AlphaBltFast(0, 0, surface.get(), nullptr, 0, nullptr);
        // Only the refusal is checked. A usable target can be as small as 1x1 while the picture is
        // up to 16x16, so success is not demanded.
        if (!Usable(target)) {
            ASSERT_NE(hr, VX_OK);
        }
        if (random() % 2) {
            ASSERT_EQ(surface->FreeSurface(), VX_OK);
        }
    }

    void Font(SurfaceSlot& target)
    {
        // A new font object has no glyphs, so fontMade is cleared and the block below must build
        // them before any text is drawn.
        if (!font || random() % 3 == 0) {
            font = std::make_unique<CVexaBitmapFont>(&draw);
            fontMade = false;
        }
        if (random() % 2 || !fontMade) {
            // A marker row over three glyphs, each two columns wide.
            const HRESULT created = font->CreateSurface(0, 9, 5);
            ASSERT_EQ(created == VX_OK, displayOpen);
            if (created != VX_OK) return;
            ASSERT_EQ(font->FillRect(nullptr, kFontKey, 0, nullptr), VX_OK);
            // Glyph g takes columns 3g and 3g + 1: 0-1, 3-4 and 6-7. Columns 2, 5 and 8 keep the
            // key colour and separate the glyphs. Row 0 carries the markers, and each glyph has
            // its coloured line in a different row, 1 to 3.
            for (LONG g = 0; g < 3; ++g)
                for (LONG x = 3 * g; x < 3 * g + 2; ++x) {
                    ASSERT_EQ(font->SetPixel(x, 0, 0xFFFFFF), VX_OK);
                    ASSERT_EQ(font->SetPixel(x, 1 + g, 0x0000FF), VX_OK);
                }
            ASSERT_EQ(font->CreateFont(L"abc", kFontKey, 0, nullptr), VX_OK);
            fontMade = true;
            DWORD width = 0;
            ASSERT_EQ(font->GetStringWidth(L"cab", &width), VX_OK);
            // Three glyphs of two columns each: the separator columns do not count towards the
            // width.
            ASSERT_EQ(width, 6u);
        }
        if (!target.surface) return;
        // Positions run from -10 to 39, so the text may start outside the target or run over its
        // edge. For that reason only refusals are checked below.
        const HRESULT hr = target.surface->DrawText(LONG(random() % 50) - 10, LONG(random() % 50) - 10, L"abcab",
                                                    font.get(), VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
        if (!Usable(target) || !fontMade) {
            ASSERT_NE(hr, VX_OK);
        }
    }

    void Archive(SurfaceSlot& slot)
    {
        switch (random() % 4) {
        case 0: {
            const HRESULT freed = archive.FreeVFS();
            // The free must be refused exactly when files are still open in the archive, which
            // happens when case 1 left the stream open.
            ASSERT_EQ(freed, OpenFiles(archive) ? VXERR_VFSINUSE : VX_OK);
            // Opening again must succeed even after a refused free, so archiveOpen stays true from
            // the first pass through here.
            ASSERT_EQ(archive.CreateVFS(Widen(archivePath).c_str()), VX_OK);
            archiveOpen = true;
            break;
        }
        case 1: {
            // The stream may still hold the file from an earlier step; opening it again without a
            // Close is expected to work.
            const HRESULT opened = stream.Open(&archive, L"/pictures/packed.png");
            ASSERT_EQ(opened == VX_OK, archiveOpen);
            if (opened != VX_OK) break;
            ASSERT_EQ(stream.Seek(DWORD(random() % 200)), VX_OK);
            BYTE piece[64];
            DWORD size = sizeof piece;
            ASSERT_EQ(stream.Read(piece, &size), VX_OK);
            if (random() % 2) stream.Close();
            break;
        }
        default: {
            if (!slot.surface || slot.locked) break;
            const HRESULT hr = slot.surface->CreateSurface(0, &archive, L"/pictures/packed.png");
            ASSERT_EQ(hr == VX_OK, archiveOpen && displayOpen) << std::hex << hr;
            if (hr != VX_OK) {
                // A failed load may or may not have dropped the earlier picture. Both are
                // accepted, and the object's own width decides what the slot records.
                slot.made = slot.surface->GetWidth() != 0;
                break;
            }
            slot.made = true;
            slot.width = packedWidth, slot.height = packedHeight, slot.madeFor = orientation;
            for (DWORD i = 0; i < 5; ++i) {
                const LONG x = LONG(random() % packedWidth), y = LONG(random() % packedHeight);
                COLORREF read = 0;
                ASSERT_EQ(slot.surface->GetPixel(x, y, &read), VX_OK);
                // The context may have been reopened in another format since.
                DWORD native = 0, expected = 0;
                slot.surface->ColorrefToNative(packedPicture[size_t(y) * packedWidth + x], &native);
                slot.surface->NativeToColorref(native, &expected);
                ASSERT_EQ(read, expected);
            }
        }
        }
    }

    // A picture saved by the library, packed with some text into an archive.
    void MakeArchive()
    {
        SurfaceSlot slot{std::make_unique<CVexaSurface>(&draw)};
        packedWidth = 13, packedHeight = 7;
        ASSERT_EQ(slot.surface->CreateSurface(0, packedWidth, packedHeight), VX_OK);
        for (DWORD y = 0; y < packedHeight; ++y)
            for (DWORD x = 0; x < packedWidth; ++x) {
                const COLORREF color = random() & 0xFFFFFF;
                ASSERT_EQ(slot.surface->SetPixel(LONG(x), LONG(y), color), VX_OK);
                COLORREF read = 0;
                slot.surface->GetPixel(LONG(x), LONG(y), &read);
                // The pixel is read back instead of keeping the colour that was set, because the
                // surface may round it. Pixels are appended row by row, so pixel (x, y) is at y *
                // packedWidth + x; a second call would append after the first picture and break
                // that index.
                packedPicture.push_back(read);
            }
        const std::wstring picture = Scratch("packed.png");
        ASSERT_EQ(slot.surface->SaveSurface(picture.c_str(), VXSAVESURFACE_PNG), VX_OK);
        const Bytes png = ReadFile(scratchPrefix + "packed.png");
        const PackEntry tree = Folder("", {Folder("pictures", {File("packed.png", png)}), File("text", Text(4000))});
        archivePath = scratchPrefix + "archive.vxa";
        const Bytes bytes = vexapack::WriteArchive(tree, Packing::DeflateWhenSmaller);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Archive first opens it.
        std::ofstream(archivePath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          std::streamsize(bytes.size()));
    }

    // Also runs after a failed assertion. Files that were not written are no problem, as the
    // result of remove is ignored.
    void TearDown() override
    {
        for (const char* name : {"saved.png", "saved.bmp", "packed.png", "archive.vxa"})
            std::remove((scratchPrefix + name).c_str());
    }
};

TEST_F(LongRandomRun, ObjectsInRandomOrder)
{
    const char* seconds = std::getenv("VEXADRAW_LONG_RUN");
    if (!seconds) GTEST_SKIP() << "set VEXADRAW_LONG_RUN=<seconds> to run";
    const char* seedText = std::getenv("VEXADRAW_LONG_RUN_SEED");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : unsigned(std::random_device{}());
    random.seed(seed);
    scratchPrefix = ::testing::TempDir() + "vexa-long-run-" + std::to_string(seed) + "-";
    SCOPED_TRACE(testing::Message() << "VEXADRAW_LONG_RUN_SEED=" << seed);

    // The display must be open before MakeArchive, which creates a surface.
    OpenDisplay();
    ASSERT_NO_FATAL_FAILURE(MakeArchive());
    const auto end = Clock::now() + std::chrono::seconds(std::atoi(seconds));
    long steps = 0;
    while (Clock::now() < end) {
        // The clock is read once per hundred steps, so a run ends on a full batch unless a check
        // fails.
        for (int i = 0; i < 100; ++i, ++steps) {
            SurfaceSlot& slot = surfaces[random() % std::size(surfaces)];
            SurfaceSlot& other = surfaces[random() % std::size(surfaces)];
            // Equal draws out of 20, so the number of labels sets the weight: 15 to 19 fall to the
            // archive, a quarter of all steps, while closing the display comes up once in 160.
            switch (random() % 20) {
            case 0: ASSERT_NO_FATAL_FAILURE(OpenDisplay()); break;
            case 1:
                if (random() % 8 == 0) display.CloseDisplay(), displayOpen = false;
                break;
            case 2:
            case 3: ASSERT_NO_FATAL_FAILURE(MakeSurface(slot)); break;
            case 4:
                if (slot.surface && !slot.locked) {
                    const HRESULT freed = slot.surface->FreeSurface();
                    // Freeing depends on the display alone: it must succeed even for a surface
                    // that was never made, and fail while the display is closed, in which case
                    // made is kept.
                    ASSERT_EQ(freed == VX_OK, displayOpen) << std::hex << freed;
                    slot.made = slot.made && freed != VX_OK;
                }
                break;
            case 5:
                if (!slot.locked) slot = SurfaceSlot{};
                break;
            case 6: ASSERT_NO_FATAL_FAILURE(Lock(slot)); break;
            case 7:
            case 8: ASSERT_NO_FATAL_FAILURE(Fill(slot)); break;
            case 9:
            case 10: ASSERT_NO_FATAL_FAILURE(Copy(slot, other)); break;
            case 11: ASSERT_NO_FATAL_FAILURE(SaveAndLoad(slot)); break;
            case 12: ASSERT_NO_FATAL_FAILURE(Rgba(rgba[random() % 2], slot)); break;
            case 13:
            case 14: ASSERT_NO_FATAL_FAILURE(Font(slot)); break;
            default: ASSERT_NO_FATAL_FAILURE(Archive(slot)); break;
            }
        }
    }
    std::printf("long random run: %ld steps, seed %u\n", steps, seed);
    // Locks still held at the end are released before the fixture destroys the surfaces.
    for (SurfaceSlot& slot : surfaces)
        if (slot.locked) slot.surface->ReleaseBuffer();
}

}  // namespace
