/*
 * Tests writing and reading single pixels and lists of pixel records on a surface. The random
 * tests apply the same operation to a surface and to a plain in-memory picture, then compare the
 * result codes and the whole pictures, so stray writes and partly drawn calls are noticed as well.
 * The fixed cases pin the rules that random input rarely isolates: which refusal wins when several
 * apply, how clipping and fixed-point positions work, and what happens in row padding. They share
 * a small cleared surface that is built anew for each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "render/pixel_reference.h"
#include "render/rect_reference.h"
#include "support/drawing.h"

namespace {

using namespace vexa;
using namespace vexa::test;

// One value or more for each path of the reference: 0 draws nothing, 1 and 7 blend by 0, 128
// halves, 200 blends by 25 and 255 by 31.
const DWORD kOpacities[] = {0, 1, 7, 128, 200, 255};

// A native pixel as a COLORREF: each channel in the top bits of its byte.
template <class Format>
COLORREF RefColorref(DWORD pixel)
{
    const auto& channels = Layout<Format>::kChannels;
    COLORREF color = 0;
    // Channel 0, red, goes to the lowest byte. For 0xFFFF in 5-6-5, red is 31 << 3 = 0xF8 and
    // green 63 << 2 = 0xFC, which gives 0x00F8FCF8.
    for (int i = 0; i < 3; ++i) color |= DWORD(channels[i].Of(pixel) << (8 - channels[i].bits)) << (8 * i);
    return color;
}

// A plain SetPixels: each record in turn, until one is refused.
template <class Format>
HRESULT RefSetPixels(Picture& picture, LONG width, LONG height, const std::vector<_VXPIXEL>& records, DWORD flags)
{
    for (const _VXPIXEL& record : records) {
        int64_t x = record.lX, y = record.lY;
        // The cast to DWORD comes before the shift, so -1 becomes 65535 and not -1; a fixed-point
        // position is never negative.
        if (flags & VXSETPIXELS_FIXEDPOINT) x = DWORD(record.lX) >> 16, y = DWORD(record.lY) >> 16;
        // Bounds are tested before the skip flag, so a skipped record outside the picture still
        // ends the call. Records already drawn stay in the picture.
        if (x < 0 || y < 0 || x >= width || y >= height) return VXERR_OUTOFBOUNDS;
        if (record.dwFlags & VXPIXEL_SKIP) continue;
        WORD& d = picture[size_t(y * width + x)];
        const DWORD k = Format::FromColorref(record.dwColor);
        // Without the opacity flag dwOpacity is not looked at, so even 256 is accepted there.
        if (!(record.dwFlags & VXPIXEL_OPACITY)) {
            d = WORD(k);
        } else if (record.dwOpacity > 255) {
            return E_INVALIDARG;
        } else if (record.dwOpacity == 128) {
            d = WORD(RefHalf<Format>(d, k));
        } else if (record.dwOpacity != 0) {
            // 255 is not special here: it blends by 31, so white over black stops at 30 in a 5-bit
            // channel. Opacity 0 never gets here and keeps bit 15 of a 5-5-5 pixel, while 1 to 7
            // rewrite the pixel and clear it.
            d = WORD(RefBlend<Format>(d, k, int(record.dwOpacity >> 3)));
        }
    }
    return VX_OK;
}

std::vector<_VXPIXELNODE> ListOf(const std::vector<_VXPIXEL>& records)
{
    // The vector gets its full size before any address is taken, because growing it later would
    // break the next pointers. They point into this vector's own storage, so the list is valid
    // only as long as the returned vector lives and is not resized.
    std::vector<_VXPIXELNODE> nodes(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const _VXPIXEL& r = records[i];
        nodes[i] = {r.lX, r.lY, r.dwColor, r.dwFlags, r.dwOpacity, i + 1 < records.size() ? &nodes[i + 1] : nullptr};
    }
    return nodes;
}

void Restore(CVexaSurface& surface, const Picture& picture)
{
    // The picture holds rows without padding, so index i is column i % width of row i / width. It
    // must come from a surface of the same width.
    const LONG width = LONG(surface.GetWidth());
    for (size_t i = 0; i < picture.size(); ++i) LogicalPixel(surface, LONG(i % width), LONG(i / width)) = picture[i];
}

class PixelsTest : public DrawingTest {};

// Arrays of records at every kind of element size, overlapping ones below
// sizeof(_VXPIXEL) included, at odd addresses, in a block that ends exactly
// after the last record (the sanitizer build sees any read past it); and the
// same records as a list.
TEST_F(PixelsTest, SetPixelsMatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 1500;
    // The record's own size is listed twice to make the plain array more frequent. The odd sizes
    // 33 and 13 put records at odd addresses even when the block itself starts at an even one.
    const DWORD kElementSizes[] = {sizeof(_VXPIXEL), sizeof(_VXPIXEL), 24, 33, 4, 8, 13};
    const DWORD kRecordFlags[] = {0, 0, VXPIXEL_OPACITY, VXPIXEL_OPACITY, VXPIXEL_SKIP,
                                  VXPIXEL_SKIP | VXPIXEL_OPACITY, 0x2, 0x80000000u};
    int changedPictures = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        FillRandom(surface, random, format555);

        const DWORD flags = random() % 2 ? VXSETPIXELS_FIXEDPOINT : 0;
        const bool fixed = flags != 0;
        auto coordinate = [&](LONG size) -> LONG {
            if (random() % 100 == 0) {
                // In fixed-point mode these are read by their upper half: -1 means 65535, INT_MIN
                // 32768 and INT_MAX 32767, all outside, but a small number such as size has
                // integer part 0 and falls inside.
                const LONG outside[] = {-1, size, INT_MIN, INT_MAX};
                return outside[random() % 4];
            }
            const LONG value = LONG(random() % size);
            // The integer part goes into the upper 16 bits and the lower 16 are random, so a
            // result that depended on the fraction would differ from the reference.
            return fixed ? LONG(DWORD(value) << 16 | (random() & 0xFFFF)) : value;
        };
        const DWORD count = 1 + random() % 40, size = kElementSizes[random() % std::size(kElementSizes)];
        const size_t offset = random() % 2;
        // The last record starts at (count - 1) * size but needs its full length, even when the
        // element size is smaller than that.
        std::vector<unsigned char> block(offset + size_t(count - 1) * size + sizeof(_VXPIXEL));
        unsigned char* bytes = block.data() + offset;
        for (DWORD k = 0; k < count; ++k) {
            _VXPIXEL record = {coordinate(w), coordinate(h), DWORD(random() & 0xFFFFFF),
                               kRecordFlags[random() % std::size(kRecordFlags)],
                               random() % 100 == 0 ? 256u : kOpacities[random() % std::size(kOpacities)]};
            // The address may be unaligned, so the record is copied bytewise instead of being
            // assigned through a pointer.
            std::memcpy(bytes + size_t(k) * size, &record, sizeof record);
        }
        // With a small element size each record overwrites the tail of the one before; at size 4
        // the next lX replaces the previous lY. The records are therefore read back once all are
        // written, so that the reference sees the same values as SetPixels.
        std::vector<_VXPIXEL> records(count);
        for (DWORD k = 0; k < count; ++k) std::memcpy(&records[k], bytes + size_t(k) * size, sizeof(_VXPIXEL));

        Picture expected = Snapshot(surface);
        const Picture before = expected;
        const HRESULT expectedResult = format555 ? RefSetPixels<CVexaDisplay555>(expected, w, h, records, flags)
                                                 : RefSetPixels<CVexaDisplay565>(expected, w, h, records, flags);
        ASSERT_EQ(surface.SetPixels(reinterpret_cast<_VXPIXEL*>(bytes), size, count, flags), expectedResult)
            << "element size " << size;
        // The pictures are compared after a refused call too, since the records before the refused
        // one must be drawn.
        ASSERT_TRUE(SamePictures(expected, Snapshot(surface), w)) << "element size " << size;

        // Blending depends on the old pixel, so the list has to start from the same picture as the
        // array did.
        Restore(surface, before);
        std::vector<_VXPIXELNODE> list = ListOf(records);
        ASSERT_EQ(surface.SetPixels(list.data(), flags), expectedResult) << "list";
        ASSERT_TRUE(SamePictures(expected, Snapshot(surface), w)) << "list";
        changedPictures += expected != before;
    });
    if (!finished) return;
    // If nearly every call were refused at its first record, the comparisons would pass without
    // testing any drawing.
    EXPECT_GT(changedPictures, kCases / 2) << "the cases must mostly draw";
}

TEST_F(PixelsTest, SetPixelAndGetPixelMatchTheReferenceOnRandomCases)
{
    constexpr int kCases = 400;
    int drawn = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        FillRandom(surface, random, format555);
        RECT clip = {0, 0, 0, 0};
        if (random() % 3 == 0) {
            // The corners are drawn independently, so right may be left of left, or the rectangle
            // empty. The reference uses what GetClipper reports afterwards and does not work out
            // the effective rectangle itself.
            RECT wanted = {LONG(random() % w), LONG(random() % h), LONG(random() % (w + 1)), LONG(random() % (h + 1))};
            ASSERT_EQ(surface.SetClipper(&wanted), VX_OK);
            surface.GetClipper(&clip);
        }
        Picture expected = Snapshot(surface);
        for (int i = 0; i < 20; ++i) {
            const bool anywhere = random() % 4 == 0;
            // A quarter of the positions range from -2 to w + 1, which reaches two columns beyond
            // either edge; the same holds for the rows.
            const LONG x = anywhere ? LONG(random() % (w + 4)) - 2 : LONG(random() % w);
            const LONG y = anywhere ? LONG(random() % (h + 4)) - 2 : LONG(random() % h);
            const COLORREF color = random() & 0xFFFFFF;
            HRESULT expectedResult = VX_OK;
            // The clip is tested first: a position outside it gives VX_OK and draws nothing, even
            // when it is outside the surface too. An empty clip counts as none, and then the
            // bounds decide.
            if (!RefIsEmpty(clip) && (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom)) {
            } else if (x < 0 || y < 0 || x >= w || y >= h) {
                expectedResult = VXERR_OUTOFBOUNDS;
            } else {
                expected[size_t(y) * w + x] = WORD(Native(color));
                ++drawn;
            }
            ASSERT_EQ(surface.SetPixel(x, y, color), expectedResult) << x << "," << y;
        }
        ASSERT_TRUE(SamePictures(expected, Snapshot(surface), w));
        for (int i = 0; i < 20; ++i) {
            const LONG x = LONG(random() % w), y = LONG(random() % h);
            const DWORD pixel = expected[size_t(y) * w + x];
            // The reference never sets the top byte, so this preset cannot equal an expected
            // colour, and a call that wrote nothing would be caught.
            COLORREF color = 0xFFFFFFFF;
            ASSERT_EQ(surface.GetPixel(x, y, &color), VX_OK) << "the clip rectangle is not consulted";
            ASSERT_EQ(color, format555 ? RefColorref<CVexaDisplay555>(pixel) : RefColorref<CVexaDisplay565>(pixel));
        }
    });
    if (!finished) return;
    // At least half of the 8000 writes, more than 4000, must reach a pixel, or the test would
    // mainly cover refusals and clipping.
    EXPECT_GT(drawn, kCases * 20 / 2) << "the cases must mostly draw";
}

// Gives each fixed case an unrotated 5-6-5 display and a black surface of 8 by 6 pixels, hence the
// pictures of 48 pixels below. The display is opened before the surface is created, and a test
// that reopens it creates its surface again.
class PixelsCasesTest : public DrawingTest {
protected:
    void SetUp() override
    {
        Reopen(VXORIENTATION_0, false);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 8, 6), VX_OK);
    }
    CVexaSurface surface{&draw};
};

// Every pixel value reads back with its channels in the top bits of their
// bytes and the low bits zero; bit 15 of a 5-5-5 pixel is not a channel.
TEST_F(PixelsCasesTest, GetPixelReturnsTopBitColorrefs)
{
    // Raw values are stored directly in the surface, so reading is tested without relying on
    // SetPixel.
    LogicalPixel(surface, 0, 0) = 0xFFFF;
    COLORREF white = 0;
    ASSERT_EQ(surface.GetPixel(0, 0, &white), VX_OK);
    EXPECT_EQ(white, 0x00F8FCF8u);
    for (bool format555 : {false, true}) {
        Reopen(VXORIENTATION_0, format555);
        // A new surface is created after each Reopen, so that it belongs to the format being
        // tested.
        CVexaSurface one(&draw);
        ASSERT_EQ(one.CreateSurface(0, 2, 2), VX_OK);
        for (DWORD pixel = 0; pixel <= 0xFFFF; ++pixel) {
            LogicalPixel(one, 1, 1) = WORD(pixel);
            COLORREF color = 0;
            ASSERT_EQ(one.GetPixel(1, 1, &color), VX_OK);
            ASSERT_PIXEL(color, format555 ? RefColorref<CVexaDisplay555>(pixel) : RefColorref<CVexaDisplay565>(pixel),
                         "pixel " << pixel);
        }
    }
}

TEST_F(PixelsCasesTest, SetPixelClipsFirst)
{
    // No clip rectangle is set yet, so positions outside the surface are refused.
    EXPECT_EQ(surface.SetPixel(8, 0, 0xFFFFFF), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.SetPixel(0, -1, 0xFFFFFF), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.SetPixel(INT_MAX, INT_MIN, 0xFFFFFF), VXERR_OUTOFBOUNDS);
    RECT clip = {2, 2, 4, 4};
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    VXBUFFERDESC desc;
    // Holding the buffer locks the surface. The calls that follow show the order of the checks:
    // the clip is consulted before the lock, so only the position inside the clip is refused.
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.SetPixel(1, 2, 0xFFFFFF), VX_OK) << "outside the clip, even on a locked surface";
    EXPECT_EQ(surface.SetPixel(-100, 2, 0xFFFFFF), VX_OK);
    EXPECT_EQ(surface.SetPixel(2, 2, 0xFFFFFF), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(surface.SetPixel(3, 3, 0x0000FF), VX_OK);
    // 0x0000FF is pure red in a COLORREF, and 31 << 11 is 0xF800.
    EXPECT_EQ(LogicalPixel(surface, 3, 3), 0xF800);
    // Just one of the 48 pixels may differ from black, which shows that none of the earlier calls
    // drew.
    Picture expected(48, 0);
    expected[3 * 8 + 3] = 0xF800;
    EXPECT_EQ(Snapshot(surface), expected);
}

// Fixed-point coordinates use their integer parts as unsigned 16-bit values;
// a record with opacity 0 is drawn as nothing, 255 blends with 31.
TEST_F(PixelsCasesTest, RecordRules)
{
    Reopen(VXORIENTATION_0, true);
    // The display was reopened in 5-5-5, so the surface from SetUp is created again for that
    // format.
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 8, 6), VX_OK);
    LogicalPixel(surface, 5, 1) = 0x8123;  // 5-5-5 with the unused bit set
    // The first record lands at (3, 2), since the fraction 0xFFFF is cut off and not rounded up.
    // The fourth is skipped before its opacity of 999 is examined, so it does not end the call.
    _VXPIXEL records[] = {
        {0x00038000, 0x0002FFFF, 0x00FFFFFF, 0, 0},
        {0x00050000, 0x00010000, 0x00FFFFFF, VXPIXEL_OPACITY, 0},
        {0x00060000, 0x00010000, 0x00FFFFFF, VXPIXEL_OPACITY, 255},
        {0x00070000, 0x00010000, 0x00FFFFFF, VXPIXEL_SKIP | VXPIXEL_OPACITY, 999},
        {0x00000000, 0x00000000, 0x00FFFFFF, VXPIXEL_OPACITY, 128},
    };
    ASSERT_EQ(surface.SetPixels(records, sizeof(_VXPIXEL), 5, VXSETPIXELS_FIXEDPOINT), VX_OK);
    EXPECT_EQ(LogicalPixel(surface, 3, 2), 0x7FFF);
    EXPECT_EQ(LogicalPixel(surface, 5, 1), 0x8123) << "opacity 0 leaves the pixel as it is";
    // Opacity 255 over black gives 31 * 31 / 32 = 30 per channel, one step short of white.
    EXPECT_EQ(LogicalPixel(surface, 6, 1), MakePixel<CVexaDisplay555>(30, 30, 30));
    EXPECT_EQ(LogicalPixel(surface, 7, 1), 0);
    // Opacity 128 halves both sides: 31 / 2 + 0 / 2 = 15.
    EXPECT_EQ(LogicalPixel(surface, 0, 0), MakePixel<CVexaDisplay555>(15, 15, 15));

    _VXPIXEL negative = {-1, 0, 0x00FFFFFF, 0, 0};  // integer part 65535
    EXPECT_EQ(surface.SetPixels(&negative, sizeof negative, 1, VXSETPIXELS_FIXEDPOINT), VXERR_OUTOFBOUNDS);
    CVexaSurface wide(&draw);
    // 32770 columns make column 32769 valid. Its fixed-point form 0x80010000 is negative as a
    // LONG, and a signed shift would turn it into -32767 and refuse it.
    ASSERT_EQ(wide.CreateSurface(VXSURFACE_CLEAR, 32770, 1), VX_OK);
    _VXPIXEL farRight = {LONG(0x80010000u), 0, 0x00FFFFFF, 0, 0};
    EXPECT_EQ(wide.SetPixels(&farRight, sizeof farRight, 1, VXSETPIXELS_FIXEDPOINT), VX_OK);
    EXPECT_EQ(LogicalPixel(wide, 32769, 0), 0x7FFF);
}

// A refused record ends the call; the records before it stay drawn. Bounds
// come before the record's own flags, so a skipped record must lie inside too.
TEST_F(PixelsCasesTest, ARefusedRecordEndsTheCall)
{
    struct Case {
        _VXPIXEL bad;
        HRESULT expected;
    };
    const Case cases[] = {
        {{2, 0, 0x00FFFFFF, VXPIXEL_OPACITY, 256}, E_INVALIDARG},
        {{8, 0, 0x00FFFFFF, 0, 0}, VXERR_OUTOFBOUNDS},
        {{2, INT_MIN, 0x00FFFFFF, VXPIXEL_SKIP, 0}, VXERR_OUTOFBOUNDS},
    };
    for (const Case& c : cases) {
        for (bool list : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.bad.lX << "," << c.bad.lY << (list ? " list" : " array"));
            // Black again before each variant, or pixels drawn by the previous one would hide a
            // missing or an extra write.
            ASSERT_EQ(surface.FillRect(nullptr, 0, 0, nullptr), VX_OK);
            // The bad record is third of four, so the call has both finished work to keep and a
            // later record that must not be drawn.
            std::vector<_VXPIXEL> records = {{0, 0, 0x00FFFFFF, 0, 0}, {1, 0, 0x00FFFFFF, 0, 0}, c.bad,
                                             {3, 0, 0x00FFFFFF, 0, 0}};
            std::vector<_VXPIXELNODE> nodes = ListOf(records);
            EXPECT_EQ(list ? surface.SetPixels(nodes.data(), 0)
                           : surface.SetPixels(records.data(), sizeof(_VXPIXEL), DWORD(records.size()), 0),
                      c.expected);
            EXPECT_EQ(LogicalPixel(surface, 0, 0), 0xFFFF);
            EXPECT_EQ(LogicalPixel(surface, 1, 0), 0xFFFF);
            // The refused record itself draws nothing, and neither does the one after it.
            EXPECT_EQ(LogicalPixel(surface, 2, 0), 0);
            EXPECT_EQ(LogicalPixel(surface, 3, 0), 0);
        }
    }
}

TEST_F(PixelsCasesTest, RefusalsAndTheirOrder)
{
    _VXPIXEL record = {0, 0, 0x00FFFFFF, 0, 0};
    _VXPIXELNODE node = {0, 0, 0x00FFFFFF, 0, 0, nullptr};
    COLORREF color = 0;
    CVexaSurface uncreated(&draw);
    // Bad arguments are reported even on a surface that was never created, so they are checked
    // before its state. With valid arguments the same object answers VXERR_NOTINITIALIZED.
    EXPECT_EQ(uncreated.GetPixel(0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(uncreated.SetPixels(nullptr, sizeof record, 1, 0), E_INVALIDARG);
    EXPECT_EQ(uncreated.SetPixels(&record, 0, 1, 0), E_INVALIDARG);
    EXPECT_EQ(uncreated.SetPixels(&record, sizeof record, 0, 0), E_INVALIDARG);
    EXPECT_EQ(uncreated.SetPixels(static_cast<_VXPIXELNODE*>(nullptr), 0), E_INVALIDARG);
    EXPECT_EQ(uncreated.GetPixel(0, 0, &color), VXERR_NOTINITIALIZED);
    EXPECT_EQ(uncreated.SetPixel(0, 0, 0), VXERR_NOTINITIALIZED);
    EXPECT_EQ(uncreated.SetPixels(&record, sizeof record, 1, 0), VXERR_NOTINITIALIZED);
    EXPECT_EQ(uncreated.SetPixels(&node, 0), VXERR_NOTINITIALIZED);

    EXPECT_EQ(surface.GetPixel(8, 0, &color), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.GetPixel(0, INT_MAX, &color), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.GetPixel(INT_MIN, 0, &color), VXERR_OUTOFBOUNDS);

    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.GetPixel(8, 0, &color), VXERR_LOCKEDSURFACES) << "the state comes before the bounds";
    // No clip is set, so the position reaches the lock check, which wins over the bounds here as
    // well.
    EXPECT_EQ(surface.SetPixel(8, 0, 0), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.SetPixels(&record, sizeof record, 1, 0), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.SetPixels(&node, 0), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    // None of the calls refused so far may have left a mark on the picture.
    EXPECT_EQ(Snapshot(surface), Picture(48, 0));

    // The surface was created for the unrotated display, and after the turn its pixel calls are
    // refused. The lock was released first, so VXERR_LOCKEDSURFACES cannot be the answer.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(surface.GetPixel(0, 0, &color), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.SetPixel(0, 0, 0), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.SetPixels(&record, sizeof record, 1, 0), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.SetPixels(&node, 0), VXERR_UNSUPPORTED);
}

// Without bounds checks the caller answers for the positions, but one that
// lies outside the memory is still refused.
TEST_F(PixelsCasesTest, NoBoundsCheckStillStaysInsideTheMemory)
{
    CVexaSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK | VXSURFACE_CLEAR, 7, 4), VX_OK);
    COLORREF color = 0;
    EXPECT_EQ(unchecked.SetPixel(7, 0, 0x00FFFFFF), VX_OK) << "column 7 is row padding";
    EXPECT_EQ(unchecked.GetPixel(7, 0, &color), VX_OK);
    EXPECT_EQ(color, 0x00F8FCF8u);
    // Rows are 8 pixels apart, so (7, 1) is buffer index 15, in the padding. Row 4 lies behind the
    // last row and is refused, while the first record stays drawn.
    _VXPIXEL records[] = {{7, 1, 0x00FFFFFF, 0, 0}, {0, 4, 0x00FFFFFF, 0, 0}};
    EXPECT_EQ(unchecked.SetPixels(records, sizeof(_VXPIXEL), 2, 0), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(InfoOf(unchecked).pBuffer[15], 0xFFFF);
    // The extreme values also test the offset calculation: INT_MIN times the row length of 8 would
    // wrap to 0 in 32 bits and look like a valid position.
    for (POINT p : {POINT{0, 4}, POINT{-1, 0}, POINT{INT_MAX, 0}, POINT{0, INT_MIN}}) {
        EXPECT_EQ(unchecked.SetPixel(p.x, p.y, 0), VXERR_OUTOFBOUNDS) << p.x << "," << p.y;
        EXPECT_EQ(unchecked.GetPixel(p.x, p.y, &color), VXERR_OUTOFBOUNDS) << p.x << "," << p.y;
    }
}

}  // namespace
