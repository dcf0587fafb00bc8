// Bitmap fonts made from a TrueType font: their advances and kerning are
// FreeType's, and text drawn with them equals text placed pixel by pixel
// from FreeType's own bitmaps.
#include <VexaPlatform.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "sprites/font_picture.h"
#include "sprites/truetype_engine.h"
#include "sprites/truetype_reference.h"
#include "support/drawing.h"
#include "core/memory.h"
#include "support/files.h"
#include "support/tiny_truetype.h"
#include "vfs/archive_fixture.h"

namespace vexa::test {
namespace {

constexpr COLORREF kTextColor = 0x0000FFFF;
constexpr COLORREF kKeyColor = 0x00000000;
// Differs from both the text and the key colour, so a key pixel copied by mistake shows up as a
// wrong pixel.
constexpr COLORREF kBackground = 0x00402010;

const std::wstring kLatin = L"AVATAR Typewriter, jolly fox: 0123 W.";
const std::wstring kGreek = L"Καλημέρα κόσμε, ξένε";
const std::wstring kCyrillic = L"Съешь же ещё этих мягких французских булок";

// A null character list asks for the default one, the 95 codes from 0x20 to 0x7E.
VXTRUETYPEDESC Desc(DWORD pixels, const WCHAR* characters, DWORD flags = 0)
{
    return VXTRUETYPEDESC{pixels, characters, kTextColor, kKeyColor, flags, 0};
}

const WCHAR* DejaVuPath()
{
    // The path is a narrow array, so sizeof counts its terminator and the 1 takes it off. Widening
    // char by char is right for ASCII paths only. The string is static so that the returned
    // pointer stays valid after the call.
    static const std::wstring path(kDejaVuSans, kDejaVuSans + sizeof(kDejaVuSans) - 1);
    return path.c_str();
}

class TrueTypeFontTest : public DrawingTest {
protected:
    // Each test starts on an upright 5-6-5 display of 640 by 64; a test that needs another one
    // calls Reopen itself.
    void SetUp() override { Reopen(VXORIENTATION_0, false, 640, 64); }

    HRESULT Make(CVexaBitmapFont& font, const VXTRUETYPEDESC& desc, VXTRUETYPEMETRICS* metrics = nullptr)
    {
        return VexaCreateTrueTypeFont(&font, DejaVuPath(), &desc, metrics);
    }
};

// Each character's marker run spans FreeType's advance, and its box starts
// where its ink does, for the default list at every size of the table.
TEST(TrueTypeRounding, PixelsAreTheNearestWholeNumberWithoutOverflow)
{
    // Positions count 64ths of a pixel, and halves round upward: 32 gives 1, while -32 gives 0 and
    // -96, which is -1.5 pixels, gives -1. The maximum leaves a remainder of 63 and so rounds up,
    // and the minimum divides by 64 exactly.
    const std::pair<FT_Pos, long> cases[] = {
        {0, 0},    {31, 0},   {32, 1},   {95, 1},   {96, 2},
        {-32, 0},  {-33, -1}, {-96, -1}, {-97, -2},
        // The extremes of FT_Pos, whatever its width, would overflow (position + 32).
        {std::numeric_limits<FT_Pos>::max(), long(std::numeric_limits<FT_Pos>::max() / 64 + 1)},
        {std::numeric_limits<FT_Pos>::min(), long(std::numeric_limits<FT_Pos>::min() / 64)},
    };
    for (auto [position, pixels] : cases) EXPECT_EQ(vexa::RoundedPixels(position), pixels) << position;
}

TEST_F(TrueTypeFontTest, AdvancesAndBearingsAreFreeTypes)
{
    for (DWORD pixels : {12u, 16u, 24u}) {
        SCOPED_TRACE(::testing::Message() << pixels << " pixels");
        const ReferenceFace face(kDejaVuSans, pixels);
        ASSERT_TRUE(face.IsOpen());
        CVexaBitmapFont font(&draw);
        VXTRUETYPEMETRICS metrics{};
        ASSERT_EQ(Make(font, Desc(pixels, nullptr), &metrics), VX_OK);
        EXPECT_EQ(metrics.dwCharacters, 95u);
        std::wstring all;
        for (wchar_t c = 0x20; c <= 0x7E; ++c) all += c;
        EXPECT_EQ(long(metrics.dwAscent), face.Ascent(all));
        // The space is left out here because it has no ink for a lead to start at; it is checked
        // after the loop.
        for (wchar_t c = 0x21; c <= 0x7E; ++c) {
            const ReferenceGlyph glyph = face.Glyph(c);
            const GlyphBox box = BoxOf(font, c);
            // The width is cast to LONG because a lead or trail can be negative, and adding it to
            // an unsigned width would wrap.
            EXPECT_EQ(box.lead + LONG(box.width) + box.trail, glyph.advance) << "character " << char(c);
            EXPECT_EQ(box.lead, glyph.InkLeft()) << "character " << char(c);
        }
        // The space comes first in the default list, so its box starts at column 0. With no ink to
        // measure, the box takes the whole advance as its width and has no overhangs.
        EXPECT_EQ(BoxOf(font, L' '), (GlyphBox{0, DWORD(face.Glyph(L' ').advance), 0, 0})) << "the space";
    }
}

// A plain copy of one entry of a font's linked kerning list, so that whole lists can be compared
// as vectors, order included.
struct Kerned {
    wchar_t first, second;
    LONG offset;

