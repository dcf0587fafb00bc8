// PNG decoding of hostile bytes: the 16-bit surface loader with and without
// its alpha test, and the RGBA loader in both layouts. The first input byte
// chooses the loader (bits 3-4) and the context (bits 0-2).
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "fuzz/fuzz_context.h"
#include "surface/image_decoders.h"

namespace {

uint32_t BigEndian(const uint8_t* at) { return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3]; }

// Mutations almost never keep a chunk's CRC right, and the decoder stops at
// the first wrong one; the CRCs are written afresh so that the fuzzer reaches
// what lies behind them. Bit 5 of the first byte keeps the input as it is.
std::vector<uint8_t> WithChunkCrcs(const uint8_t* image, size_t size)
{
    std::vector<uint8_t> bytes(image, image + size);
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = BigEndian(&bytes[at]);
        if (length > size - at - 12) break;
        const uint32_t crc = uint32_t(crc32(0, &bytes[at + 4], uInt(length + 4)));
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFFFFu) return 0;
    // A surface is made at the size the header gives before the rows are
    // read; the fuzzer keeps to pictures of up to 256 K pixels so that its
    // memory stays bounded.
    if (size >= 1 + 24) {
        if (uint64_t{BigEndian(data + 1 + 16)} * BigEndian(data + 1 + 20) > (1u << 18)) return 0;
    }
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(data[0]);
    const std::vector<uint8_t> fixed = WithChunkCrcs(data + 1, size - 1);
    const BYTE* image = (data[0] & 32) ? data + 1 : fixed.data();
    const DWORD imageSize = DWORD(size - 1);
    switch (data[0] >> 3 & 3) {
    case 0:
    case 1: {
        CVexaSurface surface(&context.draw);
        const DWORD flags = (data[0] & 8) ? VXSURFACE_LOADALPHA : 0;
        if (vexa::VexaLoadPng(image, imageSize, flags, &surface) == VX_OK &&
            (surface.GetWidth() == 0 || surface.GetHeight() == 0))
            __builtin_trap();
        break;
    }
    default: {
        CVexaRGBASurface surface(&context.draw);
        const DWORD flags = (data[0] & 8) ? VXSURFACE_RGBA16 : VXSURFACE_RGBA32;
        if (vexa::VexaLoadPngRgba(image, imageSize, flags, &surface) == VX_OK &&
            (surface.GetWidth() == 0 || surface.GetHeight() == 0))
            __builtin_trap();
        break;
    }
    }
    return 0;
}
