// vexafont: bakes a TrueType or OpenType font at a pixel size into a VexaDraw
// font picture, its character list and its kerning pairs.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vexafont/bake.h"
#include "vexadraw/truetype.h"
#include "vexadraw/version.h"
#include "vfs/utf8.h"

namespace {

constexpr int kUsageStatus = 2;

constexpr const char kSynopsis[] =
    "usage: vexafont [OPTIONS] FONT PIXELS NAME\n"
    "       vexafont --help | --version\n";

constexpr const char kDetails[] =
    "\n"
    "Renders FONT (TrueType or OpenType) at PIXELS pixels per em and writes\n"
    "NAME.png (the font picture CVexaBitmapFont::CreateFont reads, with a marker\n"
    "row), NAME.chars (its character list in UTF-8, on one line) and NAME.kern\n"
    "(its kerning pairs, one \"U+FIRST U+SECOND OFFSET\" a line).\n"
    "\n"
    "  -c, --chars TEXT       hold the characters of TEXT (UTF-8)\n"
    "  -f, --chars-file FILE  hold the characters of FILE (UTF-8; line ends ignored)\n"
    "  -r, --range FIRST-LAST hold the codes FIRST to LAST, in hexadecimal (20-7E)\n"
    "                         without -c, -f or -r: space to '~'\n"
    "  --ink RRGGBB           colour of the glyphs (default FFFFFF)\n"
    "  --key RRGGBB           colour of empty pixels, the font's colour key (default FF00FF)\n"
    "  --no-kerning           leave the font's kerning out\n"
    "  --face N               face N of a font collection (default 0)\n"
    "  --                     end of options: later arguments are names\n"
    "  -h, --help             show this help\n"
    "  --version              show the version\n";

int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "vexafont: %s\n%s", problem.c_str(), kSynopsis);
    return kUsageStatus;
}

// A whole unsigned number in the given base, at most `largest`.
bool ParseNumber(std::string_view text, int base, unsigned long largest, unsigned long* value)
{
    if (text.empty() || text.size() > 16) return false;
    const std::string digits(text);
    char* end = nullptr;
    errno = 0;
    *value = std::strtoul(digits.c_str(), &end, base);
    return errno == 0 && *end == 0 && digits[0] != '-' && digits[0] != '+' && *value <= largest;
}

bool ParseColor(std::string_view text, COLORREF* color)
{
    unsigned long rgb = 0;
    if (text.size() != 6 || !ParseNumber(text, 16, 0xFFFFFF, &rgb)) return false;
    *color = COLORREF((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
    return true;
}

bool AppendUtf8(const std::string& text, std::wstring* characters)
{
    std::vector<wchar_t> wide(text.size() + 1);
    if (!vexa::DecodeUtf8(text.c_str(), wide.data(), wide.size())) return false;
    for (const wchar_t* c = wide.data(); *c; ++c)
        if (*c != L'\n' && *c != L'\r') characters->push_back(*c);
    return true;
}

bool AppendRange(std::string_view text, std::wstring* characters)
{
    const size_t dash = text.find('-');
    unsigned long first = 0, last = 0;
    if (dash == std::string_view::npos || !ParseNumber(text.substr(0, dash), 16, 0xFFFF, &first) ||
        !ParseNumber(text.substr(dash + 1), 16, 0xFFFF, &last) || first == 0 || first > last)
        return false;
    for (unsigned long code = first; code <= last; ++code)
        if (code < 0xD800 || code > 0xDFFF) characters->push_back(wchar_t(code));
    return true;
}

int Run(int argc, char** argv)
{
    vexafont::BakeRequest request;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            operands.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            std::fputs(kSynopsis, stdout);
            std::fputs(kDetails, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("vexafont (VexaDraw) %s\n", VEXADRAW_VERSION);
            return 0;
        }
        if (argument == "--no-kerning") {
            request.kerning = false;
            continue;
        }
        const bool takesValue = argument == "-c" || argument == "--chars" || argument == "-f" ||
                                argument == "--chars-file" || argument == "-r" || argument == "--range" ||
                                argument == "--ink" || argument == "--key" || argument == "--face";
        if (!takesValue) return UsageError("unknown option: " + std::string(argument));
        if (i + 1 == argc) return UsageError(std::string(argument) + " needs a value");
        const std::string value = argv[++i];
        if (argument == "-c" || argument == "--chars") {
            if (!AppendUtf8(value, &request.characters)) return UsageError("the characters are not UTF-8: " + value);
        } else if (argument == "-f" || argument == "--chars-file") {
            std::ifstream file(value, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (!file && !file.eof()) {
                std::fprintf(stderr, "vexafont: %s: cannot read: %s\n", value.c_str(), std::strerror(errno));
                return 1;
            }
            if (!AppendUtf8(text, &request.characters)) {
                std::fprintf(stderr, "vexafont: %s: the characters are not UTF-8\n", value.c_str());
                return 1;
            }
        } else if (argument == "-r" || argument == "--range") {
            if (!AppendRange(value, &request.characters)) return UsageError("not a range of codes such as 20-7E: " + value);
        } else if (argument == "--ink" || argument == "--key") {
            if (!ParseColor(value, argument == "--ink" ? &request.ink : &request.key))
                return UsageError("not a colour such as FF00FF: " + value);
        } else {
            unsigned long face = 0;
            if (!ParseNumber(value, 10, 0x7FFFFFFF, &face)) return UsageError("not a face number: " + value);
            request.faceIndex = DWORD(face);
        }
    }
    if (operands.size() != 3) return UsageError("wrong number of names: FONT PIXELS NAME");
    unsigned long pixels = 0;
    if (!ParseNumber(operands[1], 10, VXTRUETYPE_MAXPIXELSIZE, &pixels) || pixels == 0)
        return UsageError("PIXELS must be 1 to " + std::to_string(VXTRUETYPE_MAXPIXELSIZE) + ": " + operands[1]);
    request.fontPath = operands[0];
    request.pixelSize = DWORD(pixels);
    request.outputName = operands[2];
    return vexafont::Bake(request);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vexafont: %s\n", error.what());
        return 1;
    }
}