    bool operator==(const Kerned&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kerned& pair)
{
    // std::hex stays set on a stream, so std::dec must come before the offset; otherwise -1 would
    // print as ffffffff.
    return out << "{U+" << std::hex << unsigned(pair.first) << " U+" << unsigned(pair.second) << std::dec << " "
               << pair.offset << "}";
}

// The font is given every pair of its characters that FreeType kerns by a
// pixel or more, in list order, and the gap DrawText leaves between two
// glyphs changes by that kerning; without kerning no pair is given.
TEST_F(TrueTypeFontTest, KerningPairsAreFreeTypes)
{
    std::wstring ascii, backwards;
    for (wchar_t c = 0x20; c <= 0x7E; ++c) ascii += c;
    // The reversed list shows that the pairs follow the order of the list the caller gave, not the
    // order of the character codes.
    backwards.assign(ascii.rbegin(), ascii.rend());
    for (DWORD pixels : {12u, 16u, 24u}) {
        for (const std::wstring* list : {&ascii, &backwards}) {
            SCOPED_TRACE(::testing::Message() << pixels << " pixels, list from U+" << std::hex
                                              << unsigned((*list)[0]));
            const ReferenceFace face(kDejaVuSans, pixels);
            std::vector<Kerned> expected;
            // The outer loop runs over the first character and the inner one over the second,
            // which is the order the font's list must have. Pairs whose kerning rounds to 0 pixels
            // are left out, as they are in the font.
            for (wchar_t first : *list)
                for (wchar_t second : *list)
                    if (const long offset = face.Kerning(first, second); offset != 0)
                        expected.push_back({first, second, LONG(offset)});
            // Guards against an empty expectation, which a font given no kerning at all would
            // match.
            ASSERT_GE(expected.size(), 10u) << "the font kerns";

            CVexaBitmapFont kerned(&draw), plain(&draw);
            VXTRUETYPEMETRICS kernedMetrics{}, plainMetrics{};
            ASSERT_EQ(Make(kerned, Desc(pixels, list->c_str()), &kernedMetrics), VX_OK);
            ASSERT_EQ(Make(plain, Desc(pixels, list->c_str(), VXTRUETYPE_NOKERNING), &plainMetrics), VX_OK);
            std::vector<Kerned> given;
            for (const VexaKerningPair* pair = VexaAccess::GlyphTables(&kerned).pKerningList; pair;
                 pair = pair->pNext)
                given.push_back({pair->wFirst, pair->wSecond, pair->lOffset});
            EXPECT_EQ(given, expected);
            EXPECT_EQ(kernedMetrics.dwKerningPairs, DWORD(expected.size()));
            EXPECT_EQ(VexaAccess::GlyphTables(&plain).pKerningList, nullptr);
            EXPECT_EQ(plainMetrics.dwKerningPairs, 0u);

            // Both fonts hold the same glyphs, so all but the kerning cancels out of the
            // difference. The subtraction is unsigned and may wrap: 9 - 10 is 0xFFFFFFFF, which
            // the cast to LONG turns back into -1.
            for (const Kerned& pair : expected) {
                DWORD withKerning = 0, without = 0;
                ASSERT_EQ(kerned.GetSpacing(pair.first, pair.second, &withKerning), VX_OK);
                ASSERT_EQ(plain.GetSpacing(pair.first, pair.second, &without), VX_OK);
                EXPECT_EQ(LONG(withKerning - without), pair.offset) << pair;
            }
        }
    }
}

struct TextCase {
    const char* name;
    const std::wstring* text;
    DWORD pixels;
    DWORD orientation;
    bool format555;
};

// DrawText with a font of the text's own characters equals FreeType's
// glyphs placed by their advances and kerning, on an upright 5-6-5 display
// and on turned and 5-5-5 ones, where the font picture is painted through
// another memory layout.
TEST_F(TrueTypeFontTest, DrawnTextEqualsFreeTypesGlyphs)
{
    const TextCase cases[] = {
        {"Latin", &kLatin, 12, VXORIENTATION_0, false},    {"Latin", &kLatin, 16, VXORIENTATION_0, false},
        {"Latin", &kLatin, 24, VXORIENTATION_0, false},    {"Greek", &kGreek, 12, VXORIENTATION_0, false},
        {"Greek", &kGreek, 16, VXORIENTATION_90, true},    {"Greek", &kGreek, 24, VXORIENTATION_0, false},
        {"Cyrillic", &kCyrillic, 12, VXORIENTATION_0, false}, {"Cyrillic", &kCyrillic, 16, VXORIENTATION_0, false},
        {"Cyrillic", &kCyrillic, 24, VXORIENTATION_270, true},
    };
    constexpr LONG kWidth = 640, kHeight = 40, kX = 3, kY = 5;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << c.pixels << " pixels, orientation "
                                          << c.orientation << (c.format555 ? " 555" : " 565"));
        // A quarter turn gives the display its sides the other way round.
        const bool quarterTurn = c.orientation == VXORIENTATION_90 || c.orientation == VXORIENTATION_270;
        // Reopen takes the sides of the unturned display, so a quarter turn passes 40 by 640 to
        // get a back buffer of 640 by 40. Every case can then share one reference size, which the
        // width assertion below confirms. The font is made after this call because its picture is
        // laid out for the display's current orientation.
        Reopen(c.orientation, c.format555, quarterTurn ? kHeight : kWidth, quarterTurn ? kWidth : kHeight);
        const ReferenceFace face(kDejaVuSans, c.pixels);
        CVexaBitmapFont font(&draw);
        VXTRUETYPEMETRICS metrics{};
        ASSERT_EQ(Make(font, Desc(c.pixels, c.text->c_str()), &metrics), VX_OK);
        // The ascent is compared with FreeType's own before ReferenceText uses it to place the
        // glyphs, so an error in it is reported here and not only as shifted pixels.
        EXPECT_EQ(long(metrics.dwAscent), face.Ascent(*c.text));

