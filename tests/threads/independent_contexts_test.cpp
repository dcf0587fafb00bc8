// Independent contexts on several threads at once. Eight threads, each with a
// context of its own, draw a scene (fills, gradients, lines, keyed,
// translucent and effect copies, stretched, mirrored and rotated copies,
// per-pixel alpha, text in a system font and in a font rendered from
// TrueType), load BMP, PNG, JPEG and GIF pictures from memory, from an
// archive and from a module of their own, read archive entries, draw
// through a device context, save BMP and PNG files, draw the display
// information and read the key list, all at once, round after round,
// while the main thread shows frames on a window display and another thread
// keeps switching the kernel level. Every result code, picture and file must
// equal those the same work gives on one thread alone.
// Then the process-wide pieces that every thread reaches (the debug sink,
// the injected results and the injected allocation failure) are hammered
// from all threads at once: each must count exactly.
//
// The binary is built apart from the unit tests so that the ThreadSanitizer
// build (VEXADRAW_TSAN) compiles only the library and this file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "VexaDraw.h"
#include "VexaPlatform.h"
#include "core/memory.h"
#include "platform/debug_output.h"
#include "platform/device_context.h"
#include "platform/headless_fixture.h"
#include "render/kernels/simd/kernel_level.h"
#include "sprites/truetype_reference.h"
#include "support/drawing.h"
#include "support/files.h"
#include "surface/picture_bytes.h"
#include "vfs/archive_fixture.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr int kThreads = 8;
constexpr int kRounds = 3;
constexpr DWORD kWidth = 160, kHeight = 120;

// What every context reads: made before any thread starts, never written
// after.
struct Inputs {
    Bytes bmp, png, jpeg, gif;
    std::string archive;  // a file holding the four pictures, a font and a text
};

// Everything one piece of work gave, in the order it gave it.
struct Outcome {
    std::vector<HRESULT> results;
    std::vector<int> lines;  // where each result came from, for the messages
    std::vector<Picture> pictures;
    std::vector<Bytes> files;
};

class Work {
public:
    Work(const Inputs& inputs, int variant, const std::string& folder)
        : inputs(inputs), variant(variant), folder(folder)
    {
    }

    Outcome Run()
    {
        Note(display.SetDisplayMode(kAllOrientations[variant % 4]));
        Note(display.CreateOffscreenDisplay(0, kWidth, kHeight));
        if (variant / 4 % 2) VexaAccess::Helper(&draw)->display.dwDisplayFormat = VXFORMAT_555 | VXFORMAT_DIRECT;
        CVexaSurface* back = display.GetBackBuffer();
        if (!back) {
            Note(E_FAIL);
            return outcome;
        }
        back->SetClipper(nullptr);
        Note(vfs.CreateVFS(Widen(inputs.archive).c_str()));
        DrawScene(*back);
        LoadPictures(*back);
        ReadEntries();
        DrawText(*back);
        DrawThroughDeviceContext(*back);
        Keep(*back);
        SaveAndReload(*back);
        ReportAndKeys();
        return outcome;
    }

private:
    void Note(HRESULT hr, int line = __builtin_LINE())
    {
        outcome.results.push_back(hr);
        outcome.lines.push_back(line);
    }
    void Keep(CVexaSurface& surface) { outcome.pictures.push_back(Snapshot(surface)); }

