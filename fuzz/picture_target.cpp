// The picture decoder (JPEG, GIF and whatever else is neither PNG nor BMP)
// on hostile bytes, into a surface of either pixel format and any
// orientation chosen by the first input byte. Built with
// VEXADRAW_FUZZ_PICTURE=ON once the decoder is part of the library.
#include <cstdint>

#include "fuzz/fuzz_context.h"
#include "surface/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFFFFu) return 0;
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(data[0]);
    CVexaSurface surface(&context.draw);
    if (vexa::VexaLoadPicture(data + 1, DWORD(size - 1), 0, &surface) == VX_OK &&
        (surface.GetWidth() == 0 || surface.GetHeight() == 0))
        __builtin_trap();
    return 0;
}
