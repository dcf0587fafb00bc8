// BMP decoding of hostile bytes, in both forms, every header size, every bit
// depth and both RLE codings, into a surface of either pixel format and any
// orientation. The first input byte chooses the form (bit 3) and the context
// (bits 0-2).
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_context.h"
#include "surface/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFFFFu) return 0;
    // Run-length pictures may rightly be far larger than their bytes; the
    // fuzzer keeps to pictures of up to 256 K pixels so that its memory stays bounded.
    // The core header (12 bytes) has 16-bit sides and no run-length coding.
    const size_t header = 1 + ((data[0] & 8) ? 0 : 14);
    if (size >= header + 12) {
        uint32_t headerBytes, width, height;
        std::memcpy(&headerBytes, data + header, 4);
        std::memcpy(&width, data + header + 4, 4);
        std::memcpy(&height, data + header + 8, 4);
        if (headerBytes != 12 && uint64_t{width} * height > (1u << 18)) return 0;
    }
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(data[0]);
    const vexa::BmpForm form = (data[0] & 8) ? vexa::BmpForm::kResource : vexa::BmpForm::kFile;
    CVexaSurface surface(&context.draw);
    const HRESULT hr = vexa::VexaLoadBmp(data + 1, DWORD(size - 1), form, 0, &surface);
    if (hr == VX_OK) {
        // A decoded picture is a usable surface.
        if (surface.GetWidth() == 0 || surface.GetHeight() == 0) __builtin_trap();
        CVexaSurface& back = context.BackBuffer();
        const HRESULT drawn = back.BltFast(0, 0, &surface, nullptr, 0, nullptr);
        if (FAILED(drawn) && surface.GetWidth() <= back.GetWidth() && surface.GetHeight() <= back.GetHeight())
            __builtin_trap();
    }
    return 0;
}
