// Every check of a drawing operation comes before its first store, so a call
// that fails leaves every pixel of its destination as it was: random calls of
// each operation, made to fail in every way it can (rectangles outside the
// surfaces, flags without their FX record or with an opacity out of range, a
// missing gradient direction, locked, uncreated or wrongly oriented
// surfaces, a closed display), against the destination's whole buffer.
//
// Two operations are left out because they document the opposite: SetPixels
// validates each record when it reaches it, so records before a bad one stay
// stored, and DrawRect draws its edges one after another, so the edges before
// a failing one stay drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "render/pixel_reference.h"
#include "support/drawing.h"

namespace {

using namespace vexa::test;

LONG Between(std::mt19937& random, LONG low, LONG high) { return low + LONG(random() % DWORD(high - low + 1)); }

// Mostly around the surfaces, sometimes far outside them.
LONG Coordinate(std::mt19937& random)
{
    if (random() % 8 == 0) return LONG(random());
    return Between(random, -12, 52);
}

RECT RandomRect(std::mt19937& random)
{
    return {Coordinate(random), Coordinate(random), Coordinate(random), Coordinate(random)};
}

DWORD RandomOpacity(std::mt19937& random)
{
    const DWORD opacities[] = {0, 1, 128, 200, 255, 256, 1000, 0xFFFFFFFF};
    return opacities[random() % std::size(opacities)];
}

// A flags word of the operation's bits, now and then with any others.
DWORD RandomFlags(std::mt19937& random, DWORD known)
{
    return random() % 8 == 0 ? DWORD(random()) : DWORD(random()) & known;
}

// The surfaces of one case, all made for the current orientation.
struct Scene {
    explicit Scene(CVexaDraw& draw) : destination(&draw), source(&draw), alpha(&draw), rgba(&draw), gradient(&draw) {}