    void DrawScene(CVexaSurface& back)
    {
        const LONG shift = variant * 3;
        // From the top edge to the bottom one, also of a turned display.
        CVexaGradient sky(&draw, back.GetHeight(), VXRGB(30, 70 + variant * 10, 150), VXRGB(170, 210, 240));
        Note(back.GradientRect(nullptr, &sky, 0, nullptr));

        CVexaSurface sprite(&draw), alpha(&draw);
        Note(sprite.CreateSurface(VXSURFACE_CLEAR, 24, 24));
        Note(sprite.SetColorKey(VXRGB(0, 0, 0)));
        RECT body = {3, 3, 21, 21}, stripe = {3, 9, 21, 14};
        Note(sprite.FillRect(&body, VXRGB(240, 180, 40), 0, nullptr));
        Note(sprite.FillRect(&stripe, VXRGB(40, 90, 220 - variant * 20), 0, nullptr));
        Note(sprite.DrawLine(0, 23, 23, 0, VXRGB(230, 40, 60), 0, nullptr));
        Note(alpha.CreateSurface(VXSURFACE_CLEAR, 24, 24));
        for (LONG x = 0; x < 24; ++x) {
            RECT column = {x, 0, x + 1, 24};
            Note(alpha.FillRect(&column, VXRGB(0, x * 11, 0), 0, nullptr));
        }

        VXBLTFASTFX fast{};
        Note(back.BltFast(2 + shift, 2, &sprite, nullptr, VXBLTFAST_KEYSRC, nullptr));
        fast.dwOpacity = 128;
        Note(back.BltFast(27, 2 + shift, &sprite, nullptr, VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY, &fast));
        fast.dwOpacity = 200;
        fast.dwFillColor = VXRGB(250, 250, 250);
        Note(back.BltFast(53, 3, &sprite, nullptr, VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY | VXBLTFAST_COLORFILL, &fast));

        const DWORD effects[] = {VXBLTFAST_MULTIPLY, VXBLTFAST_SCREEN, VXBLTFAST_OVERLAY, VXBLTFAST_HUE,
                                 VXBLTFAST_COLORIZE | VXBLTFAST_EFFECTOPACITY};
        VXBLTFASTFX effect{};
        effect.lHueAngle = 40 * variant;
        effect.dwEffectColor = VXRGB(90, 200, 120);
        effect.dwEffectOpacity = 160;
        for (LONG i = 0; i < LONG(std::size(effects)); ++i)
            Note(back.BltFast(2 + 26 * i, 30, &sprite, nullptr, VXBLTFAST_KEYSRC | effects[i], &effect));

        RECT large = {2, 58, 50 + shift, 94}, small = {54, 58, 70, 70}, turned = {74, 56, 114, 96};
        Note(back.Blt(&large, &sprite, nullptr, VXBLT_KEYSRC, nullptr));
        VXBLTFX fx{};
        fx.dwOpacity = 128;
        Note(back.Blt(&small, &sprite, nullptr, VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN | VXBLT_OPACITY, &fx));
        fx.lRotation = 1000 * variant;
        fx.dwScale = 130;
        Note(back.Blt(&turned, &sprite, nullptr, VXBLT_KEYSRC | VXBLT_ROTATE | VXBLT_SCALE, &fx));

        Note(back.AlphaBltFast(118, 58, &sprite, nullptr, &alpha, nullptr, 0, nullptr));
        VXALPHABLTFASTFX alphaFx{100};
        Note(back.AlphaBltFast(132, 80, &sprite, nullptr, &alpha, nullptr, VXALPHABLTFAST_OPACITY, &alphaFx));

        VXLINEFX line{90};
        Note(back.DrawLine(0, 119, 159, 60 + shift, VXRGB(255, 255, 0), VXLINE_ANTIALIAS, nullptr));
        Note(back.DrawLine(159, 0, 0, 100 - shift, VXRGB(0, 255, 255), VXLINE_OPACITY, &line));
        RECT frame = {100, 100, 150, 118};
        Note(back.DrawRect(&frame, VXRGB(255, 0, 255), 0, nullptr));
        VXFILLRECTFX fill{};
        fill.dwOpacity = 100;
        RECT glass = {90 + shift, 4, 150, 40};
        Note(back.FillRect(&glass, VXRGB(20, 20, 20), VXFILLRECT_OPACITY, &fill));
        Keep(sprite);
    }

    // Each picture from memory and again from the archive, kept and drawn.
    void LoadPictures(CVexaSurface& back)
    {
        const struct {
            const Bytes& bytes;
            const wchar_t* entry;
        } pictures[] = {{inputs.bmp, L"/pictures/scene.bmp"},
                        {inputs.png, L"/pictures/scene.png"},
                        {inputs.jpeg, L"/pictures/photo.jpg"},
                        {inputs.gif, L"/pictures/icon.gif"}};
        HINSTANCE module = VexaCreateModule();
        Note(module ? VX_OK : E_OUTOFMEMORY);
        Note(VexaAddResource(module, 1, VXRT_RCDATA, inputs.png.data(), DWORD(inputs.png.size())));
        CVexaSurface fromModule(&draw);
        Note(fromModule.CreateSurface(0, module, 1, VXRT_RCDATA));
        Note(VexaFreeModule(module));
        Keep(fromModule);

        LONG x = 0;
        for (const auto& picture : pictures) {
            CVexaSurface fromMemory(&draw), fromArchive(&draw);
            Note(fromMemory.CreateSurface(0, const_cast<BYTE*>(picture.bytes.data()), DWORD(picture.bytes.size())));
            Note(fromArchive.CreateSurface(0, &vfs, picture.entry));
            Keep(fromMemory);
            Keep(fromArchive);
            RECT part = {0, 0, 16, 12};  // the smallest picture is this size
            Note(back.BltFast(x, 100, &fromArchive, &part, 0, nullptr));
            x += 22;
        }
    }