        CVexaSurface& target = *display.GetBackBuffer();
        ASSERT_EQ(target.GetWidth(), DWORD(kWidth));
        ASSERT_EQ(target.FillRect(nullptr, kBackground, 0, nullptr), VX_OK);
        ASSERT_EQ(target.DrawText(kX, kY, c.text->c_str(), &font, 0, nullptr, 0, nullptr), VX_OK);
        const Picture expected = ReferenceText(face, *c.text, kX, kY, long(metrics.dwAscent), kWidth, kHeight,
                                               WORD(Native(kBackground)), WORD(Native(kTextColor)));
        // A blank reference would equal a blank drawing, so the reference must hold more than 5
        // text pixels per character: over 185 for the 37 characters of the Latin text.
        EXPECT_GT(std::count(expected.begin(), expected.end(), WORD(Native(kTextColor))), 5 * LONG(c.text->size()))
            << "the reference draws the text";
        const Picture drawn = Snapshot(target);
        ASSERT_EQ(drawn.size(), expected.size());
        size_t wrong = 0, first = 0;
        // The post-increment runs only on a mismatch, so wrong counts them all while first keeps
        // the index of the earliest. Index 3845 is reported as (5, 6), since 3845 = 6 * 640 + 5.
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != expected[i] && wrong++ == 0) first = i;
        EXPECT_EQ(wrong, 0u) << "first wrong pixel at (" << first % kWidth << ", " << first / kWidth << ")";
    }
}