    CVexaSurface destination, source, alpha;
    CVexaRGBASurface rgba;
    CVexaGradient gradient;
    // The rectangles and FX records a call passes; null now and then.
    RECT rects[3];
    RECT* Maybe(std::mt19937& random, int i)
    {
        rects[i] = RandomRect(random);
        return random() % 4 == 0 ? nullptr : &rects[i];
    }
};

// One random call of an operation on scene.destination.
using Operation = std::function<HRESULT(Scene&, std::mt19937&)>;

struct NamedOperation {
    const char* name;
    Operation call;
};

const NamedOperation kOperations[] = {
    {"BltFast",
     [](Scene& s, std::mt19937& r) {
         _VXBLTFASTFX fx = {DWORD(r()), RandomOpacity(r), LONG(r() % 400) - 200, DWORD(r()), RandomOpacity(r)};
         return s.destination.BltFast(Coordinate(r), Coordinate(r), &s.source, s.Maybe(r, 0),
                                      RandomFlags(r, 0x37F), r() % 4 ? &fx : nullptr);
     }},
    {"Blt",
     [](Scene& s, std::mt19937& r) {
         _VXBLTFX fx = {DWORD(r()), RandomOpacity(r), LONG(r() % 72000) - 36000, DWORD(r() % 400),
                        Coordinate(r), Coordinate(r)};
         return s.destination.Blt(s.Maybe(r, 0), &s.source, s.Maybe(r, 1), RandomFlags(r, 0x737),
                                  r() % 4 ? &fx : nullptr);
     }},
    {"AlphaBlt",
     [](Scene& s, std::mt19937& r) {
         _VXALPHABLTFX fx = {RandomOpacity(r)};
         return s.destination.AlphaBlt(s.Maybe(r, 0), &s.source, s.Maybe(r, 1), &s.alpha, s.Maybe(r, 2),
                                       RandomFlags(r, 0x31), r() % 4 ? &fx : nullptr);
     }},
    {"AlphaBlt RGBA",
     [](Scene& s, std::mt19937& r) {
         _VXALPHABLTFX fx = {RandomOpacity(r)};
         return s.destination.AlphaBlt(s.Maybe(r, 0), &s.rgba, s.Maybe(r, 1), RandomFlags(r, 0x31),
                                       r() % 4 ? &fx : nullptr);
     }},
    {"AlphaBltFast",
     [](Scene& s, std::mt19937& r) {
         _VXALPHABLTFASTFX fx = {RandomOpacity(r)};
         return s.destination.AlphaBltFast(Coordinate(r), Coordinate(r), &s.source, s.Maybe(r, 0), &s.alpha,
                                           s.Maybe(r, 1), RandomFlags(r, 1), r() % 4 ? &fx : nullptr);
     }},
    {"AlphaBltFast RGBA",
     [](Scene& s, std::mt19937& r) {
         _VXALPHABLTFASTFX fx = {RandomOpacity(r)};
         return s.destination.AlphaBltFast(Coordinate(r), Coordinate(r), &s.rgba, s.Maybe(r, 0), RandomFlags(r, 1),
                                           r() % 4 ? &fx : nullptr);
     }},
    {"FillRect",
     [](Scene& s, std::mt19937& r) {
         _VXFILLRECTFX fx = {RandomOpacity(r)};
         return s.destination.FillRect(s.Maybe(r, 0), DWORD(r()), RandomFlags(r, 1), r() % 4 ? &fx : nullptr);
     }},
    {"GradientRect",
     [](Scene& s, std::mt19937& r) {
         _VXGRADIENTRECTFX fx = {RandomOpacity(r), DWORD(r())};
         return s.destination.GradientRect(s.Maybe(r, 0), r() % 8 ? &s.gradient : nullptr, RandomFlags(r, 0x1F1),
                                           r() % 4 ? &fx : nullptr);
     }},
    {"DrawLine",
     [](Scene& s, std::mt19937& r) {
         _VXLINEFX fx = {RandomOpacity(r)};
         return s.destination.DrawLine(Coordinate(r), Coordinate(r), Coordinate(r), Coordinate(r), DWORD(r()),
                                       RandomFlags(r, 3), r() % 4 ? &fx : nullptr);
     }},
    {"Intersect",
     [](Scene& s, std::mt19937& r) {
         POINT at;
         return s.destination.Intersect(Coordinate(r), Coordinate(r), s.Maybe(r, 0), &s.source, Coordinate(r),
                                        Coordinate(r), s.Maybe(r, 1), &at);
     }},
};

class FailureLeavesPixelsTest : public DrawingTest {
protected:
    // Makes the scene's surfaces at random sizes with random pictures, then
    // puts it in one of the states that make calls fail, or none.
    void Prepare(Scene& s, std::mt19937& random, int state)
    {
        Reopen(kAllOrientations[random() % 4], random() % 2);
        const bool format555 = Is555();
        ASSERT_EQ(s.destination.CreateSurface(0, Between(random, 1, 40), Between(random, 1, 30)), VX_OK);
        FillRandom(s.destination, random, format555);
        const bool sourceMade = state != kUncreatedSource;
        if (sourceMade) {
            ASSERT_EQ(s.source.CreateSurface(0, Between(random, 1, 24), Between(random, 1, 24)), VX_OK);
            FillRandom(s.source, random, format555);
        }
        ASSERT_EQ(s.alpha.CreateSurface(0, Between(random, 1, 24), Between(random, 1, 24)), VX_OK);
        FillRandom(s.alpha, random, format555);
        ASSERT_EQ(s.rgba.CreateSurface(random() % 2 ? VXSURFACE_RGBA16 : 0, Between(random, 1, 20),
                                       Between(random, 1, 20)),
                  VX_OK);
        ASSERT_EQ(s.gradient.CreateGradient(1 + random() % 64, DWORD(random()), DWORD(random())), VX_OK);
        if (random() % 3 == 0) {
            RECT clip = RandomRect(random);
            s.destination.SetClipper(&clip);
        }
        VXBUFFERDESC desc;
        switch (state) {
        case kLockedDestination: ASSERT_EQ(s.destination.GetBuffer(&desc), VX_OK); break;
        case kLockedSource: ASSERT_EQ(s.source.GetBuffer(&desc), VX_OK); break;
        case kOtherOrientation: {
            // Reopened for another orientation: the surfaces keep their old layout.
            const DWORD now = VexaAccess::Helper(&draw)->dwOrientation;
            DWORD other = kAllOrientations[random() % 4];
            if (other == now) other = now == VXORIENTATION_0 ? VXORIENTATION_180 : VXORIENTATION_0;
            Reopen(other, format555);
            break;
        }
        case kClosedDisplay: display.CloseDisplay(); break;
        default: break;
        }
    }

    enum State { kUsable, kLockedDestination, kLockedSource, kUncreatedSource, kOtherOrientation, kClosedDisplay,
                 kStates };
};

std::vector<BYTE> BufferOf(CVexaSurface& surface)
{
    const VexaSurfaceInfo& info = InfoOf(surface);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(info.pBuffer);
    return std::vector<BYTE>(bytes, bytes + info.dwBufferSize);
}

TEST_F(FailureLeavesPixelsTest, FailingCallsChangeNoPixel)
{
    constexpr int kCasesPerOperation = 1500;
    for (size_t o = 0; o < std::size(kOperations); ++o) {
        const NamedOperation& operation = kOperations[o];
        int failures = 0;
        for (int c = 0; c < kCasesPerOperation; ++c) {
            const unsigned seed = kSeed + unsigned(o * kCasesPerOperation + c);
            std::mt19937 random(seed);
            const int state = c % kStates;
            SCOPED_TRACE(testing::Message() << operation.name << " case " << c << " seed " << seed << " state "
                                            << state);
            Scene scene(draw);
            Prepare(scene, random, state);
            if (HasFatalFailure()) return;
            const std::vector<BYTE> before = BufferOf(scene.destination);
            const HRESULT result = operation.call(scene, random);
            if (FAILED(result)) {
                ++failures;
                ASSERT_TRUE(BufferOf(scene.destination) == before) << "result 0x" << std::hex << result;
            }
        }
        // The states and rectangles must really make most calls fail.
        EXPECT_GT(failures, kCasesPerOperation / 2) << operation.name;
    }
}

}  // namespace
