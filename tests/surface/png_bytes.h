// PNG images for the tests, written by libpng into memory from samples
// given one value per channel, and the 8-bit red, green, blue, alpha that
// each pixel stands for.
#pragma once

#include <png.h>

#include <array>
#include <csetjmp>
#include <vector>

#include "vexadraw/types.h"

namespace vexa::test {

using Bytes = std::vector<BYTE>;
using Rgba = std::array<BYTE, 4>;

struct PngImage {
    DWORD width = 0;
    DWORD height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<Rgba> palette;  // palette images; alpha from a tRNS chunk when below 255
    std::vector<DWORD> samples; // width * channels per row, top row first

    int Channels() const
    {
        switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        default: return 4;
        }
    }

    // What pixel i is in 8 bits: sub-byte grey scaled to 0..255, 16-bit
    // samples by their high byte, palette entries looked up.
    Rgba Expected(size_t i) const
    {
        const DWORD* s = samples.data() + i * Channels();
        auto eight = [&](DWORD v) {
            if (bitDepth == 16) return BYTE(v >> 8);
            return BYTE(v * 255 / ((1u << bitDepth) - 1));
        };
        switch (colorType) {
        case PNG_COLOR_TYPE_PALETTE: return palette[s[0]];
        case PNG_COLOR_TYPE_GRAY: return {eight(s[0]), eight(s[0]), eight(s[0]), 255};
        case PNG_COLOR_TYPE_GRAY_ALPHA: return {eight(s[0]), eight(s[0]), eight(s[0]), eight(s[1])};
        case PNG_COLOR_TYPE_RGB: return {eight(s[0]), eight(s[1]), eight(s[2]), 255};
        default: return {eight(s[0]), eight(s[1]), eight(s[2]), eight(s[3])};
        }
    }
};

namespace png_detail {

inline void Append(png_structp png, png_bytep data, png_size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Only plain values here: libpng jumps back into this frame on an error.
inline bool Write(const PngImage* image, const BYTE* rowBytes, size_t stride, const png_color* palette,
                  const png_byte* alphas, int paletteSize, int alphaCount, Bytes* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, nullptr);
    png_set_IHDR(png, info, image->width, image->height, image->bitDepth, image->colorType,
                 image->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (paletteSize) png_set_PLTE(png, info, palette, paletteSize);
    if (alphaCount) png_set_tRNS(png, info, alphas, alphaCount, nullptr);
    png_write_info(png, info);
    if (image->bitDepth < 8) png_set_packing(png);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (DWORD y = 0; y < image->height; ++y) png_write_row(png, rowBytes + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace png_detail

// The PNG file of `image`: samples below 8 bits one to a byte (libpng packs
// them), 16-bit samples big-endian.
inline Bytes EncodePng(const PngImage& image)
{
    const size_t bytesPerSample = image.bitDepth == 16 ? 2 : 1;
    const size_t stride = size_t{image.width} * image.Channels() * bytesPerSample;
    Bytes rows;
    for (DWORD v : image.samples) {
        if (bytesPerSample == 2) rows.push_back(BYTE(v >> 8));
        rows.push_back(BYTE(v));
    }
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (const Rgba& entry : image.palette) {
        palette.push_back(png_color{entry[0], entry[1], entry[2]});
        alphas.push_back(entry[3]);
    }
    while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
    Bytes out;
    if (!png_detail::Write(&image, rows.data(), stride, palette.data(), alphas.data(), int(palette.size()),
                           int(alphas.size()), &out))
        out.clear();
    return out;
}

}  // namespace vexa::test