// The same font comes from a file, from memory and from an archive entry.
TEST_F(TrueTypeFontTest, FileMemoryAndArchiveGiveTheSamePicture)
{
    const std::vector<BYTE> bytes = ReadFile(kDejaVuSans);
    ASSERT_FALSE(bytes.empty());
    const VXTRUETYPEDESC desc = Desc(16, kGreek.c_str());
    CVexaBitmapFont fromFile(&draw), fromMemory(&draw), fromArchive(&draw);
    ASSERT_EQ(Make(fromFile, desc), VX_OK);
    ASSERT_EQ(VexaCreateTrueTypeFontFromMemory(&fromMemory, bytes.data(), DWORD(bytes.size()), &desc, nullptr), VX_OK);

    CVexaVFS vfs;
    ASSERT_EQ(OpenTree(vfs, Folder("", {Folder("fonts", {File("sans.ttf", bytes)})})), VX_OK);
    ASSERT_EQ(VexaCreateTrueTypeFontFromVFS(&fromArchive, &vfs, L"/fonts/sans.ttf", &desc, nullptr), VX_OK);
    // The failed lookup reuses a font that is already made. The picture comparison at the end
    // therefore also shows that a missing entry leaves that font unchanged.
    EXPECT_EQ(VexaCreateTrueTypeFontFromVFS(&fromArchive, &vfs, L"/fonts/none.ttf", &desc, nullptr),
              VXERR_FILENOTINVFS);

    EXPECT_EQ(Snapshot(fromMemory), Snapshot(fromFile));
    EXPECT_EQ(Snapshot(fromArchive), Snapshot(fromFile));
}

// Files that hold no usable font give a result that says so, and leave the
// font as it was.
TEST_F(TrueTypeFontTest, BadFontFilesAreRefused)
{
    const Bytes font = ReadFile(kDejaVuSans);
    ASSERT_GT(font.size(), 4096u);
    const Bytes half(font.begin(), font.begin() + ptrdiff_t(font.size() / 2));
    const Bytes header(font.begin(), font.begin() + 200);
    Bytes scrambled = font;
    // The first 12 bytes, the file's header, stay intact, so the damage begins in the table
    // records behind it. No byte keeps its value: x * 7 + 13 differs from x by 6x + 13, which is
    // odd and so not 0 modulo 256.
    for (size_t i = 12; i < 400; ++i) scrambled[i] = BYTE(scrambled[i] * 7 + 13);
    struct Case {
        const char* name;
        Bytes bytes;
        HRESULT expected;
    } cases[] = {
        {"empty", {}, VXERR_INVALIDBITMAP},
        {"garbage", Noise(5000), VXERR_INVALIDBITMAP},
        {"only its header", header, VXERR_INVALIDBITMAP},
        {"truncated to half", half, VXERR_INVALIDBITMAP},
        {"scrambled table directory", scrambled, VXERR_INVALIDBITMAP},
    };
    // One good font goes through all the failing calls, so its picture is compared again after
    // each case.
    CVexaBitmapFont kept(&draw);
    const VXTRUETYPEDESC desc = Desc(16, nullptr);
    ASSERT_EQ(Make(kept, desc), VX_OK);
    const Picture before = Snapshot(kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFile file(c.bytes);
        EXPECT_EQ(VexaCreateTrueTypeFont(&kept, file.WidePath().c_str(), &desc, nullptr), c.expected);
        // The empty case goes through a file only: a count of 0 bytes passed from memory is a bad
        // argument and gives E_INVALIDARG instead.
        if (!c.bytes.empty()) {
            EXPECT_EQ(VexaCreateTrueTypeFontFromMemory(&kept, c.bytes.data(), DWORD(c.bytes.size()), &desc, nullptr),
                      c.expected);
        }
        EXPECT_EQ(Snapshot(kept), before);
    }
    // A file that is not there has a result of its own, apart from a file that was read but holds
    // no font.
    EXPECT_EQ(VexaCreateTrueTypeFont(&kept, L"/no/such/font.ttf", &desc, nullptr), VXERR_FILENOTFOUND);
    DWORD width = 0;
    EXPECT_EQ(kept.GetCharWidth(L'A', &width), VX_OK);
}

