// PNG decoding of hostile bytes: the 16-bit surface loader with and without
// its alpha test, and the RGBA loader in both layouts. The first input byte
// chooses the loader (bits 3-4) and the context (bits 0-2).
#include <cstdint>

#include "fuzz/fuzz_context.h"
#include "surface/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFFFFu) return 0;
    // A surface is made at the size the header gives before the rows are
    // read; the fuzzer keeps to pictures of up to 256 K pixels so that its
    // memory stays bounded.
    if (size >= 1 + 24) {
        const auto bigEndian = [&](size_t at) {
            return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
        };
        if (uint64_t{bigEndian(1 + 16)} * bigEndian(1 + 20) > (1u << 18)) return 0;
    }
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(data[0]);
    const BYTE* image = data + 1;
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