    void ReadEntries()
    {
        CVexaFileBuffer whole;
        Note(whole.Open(&vfs, L"/notes.txt"));
        VEXAFILEBUFFER buffer{};
        Note(whole.GetBuffer(&buffer));
        outcome.files.emplace_back(buffer.pBuffer, buffer.pBuffer + buffer.dwSize);

        CVexaFileStream stream;
        Note(stream.Open(&vfs, L"/notes.txt"));
        Note(stream.Seek(DWORD(variant) * 1000));
        Bytes pieces;
        for (;;) {
            BYTE piece[777];
            DWORD size = sizeof piece;
            const HRESULT hr = stream.Read(piece, &size);
            if (FAILED(hr) || size == 0) {
                Note(hr);
                break;
            }
            pieces.insert(pieces.end(), piece, piece + size);
        }
        outcome.files.push_back(pieces);
    }

    void DrawText(CVexaSurface& back)
    {
        Note(back.DrawText(4, 84, L"THREAD 0123", display.GetSystemFontBorder(), VXDRAWTEXT_LEFT, nullptr, 0,
                           nullptr));
        CVexaBitmapFont font(&draw);
        const VXTRUETYPEDESC desc = {12u + DWORD(variant), L"VexaDrw 0123456789", VXRGB(250, 250, 250),
                                     VXRGB(255, 0, 255), 0, 0};
        Note(VexaCreateTrueTypeFontFromVFS(&font, &vfs, L"/fonts/sans.ttf", &desc, nullptr));
        const wchar_t text[] = {L'V', L'e', L'x', L'a', L' ', wchar_t(L'0' + variant), 0};
        Note(back.DrawText(156, 40, text, &font, VXDRAWTEXT_RIGHT, nullptr, 0, nullptr));
        Keep(font);
    }

    // Pixels written into the device context's bitmap come back on release.
    void DrawThroughDeviceContext(CVexaSurface& back)
    {
        CVexaSurface canvas(&draw);
        Note(canvas.CreateSurface(0, 40, 30));
        Note(canvas.FillRect(nullptr, VXRGB(10, 20, 30 + variant), 0, nullptr));
        HDC dc = nullptr;
        Note(canvas.GetDC(&dc));
        VXDCBITMAP bitmap{};
        Note(VexaGetDCBitmap(dc, &bitmap) ? VX_OK : E_FAIL);
        if (bitmap.pBits)
            for (LONG y = 0; y < bitmap.lHeight; y += 2) {
                WORD* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(bitmap.pBits) + y * bitmap.lPitch);
                for (LONG x = y % 4; x < bitmap.lWidth; x += 3) row[x] = WORD(0x1234 * (variant + 1) + x);
            }
        Note(canvas.ReleaseDC(dc));
        Note(back.BltFast(118, 2, &canvas, nullptr, 0, nullptr));
    }

    // The information report of an offscreen display, the same whatever
    // display another thread has open, and the key list of the context's
    // input, turned by its orientation.
    void ReportAndKeys()
    {
        CVexaSurface report(&draw);
        Note(report.CreateSurface(VXSURFACE_CLEAR, kWidth, kHeight));
        Note(display.DrawDisplayInformation(&report, nullptr));
        Keep(report);
        Note(display.GetDirectDrawInterface() ? E_FAIL : VX_OK);  // no video device of its own

        CVexaInput input(&draw);
        Note(input.OpenInput());
        VXKEYLIST keys{};
        Note(input.GetKeyList(&keys));
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&keys);
        outcome.files.emplace_back(bytes, bytes + sizeof keys);
        Note(input.CloseInput());
    }

    void SaveAndReload(CVexaSurface& back)
    {
        for (const auto& [name, flags] : {std::pair{"/scene.bmp", VXSAVESURFACE_BMP},
                                          std::pair{"/scene.png", VXSAVESURFACE_PNG}}) {
            const std::string path = folder + name;
            Note(back.SaveSurface(Widen(path).c_str(), flags));
            outcome.files.push_back(ReadFile(path));
            CVexaSurface reloaded(&draw);
            Note(reloaded.CreateSurface(0, Widen(path).c_str()));
            Keep(reloaded);
        }
    }

    const Inputs& inputs;
    const int variant;
    const std::string folder;
    Outcome outcome;
    CVexaDraw draw;
    CVexaDisplay display{&draw};
    CVexaVFS vfs;
};

