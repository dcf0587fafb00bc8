#include "tools/vexafont/bake.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/access.h"
#include "sprites/glyph_tables.h"
#include "sprites/truetype_font.h"
#include "vexadraw/classes.h"
#include "vexadraw/result_text.h"
#include "vfs/utf8.h"

namespace vexafont {

namespace {

int Fail(const std::string& file, HRESULT result)
{
    std::fprintf(stderr, "vexafont: %s: %s: %s\n", file.c_str(), VexaResultName(result), VexaResultText(result));
    return 1;
}

int FailToWrite(const std::string& file)
{
    std::fprintf(stderr, "vexafont: %s: cannot write: %s\n", file.c_str(), std::strerror(errno));
    return 1;
}

// The wide form of a file name, or a message that it has none.
bool Widen(const std::string& name, std::vector<wchar_t>* wide)
{
    wide->resize(name.size() + 1);
    if (vexa::DecodeUtf8(name.c_str(), wide->data(), wide->size())) return true;
    std::fprintf(stderr, "vexafont: %s: the name is not UTF-8\n", name.c_str());
    return false;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return bool(file);
}

}  // namespace

int Bake(const BakeRequest& request)
{
    const std::string pictureName = request.outputName + ".png";
    std::vector<wchar_t> fontPath, picturePath;
    if (!Widen(request.fontPath, &fontPath) || !Widen(pictureName, &picturePath)) return 1;

    // The picture is made in the 5-6-5 format of an offscreen display; a PNG
    // keeps its colours exactly, and loads back onto 5-5-5 displays too.
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    if (HRESULT hr = display.CreateOffscreenDisplay(0, 16, 16); FAILED(hr)) return Fail("offscreen display", hr);
    CVexaBitmapFont font(&draw);
    const VXTRUETYPEDESC desc{request.pixelSize, request.characters.empty() ? nullptr : request.characters.c_str(),
                              request.ink, request.key, request.kerning ? 0u : VXTRUETYPE_NOKERNING,
                              request.faceIndex};
    VXTRUETYPEMETRICS metrics{};
    std::vector<WCHAR> held(vexa::kMaxHeldCharacters);
    if (HRESULT hr = vexa::MakeTrueTypeFontFromFile(&font, fontPath.data(), &desc, &metrics, held.data()); FAILED(hr))
        return Fail(request.fontPath, hr);

    if (HRESULT hr = font.SaveSurface(picturePath.data(), VXSAVESURFACE_PNG); FAILED(hr)) return Fail(pictureName, hr);
    const std::string listName = request.outputName + ".chars";
    vexa::Utf8String list;
    if (HRESULT hr = list.Assign(held.data(), E_INVALIDARG); FAILED(hr)) return Fail(listName, hr);
    if (!WriteText(listName, std::string(list.Text()) + "\n")) return FailToWrite(listName);
    std::string pairs;
    for (const VexaKerningPair* pair = VexaAccess::GlyphTables(&font).pKerningList; pair; pair = pair->pNext) {
        char line[40];
        std::snprintf(line, sizeof(line), "U+%04X U+%04X %d\n", unsigned(pair->wFirst), unsigned(pair->wSecond),
                      int(pair->lOffset));
        pairs += line;
    }
    const std::string kerningName = request.outputName + ".kern";
    if (!WriteText(kerningName, pairs)) return FailToWrite(kerningName);

    std::printf("%s: %u characters, %u kerning pairs, %u x %u pixels, ascent %u, line height %u\n",
                pictureName.c_str(), unsigned(metrics.dwCharacters), unsigned(metrics.dwKerningPairs),
                unsigned(font.GetWidth()), unsigned(font.GetHeight()), unsigned(metrics.dwAscent),
                unsigned(metrics.dwLineHeight));
    return 0;
}

}  // namespace vexafont
