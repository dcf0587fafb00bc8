// The picture decoder (JPEG, GIF and whatever else is neither PNG nor BMP)
// on hostile bytes, into a surface of either pixel format and any
// orientation chosen by the first input byte.
#include <cstdint>

#include "fuzz/fuzz_context.h"
#include "surface/image_decoders.h"

namespace {

constexpr uint64_t kMaxPixels = 1u << 18;

uint32_t BigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t LittleEndian16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }

// Whether the picture claims at most kMaxPixels: a GIF by its logical screen,
// a JPEG by every frame header before the first scan. Pictures may rightly be
// far larger than their bytes; the fuzzer keeps to small ones so that its
// memory and time per input stay bounded.
bool SmallEnough(const uint8_t* data, size_t size)
{
    if (size >= 10 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
        return uint64_t{LittleEndian16(data + 6)} * LittleEndian16(data + 8) <= kMaxPixels;
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return true;
    for (size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xFF) return true;  // the decoder refuses what follows
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return true;
        const size_t length = BigEndian16(data + at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 9 <= size &&
            uint64_t{BigEndian16(data + at + 5)} * BigEndian16(data + at + 7) > kMaxPixels)
            return false;
        at += 2 + length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFFFFu || !SmallEnough(data + 1, size - 1)) return 0;
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(data[0]);
    CVexaSurface surface(&context.draw);
    if (vexa::VexaLoadPicture(data + 1, DWORD(size - 1), 0, &surface) == VX_OK &&
        (surface.GetWidth() == 0 || surface.GetHeight() == 0))
        __builtin_trap();
    return 0;
}