// Bad arguments are refused before anything is made: the font keeps what
// it had.
TEST_F(TrueTypeFontTest, BadArgumentsAreRefused)
{
    CVexaBitmapFont font(&draw);
    ASSERT_EQ(Make(font, Desc(16, L"AV")), VX_OK);
    const Picture before = Snapshot(font);
    const Bytes bytes = ReadFile(kDejaVuSans);
    // This needs a WCHAR of more than 16 bits. With 16 the cast would give 0 and end the list
    // after the 'A', leaving a valid list.
    const WCHAR beyondPlane[] = {L'A', WCHAR(0x10000), 0};
    VXTRUETYPEDESC textIsKey = Desc(16, L"A"), keyIsWhite = Desc(16, L"A"), faceBeyond = Desc(16, L"A");
    textIsKey.crText = 0x00070307;  // the key, black, once the low bits are gone
    // White once the low bits are gone: 0xF8 >> 3 is 31 and 0xFC >> 2 is 63, all bits set. White
    // marks the glyph boxes in a font picture, so a white key could not be told from the markers.
    keyIsWhite.crColorKey = 0x00F8FCF8;
    faceBeyond.dwFaceIndex = 1;
    const VXTRUETYPEDESC zeroSize = Desc(0, L"A"), tooLarge = Desc(VXTRUETYPE_MAXPIXELSIZE + 1, L"A"),
                         emptyList = Desc(16, L""), wide = Desc(16, beyondPlane),
                         nothingHeld = Desc(16, L"\u4E00\uE000\u0301"), good = Desc(16, L"A");
    VXBUFFERDESC buffer;
    CVexaBitmapFont locked(&draw);
    // The font needs a surface before it can be locked. The lock is held while the cases run and
    // released before the display closes.
    ASSERT_EQ(locked.CreateSurface(0, 4, 4), VX_OK);
    ASSERT_EQ(locked.GetBuffer(&buffer), VX_OK);
    // The calls are stored as functions and run one at a time in the loop below, so the font can
    // be checked straight after each refusal. They capture by reference, which holds because the
    // table and everything it uses live in this test.
    struct Case {
        const char* name;
        HRESULT expected;
        std::function<HRESULT()> call;
    } cases[] = {
        {"null font", E_INVALIDARG, [&] { return VexaCreateTrueTypeFont(nullptr, DejaVuPath(), &good, nullptr); }},
        {"null name", E_INVALIDARG, [&] { return VexaCreateTrueTypeFont(&font, nullptr, &good, nullptr); }},
        {"null description", E_INVALIDARG, [&] { return VexaCreateTrueTypeFont(&font, DejaVuPath(), nullptr, nullptr); }},
        {"null data", E_INVALIDARG, [&] { return VexaCreateTrueTypeFontFromMemory(&font, nullptr, 9, &good, nullptr); }},
        {"no bytes", E_INVALIDARG,
         [&] { return VexaCreateTrueTypeFontFromMemory(&font, bytes.data(), 0, &good, nullptr); }},
        {"null archive", E_INVALIDARG,
         [&] { return VexaCreateTrueTypeFontFromVFS(&font, nullptr, L"/a.ttf", &good, nullptr); }},
        {"pixel size 0", E_INVALIDARG, [&] { return Make(font, zeroSize); }},
        {"pixel size too large", E_INVALIDARG, [&] { return Make(font, tooLarge); }},
        {"empty list", E_INVALIDARG, [&] { return Make(font, emptyList); }},
        {"code above 0xFFFF", E_INVALIDARG, [&] { return Make(font, wide); }},
        {"text colour is the key", E_INVALIDARG, [&] { return Make(font, textIsKey); }},
        {"key is white", E_INVALIDARG, [&] { return Make(font, keyIsWhite); }},
        {"no character the font shows", E_INVALIDARG, [&] { return Make(font, nothingHeld); }},
        {"face beyond the file's", VXERR_INVALIDBITMAP, [&] { return Make(font, faceBeyond); }},
        {"locked font", VXERR_LOCKEDSURFACES, [&] { return Make(locked, good); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_EQ(Snapshot(font), before);
        DWORD width = 0;
        EXPECT_EQ(font.GetCharWidth(L'A', &width), VX_OK);
    }
    ASSERT_EQ(locked.ReleaseBuffer(), VX_OK);
    // This comes last because fonts can no longer be made once the display is closed.
    display.CloseDisplay();
    EXPECT_EQ(Make(font, good), VXERR_UNSUPPORTED) << "no open display";
}

// Characters without a glyph, without an advance or without ink are left
// out; the space stays, as wide as its advance.
TEST_F(TrueTypeFontTest, CharactersTheFontCannotHoldAreLeftOut)
{
    const ReferenceFace face(kDejaVuSans, 16);
    CVexaBitmapFont font(&draw);
    VXTRUETYPEMETRICS metrics{};
    // No glyph (a CJK ideograph, a private-use code), no advance (a
    // combining acute), no ink (a no-break space, a control code).
    ASSERT_EQ(Make(font, Desc(16, L"A\u4E00 \u0301\u00A0\uE000\u0001VA"), &metrics), VX_OK);
    // The list names 'A' twice, but it is counted once.
    EXPECT_EQ(metrics.dwCharacters, 3u) << "A, the space and V";
    for (wchar_t left : {L'\u4E00', L'\u0301', L'\u00A0', L'\uE000', L'\u0001'})
        EXPECT_EQ(BoxOf(font, left), (GlyphBox{0, 0, 0, 0})) << "U+" << std::hex << unsigned(left);
    // The start is taken from the font itself, as it depends on the glyphs laid out before the
    // space; only the width and the overhangs are checked.
    EXPECT_EQ(BoxOf(font, L' '), (GlyphBox{BoxOf(font, L' ').start, DWORD(face.Glyph(L' ').advance), 0, 0}));
    EXPECT_NE(BoxOf(font, L'V').width, 0u);
}

// Wherever the library runs out of memory, the result says so and nothing
// is left half made.
TEST_F(TrueTypeFontTest, RunningOutOfMemoryIsReported)
{
    const VXTRUETYPEDESC desc = Desc(16, L"AVTo LYa.");
    HRESULT hr = E_OUTOFMEMORY;
    int failures = 0;
    // Each round uses a new font and makes allocation n fail. The loop ends at the first n that
    // Make does not reach, where it succeeds, so every allocation before that has failed once. A
    // result other than success or out of memory stops the test.
    for (int n = 1; hr == E_OUTOFMEMORY; ++n) {
        SCOPED_TRACE(::testing::Message() << "allocation " << n);
        CVexaBitmapFont font(&draw);
        // Set before the failure is armed, so that this pair's own allocation is not the one that
        // fails. It must survive each round at the head of the list.
        ASSERT_EQ(font.SetKerning(L'x', L'y', 3), VX_OK) << "a pair of the program's own";
        testing::FailAllocation(n);
        hr = Make(font, desc);
        // Cleared before anything is checked, so that allocations made by the checks cannot fail
        // in place of the library's.
        testing::ClearAllocationFailure();
        DWORD width = 0;
        const VexaKerningPair* pairs = VexaAccess::GlyphTables(&font).pKerningList;
        ASSERT_NE(pairs, nullptr);
        EXPECT_EQ(pairs->wFirst, L'x');
        if (hr == E_OUTOFMEMORY) {
            ++failures;
            EXPECT_EQ(font.GetCharWidth(L'A', &width), VXERR_NOTINITIALIZED);
            EXPECT_EQ(font.GetWidth(), 0u);
            // The program's pair stands alone again, so kerning pairs added before the failure
            // have been taken back out.
            EXPECT_EQ(pairs->pNext, nullptr);
        } else {
            ASSERT_EQ(hr, VX_OK);
            EXPECT_EQ(font.GetCharWidth(L'A', &width), VX_OK);
            EXPECT_NE(width, 0u);
        }
    }
    EXPECT_GE(failures, 10) << "the list, the plans, each glyph's columns, the picture, the tables, the kerning";
}

// A glyph whose ink falls into pieces apart outside its advance keeps its
// largest piece: a marker row cannot tie the others to it. At 20 pixels per
// em the glyphs' squares lie on whole pixels.
TEST_F(TrueTypeFontTest, InkApartFromTheAdvanceKeepsItsLargestPiece)
{
    using Square = std::vector<std::pair<int, int>>;
    // The corners run clockwise with y pointing up, the direction TrueType uses for filled
    // outlines.
    const auto square = [](int left, int bottom, int right, int top) {
        return Square{{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    };
    // At 20 pixels per em, 50 font units make one pixel: the advance of 300 is 6 pixels, and the
    // square from -700 to -300 covers columns -14 to -6.
    const Bytes bytes = TinyTrueType::Build(
        {{0, 500, {}},
         // 6 x 10 pixels from the origin; 2 x 2 pixels at columns -10 to -8.
         {L'x', 300, {square(0, 0, 300, 500), square(-500, 0, -400, 100)}},
         // 2 x 2 pixels from the origin; 8 x 10 pixels at columns -14 to -6.
         {L'y', 300, {square(0, 0, 100, 100), square(-700, 0, -300, 500)}}},
        {});
    CVexaBitmapFont font(&draw);
    const VXTRUETYPEDESC desc = Desc(20, L"xy");
    ASSERT_EQ(VexaCreateTrueTypeFontFromMemory(&font, bytes.data(), DWORD(bytes.size()), &desc, nullptr), VX_OK);
    EXPECT_EQ(BoxOf(font, L'x'), (GlyphBox{BoxOf(font, L'x').start, 6, 0, 0}));
    // The kept piece lies wholly left of the origin, so the trail has to make up the advance: -14
    // + 8 + 12 = 6.
    EXPECT_EQ(BoxOf(font, L'y'), (GlyphBox{BoxOf(font, L'y').start, 8, -14, 12}));

    CVexaSurface& target = *display.GetBackBuffer();
    // The counts are the kept pieces alone, 6 * 10 and 8 * 10. The dropped 2 by 2 piece would add
    // 4 pixels to either.
    for (const auto& [text, ink] : {std::pair{L"x", 60}, std::pair{L"y", 80}}) {
        ASSERT_EQ(target.FillRect(nullptr, kBackground, 0, nullptr), VX_OK);
        ASSERT_EQ(target.DrawText(20, 2, text, &font, 0, nullptr, 0, nullptr), VX_OK);
        const Picture drawn = Snapshot(target);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), WORD(Native(kTextColor))), ink) << "text " << char(text[0]);
    }
}

// Codes that share their low byte keep glyphs of their own: one font holds
// ASCII with Greek and Cyrillic (U+0441 beside 'A', U+0420 beside the
// space), and draws each script as FreeType does.
TEST_F(TrueTypeFontTest, CodesSharingALowByteKeepTheirOwnGlyphs)
{
    constexpr LONG kWidth = 640, kHeight = 64;
    // U+0141, U+0441 and U+0541 end in 0x41 like 'A', and U+0420 and U+0120 end in 0x20 like the
    // space. A table indexed by the low byte alone would give them one shared entry.
    const std::wstring sharing = L"A\u0141\u0441\u0541 \u0420\u0120";
    std::wstring all;
    for (wchar_t c = 0x20; c <= 0x7E; ++c) all += c;
    // The Latin text needs no adding, as its characters are all ASCII. Characters that come up
    // again in the added strings do no harm, since a repeated one is held once.
    all += sharing + kGreek + kCyrillic;
    const ReferenceFace face(kDejaVuSans, 16);
    CVexaBitmapFont font(&draw);
    VXTRUETYPEMETRICS metrics{};
    ASSERT_EQ(Make(font, Desc(16, all.c_str()), &metrics), VX_OK);
    for (wchar_t c : sharing) {
        const ReferenceGlyph glyph = face.Glyph(c);
        const GlyphBox box = BoxOf(font, c);
        EXPECT_EQ(box.lead + LONG(box.width) + box.trail, glyph.advance) << "U+" << std::hex << unsigned(c);
        if (c != L' ') {
            EXPECT_EQ(box.lead, glyph.InkLeft()) << "U+" << std::hex << unsigned(c);
        }
    }

    // The first text ends with a second 'A', drawn after the codes that share its low byte, so a
    // mix-up in either direction changes the picture.
    const std::wstring texts[] = {sharing + L"A", kLatin, kGreek, kCyrillic};
    CVexaSurface& target = *display.GetBackBuffer();
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(::testing::Message() << "text of " << text.size() << " characters");
        ASSERT_EQ(target.FillRect(nullptr, kBackground, 0, nullptr), VX_OK);
        ASSERT_EQ(target.DrawText(4, 6, text.c_str(), &font, 0, nullptr, 0, nullptr), VX_OK);
        // The ascent is the one reported for the whole list, not for this text: all glyphs share
        // one picture height, so a text of low letters still starts as far down as the tallest
        // glyph requires.
        EXPECT_EQ(Snapshot(target), ReferenceText(face, text, 4, 6, long(metrics.dwAscent), kWidth, kHeight,
                                                  WORD(Native(kBackground)), WORD(Native(kTextColor))));
    }
}

}  // namespace
}  // namespace vexa::test
