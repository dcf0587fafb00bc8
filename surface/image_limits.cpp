#include "surface/image_decoders.h"

namespace vexa {

bool ExceedsImageLimits(DWORD width, DWORD height, DWORD pixelBytes, uint64_t rowBytes)
{
    constexpr uint64_t kLimit = 0xFFFFFFFFu;
    const uint64_t evenWidth = (uint64_t{width} + 1) & ~uint64_t{1};
    const uint64_t evenHeight = (uint64_t{height} + 1) & ~uint64_t{1};
    // Divisions, so that no product can wrap before its test.
    if (evenHeight != 0 && evenWidth > kLimit / pixelBytes / evenHeight) return true;
    return rowBytes > kLimit || rowBytes * height > kLimit;
}

}  // namespace vexa
