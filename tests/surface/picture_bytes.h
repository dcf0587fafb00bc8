// JPEG and GIF images for the tests, written into memory by libjpeg and
// giflib, and an independent libjpeg decode of a JPEG to 8-bit RGB.
#pragma once

#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "vexadraw/types.h"

namespace vexa::test {

using Bytes = std::vector<BYTE>;
using Rgb = std::array<BYTE, 3>;

// components 3 writes YCbCr from the colours, 1 a grey image of their red.
inline Bytes EncodeJpeg(DWORD width, DWORD height, int components, int quality,
                        const std::function<Rgb(DWORD x, DWORD y)>& color, bool progressive = false)
{
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // The default error handler ends the program, so no return values are checked below.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // With memory null, libjpeg allocates the buffer itself; memory and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&encoder, &memory, &size);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = components;
    encoder.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // Reads in_color_space, so the input fields must be set before it; quality and progression
    // must follow, as it would reset them.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    if (progressive) jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<BYTE> row(size_t(width) * components);
    // jpeg_write_scanlines advances next_scanline, which is both the loop's counter and the y
    // given to color.
    while (encoder.next_scanline < height) {
        for (DWORD x = 0; x < width; ++x) {
            const Rgb c = color(x, encoder.next_scanline);
            for (int k = 0; k < components; ++k) row[size_t(x) * components + k] = c[k];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // The buffer belongs to the caller, so it outlives the encoder and is released with free after
    // the copy.
    Bytes bytes(memory, memory + size);
    std::free(memory);
    return bytes;
}

// The image as libjpeg's default decoder settings give it in RGB, top row
// first.
inline std::vector<Rgb> DecodeJpegRgb(const Bytes& bytes, DWORD* width, DWORD* height)
{
    jpeg_decompress_struct decoder;
    jpeg_error_mgr errors;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, bytes.data(), bytes.size());
    jpeg_read_header(&decoder, TRUE);
    // jpeg_read_header picks a default output space and jpeg_start_decompress fixes it, so the
    // choice must be made between them.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    *width = decoder.output_width;
    *height = decoder.output_height;
    std::vector<Rgb> pixels(size_t(*width) * *height);
    while (decoder.output_scanline < decoder.output_height) {
        // Rgb is three adjacent bytes, so libjpeg writes straight into the vector: with width 7,
        // row 2 starts at pixel 14, byte 42.
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(pixels[size_t(decoder.output_scanline) * *width].data())};
        jpeg_read_scanlines(&decoder, rows, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return pixels;
}

// The indexes stay in picture order even for an interlaced frame, as EncodeGif does the
// reordering. With localColors empty the global table must exist.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int transparentIndex = -1;      // written as a graphics control extension when >= 0
    std::vector<Rgb> localColors;   // empty: the global table
    std::vector<BYTE> indexes;      // width * height, top row first
};

struct GifImage {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Rgb> globalColors;  // a power of two entries, or empty
    std::vector<GifFrame> frames;
};

namespace gif_detail {

// giflib hands back in UserData the pointer given to EGifOpen. Returning less than length would
// count as a write error.
inline int Append(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// GifMakeMapObject copies the entries, and returns null when their number is not a power of two,
// so that rule holds for local tables too.
inline ColorMapObject* MakeColors(const std::vector<Rgb>& colors)
{
    if (colors.empty()) return nullptr;
    std::vector<GifColorType> entries;
    for (const Rgb& c : colors) entries.push_back(GifColorType{c[0], c[1], c[2]});
    return GifMakeMapObject(int(colors.size()), entries.data());
}

}  // namespace gif_detail

inline Bytes EncodeGif(const GifImage& image)
{
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, gif_detail::Append, &error);
    // Selects version 89a, needed for graphics control extensions; the header is written with the
    // screen descriptor, so this must come first.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = gif_detail::MakeColors(image.globalColors);
    EGifPutScreenDesc(gif, image.screenWidth, image.screenHeight, 8, 0, global);
    for (const GifFrame& frame : image.frames) {
        // The extension applies to the image that follows it, so it goes before the image
        // descriptor.
        if (frame.transparentIndex >= 0) {
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, frame.transparentIndex};
            GifByteType extension[4];
            const size_t length = EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
        }
        ColorMapObject* local = gif_detail::MakeColors(frame.localColors);
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local);
        // Interlaced frames take their rows in the four passes.
        std::vector<int> order;
        // A frame of height 10 is sent as rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        if (frame.interlaced) {
            for (auto [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int row = first; row < frame.height; row += step) order.push_back(row);
        } else {
            for (int row = 0; row < frame.height; ++row) order.push_back(row);
        }
        for (int row : order) {
            // EGifPutLine takes a writable line and may change it, so it gets a copy.
            std::vector<GifPixelType> line(frame.indexes.begin() + size_t(row) * frame.width,
                                           frame.indexes.begin() + size_t(row + 1) * frame.width);
            EGifPutLine(gif, line.data(), frame.width);
        }
        GifFreeMapObject(local);
    }
    // Closing appends the trailer to bytes, so it must come before the return.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return bytes;
}

}  // namespace vexa::test