::testing::AssertionResult SameOutcome(const Outcome& alone, const Outcome& together)
{
    if (alone.results != together.results) return ::testing::AssertionFailure() << "the result codes differ";
    if (alone.files != together.files) return ::testing::AssertionFailure() << "the files differ";
    if (alone.pictures.size() != together.pictures.size()) return ::testing::AssertionFailure() << "picture count";
    for (size_t i = 0; i < alone.pictures.size(); ++i)
        if (alone.pictures[i] != together.pictures[i]) return ::testing::AssertionFailure() << "picture " << i << " differs";
    return ::testing::AssertionSuccess();
}

// BMP and PNG bytes of a picture saved by a context of its own.
void SavePicture(const std::string& folder, Inputs* inputs)
{
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 64, 48), VX_OK);
    CVexaSurface picture(&draw);
    ASSERT_EQ(picture.CreateSurface(0, 48, 40), VX_OK);
    CVexaGradient ramp(&draw, 48, VXRGB(200, 30, 30), VXRGB(30, 30, 200));
    ASSERT_EQ(picture.GradientRect(nullptr, &ramp, VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_DITHER, nullptr), VX_OK);
    ASSERT_EQ(picture.DrawLine(0, 0, 47, 39, VXRGB(255, 255, 255), VXLINE_ANTIALIAS, nullptr), VX_OK);
    const std::string bmp = folder + "/input.bmp", png = folder + "/input.png";
    ASSERT_EQ(picture.SaveSurface(Widen(bmp).c_str(), VXSAVESURFACE_BMP), VX_OK);
    ASSERT_EQ(picture.SaveSurface(Widen(png).c_str(), VXSAVESURFACE_PNG), VX_OK);
    inputs->bmp = ReadFile(bmp);
    inputs->png = ReadFile(png);
}

class IndependentContextsTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        std::string pattern = ::testing::TempDir() + "vexadraw-threads-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_NO_FATAL_FAILURE(SavePicture(root, &inputs));
        inputs.jpeg = EncodeJpeg(40, 30, 3, 85, [](DWORD x, DWORD y) { return Rgb{BYTE(x * 6), BYTE(y * 8), 90}; });
        GifImage gif;
        gif.screenWidth = 16;
        gif.screenHeight = 12;
        gif.globalColors = {{0, 0, 0}, {250, 40, 40}, {40, 250, 40}, {40, 40, 250}};
        GifFrame frame;
        frame.width = 16;
        frame.height = 12;
        for (int i = 0; i < 16 * 12; ++i) frame.indexes.push_back(BYTE(i / 5 % 4));
        gif.frames = {frame};
        inputs.gif = EncodeGif(gif);
        const Bytes font = ReadFile(kDejaVuSans);
        ASSERT_FALSE(font.empty()) << kDejaVuSans;
        const PackEntry tree = Folder("", {Folder("pictures", {File("scene.bmp", inputs.bmp),
                                                               File("scene.png", inputs.png),
                                                               File("photo.jpg", inputs.jpeg),
                                                               File("icon.gif", inputs.gif)}),
                                           Folder("fonts", {File("sans.ttf", font)}), File("notes.txt", Text(9000))});
        archive = std::make_unique<ScratchFile>(vexapack::WriteArchive(tree, Packing::DeflateWhenSmaller));
        inputs.archive = archive->Path();
    }
    void TearDown() override
    {
        SetKernelLevel(BestKernelLevel());
        std::filesystem::remove_all(root);
        HeadlessTest::TearDown();
    }

    // A folder of its own under the scratch folder.
    std::string ScratchFolder(const std::string& name)
    {
        const std::string path = root + "/" + name;
        std::filesystem::create_directory(path);
        return path;
    }
    Inputs inputs;
    std::string root;
    std::unique_ptr<ScratchFile> archive;
};

