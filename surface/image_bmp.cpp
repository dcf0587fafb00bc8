// BMP decoding: uncompressed 1, 4, 8 and 24 bits per pixel, and run-length
// encoded 4 and 8 bits. The bits are read in place from the caller's bytes;
// every header field is checked against the size before it is used.
#include <algorithm>

#include "core/access.h"
#include "surface/image_decoders.h"
#include "surface/image_target.h"

namespace vexa {
namespace {

constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kInfoHeaderBytes = 40;
constexpr DWORD kBitsOffsetField = 10;
constexpr DWORD kRle8 = 1;
constexpr DWORD kRle4 = 2;
constexpr DWORD kBitFields = 3;
constexpr DWORD kPaletteEntries = 256;

DWORD ReadWord(const BYTE* p) { return DWORD{p[0]} | DWORD{p[1]} << 8; }
DWORD ReadDword(const BYTE* p) { return ReadWord(p) | ReadWord(p + 2) << 16; }

struct BmpLayout {
    DWORD width;
    DWORD height;
    DWORD bitCount;
    DWORD compression;
    const BYTE* colorTable;
    DWORD colorCount;
    const BYTE* bits;
    DWORD bitsSize;  // bytes from bits to the end of the data
    uint64_t stride; // bytes of one uncompressed row
};

bool IsRunLength(const BmpLayout& layout) { return layout.compression == kRle8 || layout.compression == kRle4; }
bool IsIndexed(DWORD bitCount) { return bitCount == 1 || bitCount == 4 || bitCount == 8; }

// The headers and the colour table must lie inside the data, the bits must
// start inside it, and uncompressed bits must end inside it.
HRESULT ParseBmp(const BYTE* data, DWORD size, BmpForm form, BmpLayout* layout)
{
    const DWORD infoStart = form == BmpForm::kFile ? kFileHeaderBytes : 0;
    if (size < infoStart + kInfoHeaderBytes) return VXERR_INVALIDBITMAP;
    const BYTE* header = data + infoStart;
    const LONG width = static_cast<LONG>(ReadDword(header + 4));
    const LONG height = static_cast<LONG>(ReadDword(header + 8));
    // Top-down bitmaps (a negative height) are not read.
    if (width < 0 || height < 0) return VXERR_INVALIDBITMAP;
    layout->width = static_cast<DWORD>(width);
    layout->height = static_cast<DWORD>(height);
    layout->bitCount = ReadWord(header + 14);
    layout->compression = ReadDword(header + 16);
    const DWORD colorsUsed = ReadDword(header + 32);

    uint64_t colorCount = colorsUsed;
    if (layout->bitCount <= 8 && colorsUsed == 0) colorCount = uint64_t{1} << layout->bitCount;
    if (layout->bitCount > 8 && layout->compression == kBitFields) colorCount += 3;
    const uint64_t tableStart = infoStart + kInfoHeaderBytes;
    const uint64_t tableEnd = tableStart + 4 * colorCount;
    if (tableEnd > size) return VXERR_INVALIDBITMAP;
    layout->colorTable = data + tableStart;
    layout->colorCount = static_cast<DWORD>(colorCount);

    uint64_t bitsStart = tableEnd;
    if (form == BmpForm::kFile) {
        bitsStart = ReadDword(data + kBitsOffsetField);
        if (bitsStart == 0) return VXERR_INVALIDBITMAP;
    }
    if (bitsStart > size) return VXERR_INVALIDBITMAP;
    layout->bits = data + bitsStart;
    layout->bitsSize = static_cast<DWORD>(size - bitsStart);

    if (layout->bitCount == 16 || layout->bitCount == 32) return VXERR_INVALIDBITMAP;
    layout->stride = ((uint64_t{layout->bitCount} * layout->width + 31) >> 3) & ~uint64_t{3};
    if (ExceedsImageLimits(layout->width, layout->height, sizeof(WORD), layout->stride)) return VXERR_INVALIDBITMAP;
    const bool readsRows = !IsRunLength(*layout) && (IsIndexed(layout->bitCount) || layout->bitCount == 24);
    if (readsRows && layout->stride * layout->height > layout->bitsSize) return VXERR_INVALIDBITMAP;
    return VX_OK;
}

// The colour table in native pixels; indexes past its end give black.
template <class Format>
void BuildPalette(const BmpLayout& layout, WORD* palette)
{
    std::fill(palette, palette + kPaletteEntries, WORD{0});
    const DWORD count = std::min(layout.colorCount, kPaletteEntries);
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* entry = layout.colorTable + 4 * i;
        palette[i] = static_cast<WORD>(Format::Pack(entry[2], entry[1], entry[0]));
    }
}

// Colour index of pixel x of an indexed row: the most significant bits first.
DWORD IndexAt(const BYTE* row, DWORD x, DWORD bitCount)
{
    switch (bitCount) {
    case 1: return row[x / 8] >> (7 - x % 8) & 1;
    case 4: return (x % 2) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    default: return row[x];
    }
}

template <class Format>
void DecodeRows(const BmpLayout& layout, const WORD* palette, const ImageTarget<WORD>& target)
{
    for (DWORD y = 0; y < layout.height; ++y) {
        const BYTE* row = layout.bits + (layout.height - 1 - y) * layout.stride;
        for (DWORD x = 0; x < layout.width; ++x) {
            if (layout.bitCount == 24)
                target.At(x, y) = static_cast<WORD>(Format::Pack(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
            else
                target.At(x, y) = palette[IndexAt(row, x, layout.bitCount)];
        }
    }
}

// Bytes that an absolute run of n pixels occupies, padded to a word.
DWORD AbsoluteRunBytes(DWORD n, DWORD bitCount)
{
    if (bitCount == 8) return n + n % 2;
    if (bitCount == 4) return (n + 1) / 2 + ((n % 4 == 1 || n % 4 == 2) ? 1 : 0);
    return 0;
}

// Runs, deltas and line ends that leave the bitmap are clipped; data that
// ends before the end-of-bitmap code is refused. The cursor counts in 64
// bits: each pair moves it by at most 255, so it cannot wrap.
HRESULT DecodeRunLength(const BmpLayout& layout, const WORD* palette, const ImageTarget<WORD>& target)
{
    const BYTE* bits = layout.bits;
    const DWORD size = layout.bitsSize;
    const DWORD bitCount = layout.bitCount;
    uint64_t x = 0;
    uint64_t r = 0;
    DWORD at = 0;
    auto put = [&](uint64_t px, DWORD index) {
        if (px < layout.width && r < layout.height)
            target.At(static_cast<DWORD>(px), static_cast<DWORD>(layout.height - 1 - r)) = palette[index];
    };
    for (;;) {
        if (size - at < 2) return VXERR_INVALIDBITMAP;
        const DWORD first = bits[at];
        const DWORD second = bits[at + 1];
        at += 2;
        if (first > 0) {
            for (DWORD i = 0; i < first; ++i) {
                if (bitCount == 8) put(x + i, second);
                if (bitCount == 4) put(x + i, (i % 2) ? second & 0x0F : second >> 4);
            }
            x += first;
            continue;
        }
        switch (second) {
        case 0:
            ++r;
            x = 0;
            break;
        case 1: return VX_OK;
        case 2:
            if (size - at < 2) return VXERR_INVALIDBITMAP;
            x += bits[at];
            r += bits[at + 1];
            at += 2;
            break;
        default: {
            const DWORD runBytes = AbsoluteRunBytes(second, bitCount);
            if (size - at < runBytes) return VXERR_INVALIDBITMAP;
            const BYTE* run = bits + at;
            for (DWORD i = 0; i < second; ++i) {
                if (bitCount == 8) put(x + i, run[i]);
                if (bitCount == 4) put(x + i, (i % 2) ? run[i / 2] & 0x0F : run[i / 2] >> 4);
            }
            at += runBytes;
            x += second;
        }
        }
    }
}

}  // namespace

HRESULT VexaLoadBmp(const BYTE* data, DWORD size, BmpForm form, DWORD dwFlags, CVexaSurface* surface)
{
    if (!data || size == 0) return E_INVALIDARG;
    BmpLayout layout;
    if (HRESULT hr = ParseBmp(data, size, form, &layout); FAILED(hr)) return hr;

    if (HRESULT hr = surface->CreateSurface(dwFlags | VXSURFACE_CLEAR, layout.width, layout.height); FAILED(hr))
        return hr;
    VXBUFFERDESC desc;
    if (HRESULT hr = surface->GetBuffer(&desc); FAILED(hr)) return hr;

    HRESULT result = VX_OK;
    WithImageFormat(VexaAccess::Helper(surface)->display.dwDisplayFormat, [&](auto format) {
        using Format = decltype(format);
        WORD palette[kPaletteEntries];
        BuildPalette<Format>(layout, palette);
        const ImageTarget<WORD> target(desc);
        if (IsRunLength(layout))
            result = DecodeRunLength(layout, palette, target);
        else if (IsIndexed(layout.bitCount) || layout.bitCount == 24)
            DecodeRows<Format>(layout, palette, target);
    });

    const HRESULT released = surface->ReleaseBuffer();
    return FAILED(result) ? result : released;
}

}  // namespace vexa
