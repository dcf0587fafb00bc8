// Writes the seed corpora of the fuzz targets: a few small, valid inputs per
// target that reach each decoder path, each file prefixed as its target
// reads it. Usage: fuzz_seed_writer <corpus directory>.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/tiny_truetype.h"
#include "tools/vexapack/archive_writer.h"

namespace {

using Bytes = std::vector<BYTE>;
namespace fs = std::filesystem;

void Put(Bytes& bytes, DWORD value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(BYTE(value >> (8 * i)));
}

void Write(const fs::path& directory, const std::string& name, BYTE prefix, const Bytes& body)
{
    fs::create_directories(directory);
    std::FILE* file = std::fopen((directory / name).c_str(), "wb");
    if (!file) return;
    std::fputc(prefix, file);
    std::fwrite(body.data(), 1, body.size(), file);
    std::fclose(file);
}

// An information header of headerBytes bytes (the 12-byte core header with
// 16-bit sides and 3-byte colours, or the 40-byte header padded with zeros),
// a colour table of `colours` entries and the bits; with the file header in
// front unless it is a resource.
Bytes Bmp(bool resource, LONG width, LONG height, DWORD bitCount, DWORD compression, DWORD colours, const Bytes& bits,
          DWORD headerBytes = 40)
{
    Bytes info;
    const bool core = headerBytes == 12;
    if (core) {
        Put(info, 12, 4), Put(info, DWORD(width), 2), Put(info, DWORD(height), 2), Put(info, 1, 2);
        Put(info, bitCount, 2);
    } else {
        Put(info, headerBytes, 4), Put(info, DWORD(width), 4), Put(info, DWORD(height), 4), Put(info, 1, 2);
        Put(info, bitCount, 2), Put(info, compression, 4), Put(info, DWORD(bits.size()), 4);
        Put(info, 2835, 4), Put(info, 2835, 4), Put(info, colours, 4), Put(info, 0, 4);
        info.resize(headerBytes);
    }
    for (DWORD i = 0; i < colours; ++i) Put(info, i * 0x3F1F7Bu & 0xFFFFFF, core ? 3 : 4);
    info.insert(info.end(), bits.begin(), bits.end());
    if (resource) return info;
    Bytes file = {'B', 'M'};
    Put(file, DWORD(14 + info.size()), 4), Put(file, 0, 4), Put(file, DWORD(14 + info.size() - bits.size()), 4);
    file.insert(file.end(), info.begin(), info.end());
    return file;
}

// Rows of `stride` bytes with a pattern.
Bytes Rows(LONG height, DWORD stride)
{
    Bytes bits(size_t(height) * stride);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = BYTE(i * 37 + 11);
    return bits;
}

void WriteBmpSeeds(const fs::path& directory)
{
    for (bool resource : {false, true}) {
        const BYTE prefix = resource ? 8 : 0;
        const std::string form = resource ? "resource_" : "file_";
        Write(directory, form + "1bit", prefix, Bmp(resource, 13, 5, 1, 0, 2, Rows(5, 4)));
        Write(directory, form + "4bit", prefix | 1, Bmp(resource, 7, 4, 4, 0, 16, Rows(4, 4)));
        Write(directory, form + "8bit", prefix | 6, Bmp(resource, 5, 3, 8, 0, 16, Rows(3, 8)));
        Write(directory, form + "24bit", prefix | 2, Bmp(resource, 3, 3, 24, 0, 0, Rows(3, 12)));
        // Runs, absolute runs, a delta, line ends and the bitmap end.
        Write(directory, form + "rle8", prefix | 3,
              Bmp(resource, 8, 4, 8, 1, 16, {4, 7, 0, 3, 1, 2, 3, 0, 0, 0, 2, 1, 1, 2, 9, 0, 0, 8, 5, 0, 1}));
        Write(directory, form + "rle4", prefix | 5,
              Bmp(resource, 8, 4, 4, 2, 16, {5, 0x12, 0, 4, 0x34, 0x56, 0, 0, 0, 2, 2, 1, 3, 0xAB, 0, 0, 0, 1}));
        // The other header sizes: the core header (a short table in the
        // file form), and the longer ones.
        Write(directory, form + "core_8bit", prefix | 4, Bmp(resource, 5, 3, 8, 0, resource ? 256 : 16, Rows(3, 8), 12));
        Write(directory, form + "header64_4bit", prefix | 1, Bmp(resource, 7, 4, 4, 0, 16, Rows(4, 4), 64));
        Write(directory, form + "header124_rle8", prefix | 3,
              Bmp(resource, 8, 2, 8, 1, 16, {4, 7, 0, 3, 1, 2, 3, 0, 0, 0, 2, 1, 1, 2, 0, 1}, 124));
    }
}

Bytes Png(png_uint_32 format, png_uint_32 width, png_uint_32 height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = BYTE(i * 53 + (i % 7 == 0 ? 0 : 200));
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    png.resize(size);
    return png;
}

void WritePngSeeds(const fs::path& directory)
{
    // The first byte picks the loader: bits 3-4 of 0 plain, 1 alpha test, 2 RGBA 32-bit, 3 RGBA 16-bit.
    Write(directory, "rgb", 0, Png(PNG_FORMAT_RGB, 5, 4));
    Write(directory, "rgba_alphatest", 8 | 1, Png(PNG_FORMAT_RGBA, 6, 3));
    Write(directory, "gray_alpha", 8 | 6, Png(PNG_FORMAT_GA, 3, 3));
    Write(directory, "rgba32", 16 | 2, Png(PNG_FORMAT_RGBA, 4, 5));
    Write(directory, "rgba16", 24 | 5, Png(PNG_FORMAT_RGBA, 7, 2));
    Write(directory, "rgb_into_rgba", 16 | 4, Png(PNG_FORMAT_RGB, 3, 2));
    Write(directory, "linear16", 3, Png(PNG_FORMAT_LINEAR_RGB_ALPHA, 2, 2));
}

// The archive behind its length, then a script: open (op 0 with a path),
// reads, seeks and resets on both readers, a release under open files.
Bytes ArchiveInput(const Bytes& archive, const std::vector<std::string>& paths)
{
    Bytes input;
    Put(input, DWORD(archive.size()), 4);
    input.insert(input.end(), archive.begin(), archive.end());
    BYTE reader = 0;
    for (const std::string& path : paths) {
        input.push_back(reader | 0);
        input.insert(input.end(), path.begin(), path.end());
        input.push_back(0);
        input.push_back(reader | 1), Put(input, 100, 2);
        input.push_back(reader | 3), Put(input, 40, 2);
        input.push_back(reader | 1), Put(input, 4000, 2);
        input.push_back(reader | 2), Put(input, 7, 4);
        input.push_back(reader | 4);
        input.push_back(reader | 1), Put(input, 9, 2);
        reader ^= 0x80;
    }
    input.push_back(6);
    input.push_back(7);
    input.insert(input.end(), paths.front().begin(), paths.front().end());
    input.push_back(0);
    return input;
}

void WriteArchiveSeeds(const fs::path& directory)
{
    using vexapack::PackEntry;
    Bytes text;
    for (int line = 0; text.size() < 1200; ++line) {
        const std::string piece = "line " + std::to_string(line * line % 977) + " of the text\n";
        text.insert(text.end(), piece.begin(), piece.end());
    }
    Bytes noise(120);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = BYTE(i * 2654435761u >> 13);
    const PackEntry tree{"", true, {
        PackEntry{"data", true, {PackEntry{"text.txt", false, {}, text}, PackEntry{"empty", false, {}, {}}}, {}},
        PackEntry{"plain", true, {PackEntry{"noise.bin", false, {}, noise}}, {}},
        PackEntry{"top", false, {}, Bytes(text.begin(), text.begin() + 200)},
    }, {}};
    const std::vector<std::string> paths = {"/data/text.txt", "/plain/noise.bin", "/top", "data/empty"};
    fs::create_directories(directory);
    for (auto [name, packing] : {std::pair{"deflated", vexapack::Packing::DeflateWhenSmaller},
                                 std::pair{"stored", vexapack::Packing::Store}}) {
        const Bytes input = ArchiveInput(vexapack::WriteArchive(tree, packing), paths);
        // The target has no prefix byte: write the input whole.
        std::FILE* file = std::fopen((directory / name).c_str(), "wb");
        if (!file) continue;
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
}

// Characters as the font target reads them: one byte each, or 0xFF and a
// 16-bit code.
void PutText(Bytes& input, const std::wstring& text)
{
    for (wchar_t c : text) {
        if (c < 0xFF) {
            input.push_back(BYTE(c));
        } else {
            input.push_back(0xFF);
            Put(input, DWORD(c), 2);
        }
    }
    input.push_back(0);
}

// A font picture of two-bit pixels (0 key, 1 marker, 2 ink): a marker row
// over glyph columns, or glyphs between transparent columns.
Bytes FontInput(bool markerRow, const std::wstring& characters)
{
    const int glyphs = int(characters.size()), width = glyphs * 4, height = 6;
    Bytes input = {BYTE(width), BYTE(height)};
    Put(input, 0x00808080, 4);
    std::vector<BYTE> pixels(size_t(width) * height, 0);
    for (int g = 0; g < glyphs; ++g)
        for (int x = g * 4; x < g * 4 + 3; ++x) {
            if (markerRow) pixels[size_t(x)] = 1;
            for (int y = 1; y < height; ++y)
                if ((x + y + g) % 3 != 0) pixels[size_t(y) * width + x] = 2;
        }
    for (size_t i = 0; i < pixels.size(); i += 4) {
        BYTE packed = 0;
        for (size_t j = 0; j < 4 && i + j < pixels.size(); ++j) packed |= BYTE(pixels[i + j] << (2 * j));
        input.push_back(packed);
    }
    input.push_back(markerRow ? 1 : 3);  // flags: with the fx record, without the marker row
    Put(input, 1, 4);                     // spacing
    input.push_back(0);                   // a list of our own
    PutText(input, characters);
    // Kerning for the last two characters of the list.
    const DWORD first = DWORD(characters[characters.size() - 2]), second = DWORD(characters.back());
    for (const wchar_t* text : {L"abc", L"cab ba\x161\x4E62"}) {
        Put(input, first, 2), Put(input, second, 2), Put(input, DWORD(-1), 4);
        PutText(input, text);
        for (DWORD value : {0x00FF0000u, 128u, 30u, 0x00404040u, 200u}) Put(input, value, 4);
        Put(input, 3, 4), Put(input, 2, 4);
        input.push_back(2), Put(input, 0x0005, 2);
    }
    return input;
}

void WriteFontSeeds(const fs::path& directory)
{
    Write(directory, "marker_row", 0, FontInput(true, L"abc"));
    Write(directory, "transparent_columns", 5, FontInput(false, L" abc"));
    Write(directory, "codes_sharing_a_byte", 0, FontInput(true, L"a\x161" L"b\x4E61"));
}

// The small TrueType font at a few sizes and options: the default list or
// the target's own, with and without kerning, upright and turned.
void WriteTrueTypeSeeds(const fs::path& directory)
{
    const Bytes kerned = vexa::test::TinyTrueType::Sample(true), plain = vexa::test::TinyTrueType::Sample(false);
    struct Seed {
        const char* name;
        BYTE context, pixels, options;
        const Bytes& font;
    } seeds[] = {
        {"kerned_16", 0, 15, 0, kerned},
        {"kerned_7_default_list", 1, 6, 1, kerned},
        {"plain_24_555", 6, 23, 2, plain},
    };
    for (const Seed& seed : seeds) {
        Bytes body = {seed.pixels, seed.options};
        body.insert(body.end(), seed.font.begin(), seed.font.end());
        Write(directory, seed.name, seed.context, body);
    }
}

// A scene (context, surface sizes, colour key, gradient, picture seed), then
// the same operation three times with arguments that mostly fall on the
// surfaces; one input per operation of the drawing target.
void WriteDrawSeeds(const fs::path& directory)
{
    fs::create_directories(directory);
    for (BYTE operation = 0; operation < 13; ++operation) {
        Bytes input = {BYTE(operation % 8), 24, 20, 9, 7, 8, 6, BYTE(operation % 2 ? 0x85 : 0x05), 5};
        Put(input, 0x00FF00FF, 4);
        input.push_back(32);
        Put(input, 0x000000FF, 4), Put(input, 0x00FFFF00, 4), Put(input, 1000u + operation, 4);
        for (int call = 0; call < 3; ++call) {
            input.push_back(operation);
            // Small coordinates, rectangle choices and flag words alternate.
            for (int i = 0; i < 24; ++i) input.push_back(BYTE((i * 7 + call * 13 + operation) % 64 + (i % 5 == 0)));
        }
        std::FILE* file = std::fopen((directory / ("operation_" + std::to_string(operation))).c_str(), "wb");
        if (!file) continue;
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    WriteBmpSeeds(root / "image_bmp");
    WritePngSeeds(root / "image_png");
    WriteArchiveSeeds(root / "archive");
    WriteFontSeeds(root / "font");
    WriteDrawSeeds(root / "draw");
    WriteTrueTypeSeeds(root / "truetype");
    return 0;
}