TEST_F(IndependentContextsTest, GiveWhatTheyGiveAlone)
{
    std::vector<Outcome> alone;
    const std::string aloneFolder = ScratchFolder("alone");
    for (int v = 0; v < kThreads; ++v) {
        alone.push_back(Work(inputs, v, aloneFolder).Run());
        const std::vector<HRESULT>& results = alone.back().results;
        for (size_t step = 0; step < results.size(); ++step)
            ASSERT_EQ(results[step], VX_OK) << "variant " << v << ", line " << alone.back().lines[step] << ": "
                                           << VexaResultName(results[step]);
    }

    // The main thread shows frames on a window display of the headless
    // platform meanwhile: the platform stays on this thread.
    HWND window = MakeWindow(L"threads", RECT{20, 20, 340, 260}, VXWS_CAPTION);
    ASSERT_NE(window, nullptr);
    CVexaDraw mainDraw;
    CVexaDisplay mainDisplay(&mainDraw);
    ASSERT_EQ(mainDisplay.OpenDisplay(0, window, kWidth, kHeight, 0, 0, 16, 0), VX_OK);

    std::vector<std::string> folders;
    for (int t = 0; t < kThreads; ++t) folders.push_back(ScratchFolder("thread" + std::to_string(t)));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        std::vector<Outcome> together(kThreads);
        std::atomic<int> working{kThreads};
        std::barrier start(kThreads + 2);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                together[t] = Work(inputs, t, folders[t]).Run();
                --working;
            });
        // Every level draws the same pixels, so a level switched in the
        // middle of a call changes none of them.
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (DWORD level = 0; working > 0; ++level)
                SetKernelLevel(KernelLevel(level % (DWORD(BestKernelLevel()) + 1)));
        });
        start.arrive_and_wait();
        const DWORD presentsBefore = Counters().dwPresents;
        HRESULT shown = VX_OK;
        DWORD frames = 0;
        do {
            // Now and then the window display closes and opens again while
            // the other threads open and close their offscreen displays.
            if (frames % 8 == 7) {
                mainDisplay.CloseDisplay();
                shown = mainDisplay.OpenDisplay(0, window, kWidth, kHeight, 0, 0, 16, 0);
                if (FAILED(shown)) break;
            }
            CVexaSurface* back = mainDisplay.GetBackBuffer();
            shown = back ? back->FillRect(nullptr, VXRGB(frames % 256, 80, 160), 0, nullptr) : E_FAIL;
            if (SUCCEEDED(shown)) shown = mainDisplay.Flip();
            ++frames;
        } while (working > 0 && SUCCEEDED(shown));
        EXPECT_EQ(shown, VX_OK) << "the window display";
        EXPECT_EQ(Counters().dwPresents, presentsBefore + frames) << "every frame reached the screen";
        for (std::thread& thread : threads) thread.join();
        for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(SameOutcome(alone[t], together[t])) << "thread " << t;
    }
}

// Runs body(thread) on kThreads threads that start together.
template <class Body>
void OnEveryThread(Body&& body)
{
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            body(t);
        });
    for (std::thread& thread : threads) thread.join();
}

constexpr int kCallsPerThread = 200;

TEST(ProcessWideStateTest, DebugLinesReachTheSinkOneAtATime)
{
    // The sink counts without a lock of its own: the library calls it one
    // line at a time, also while a thread sets the sink again.
    int lines = 0;
    const auto count = [](const char*, void* context) { ++*static_cast<int*>(context); };
    vexa::platform::SetDebugSink(count, &lines);
    OnEveryThread([&](int t) {
        for (int i = 0; i < kCallsPerThread; ++i) {
            vexa::platform::DebugOutput("Lost Surface - from a thread");
            if (t == 0 && i % 10 == 0) vexa::platform::SetDebugSink(count, &lines);
        }
    });
    vexa::platform::SetDebugSink(nullptr, nullptr);
    EXPECT_EQ(lines, kThreads * kCallsPerThread);
}

// An injected plan and an injected allocation failure fall exactly as often
// as planned, whichever threads make the calls.
TEST(ProcessWideStateTest, InjectedFailuresCountExactly)
{
    constexpr DWORD kPlanned = 77;
    VexaInjectResult(VXOP_CREATEDC, E_FAIL, 5, kPlanned);
    std::atomic<DWORD> refused{0};
    OnEveryThread([&](int) {
        for (int i = 0; i < kCallsPerThread; ++i) {
            HDC dc = vexa::platform::CreateCompatibleDC(nullptr);
            if (!dc)
                ++refused;
            else
                EXPECT_TRUE(vexa::platform::DeleteDC(dc));
        }
    });
    VexaInjectResult(VXOP_CREATEDC, 0, 0, 0);
    EXPECT_EQ(refused.load(), kPlanned);
    EXPECT_EQ(VexaGetDCCount(), 0u);

    std::atomic<int> failed{0};
    vexa::testing::FailAllocation(kThreads * kCallsPerThread / 2);
    OnEveryThread([&](int) {
        for (int i = 0; i < kCallsPerThread; ++i) {
            void* block = vexa::AllocateBuffer(16);
            if (!block) ++failed;
            vexa::FreeBuffer(block);
        }
    });
    vexa::testing::ClearAllocationFailure();
    EXPECT_EQ(failed.load(), 1);
}

}  // namespace
