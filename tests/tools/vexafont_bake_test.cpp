// What vexafont bakes is the font the host function makes: the picture
// loaded from its PNG, its character list and its kerning pairs give the
// same font, drawing the same text.
#include <VexaPlatform.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sprites/glyph_tables.h"
#include "sprites/truetype_reference.h"
#include "support/drawing.h"
#include "tools/vexafont/bake.h"
#include "vfs/utf8.h"

namespace vexa::test {
namespace {

// A file that cannot be opened gives an empty string, not an error, so the caller has to check.
// Binary mode keeps the bytes as written.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Copies the font's linked kerning list in list order, with pNext cleared so that no copy points
// into the font's own nodes. The test compares pairs by index, so the order counts.
std::vector<VexaKerningPair> PairsOf(CVexaBitmapFont& font)
{
    std::vector<VexaKerningPair> pairs;
    for (const VexaKerningPair* pair = VexaAccess::GlyphTables(&font).pKerningList; pair; pair = pair->pNext)
        pairs.push_back({pair->wFirst, pair->wSecond, pair->lOffset, nullptr});
    return pairs;
}

class VexafontBakeTest : public DrawingTest {
protected:
    void SetUp() override { Reopen(VXORIENTATION_0, false, 480, 32); }
};

TEST_F(VexafontBakeTest, BakedFilesMakeTheHostFunctionsFont)
{
    const std::wstring characters = L"AVATAR Typewriter Καλημέρα Съешь ещё";
    const std::wstring text = L"AV Ta Καλη Съе";
    const std::string name = ::testing::TempDir() + "vexafont_bake";
    vexafont::BakeRequest request;
    request.fontPath = kDejaVuSans;
    request.pixelSize = 16;
    request.characters = characters;
    request.outputName = name;
    ASSERT_EQ(vexafont::Bake(request), 0);

    // The asset side: the picture, then the list and the pairs as written.
    CVexaBitmapFont baked(&draw);
    const std::string picture = name + ".png";
    ASSERT_EQ(baked.CreateSurface(0, std::wstring(picture.begin(), picture.end()).c_str()), VX_OK);
    std::string list = ReadText(name + ".chars");
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list.back(), '\n');
    // The closing newline ends the file and is not a glyph; left in, it would be passed to
    // CreateFont as one more character.
    list.pop_back();
    // UTF-8 spends at least one byte on each wide character, so the byte count plus one for the
    // terminator is always enough: "Καλη" is 8 bytes but 4 characters.
    std::vector<wchar_t> wideList(list.size() + 1);
    ASSERT_TRUE(DecodeUtf8(list.c_str(), wideList.data(), wideList.size()));
    ASSERT_EQ(baked.CreateFont(wideList.data(), request.key, 0, nullptr), VX_OK);
    std::istringstream kerning(ReadText(name + ".kern"));
    // Each line holds two hexadecimal code points and a signed decimal offset: "U+41 U+56 -1"
    // would give 0x41, 0x56 and -1.
    for (std::string line; std::getline(kerning, line);) {
        unsigned first = 0, second = 0;
        int offset = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "U+%X U+%X %d", &first, &second, &offset), 3) << line;
        ASSERT_EQ(baked.SetKerning(WCHAR(first), WCHAR(second), offset), VX_OK);
    }
    // All three files have been read by now. A failed ASSERT above returns early and leaves them
    // in the temporary folder.
    for (const char* suffix : {".png", ".chars", ".kern"}) std::remove((name + suffix).c_str());

    CVexaBitmapFont direct(&draw);
    // Size, characters, ink and key must match the bake request, or the two fonts would differ for
    // reasons other than baking.
    const VXTRUETYPEDESC desc{16, characters.c_str(), request.ink, request.key, 0, 0};
    ASSERT_EQ(VexaCreateTrueTypeFont(&direct, std::wstring(request.fontPath.begin(), request.fontPath.end()).c_str(),
                                     &desc, nullptr),
              VX_OK);
    EXPECT_EQ(Snapshot(baked), Snapshot(direct));
    const std::vector<VexaKerningPair> bakedPairs = PairsOf(baked), directPairs = PairsOf(direct);
    // Stops the test on a mismatch, because the loop below indexes both vectors by the direct
    // count.
    ASSERT_EQ(bakedPairs.size(), directPairs.size());
    // With no pairs at all the loop would compare nothing and still pass.
    EXPECT_FALSE(directPairs.empty());
    for (size_t i = 0; i < directPairs.size(); ++i) {
        EXPECT_EQ(bakedPairs[i].wFirst, directPairs[i].wFirst) << "pair " << i;
        EXPECT_EQ(bakedPairs[i].wSecond, directPairs[i].wSecond) << "pair " << i;
        EXPECT_EQ(bakedPairs[i].lOffset, directPairs[i].lOffset) << "pair " << i;
    }

    CVexaSurface& target = *display.GetBackBuffer();
    Picture drawn[2];
    CVexaBitmapFont* fonts[] = {&baked, &direct};
    for (int i = 0; i < 2; ++i) {
        // Clears the first font's text, so each snapshot shows one font only.
        ASSERT_EQ(target.FillRect(nullptr, 0x00203040, 0, nullptr), VX_OK);
        ASSERT_EQ(target.DrawText(2, 4, text.c_str(), fonts[i], 0, nullptr, 0, nullptr), VX_OK);
        drawn[i] = Snapshot(target);
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

}  // namespace
}  // namespace vexa::test
