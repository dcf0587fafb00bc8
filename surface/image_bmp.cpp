// BMP decoding: uncompressed 1, 4, 8 and 24 bits per pixel, and run-length
// encoded 4 and 8 bits, with information headers of every size. The bits are
// read in place from the caller's bytes; every header field is checked
// against the size before it is used, and pictures the decoder cannot read
// are refused rather than left blank.
#include <algorithm>

#include "core/access.h"
#include "surface/image_decoders.h"
#include "surface/image_target.h"

namespace vexa {
namespace {

constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kBitsOffsetField = 10;
constexpr DWORD kCoreHeaderBytes = 12;
constexpr DWORD kShortHeaderBytes = 16;
constexpr DWORD kInfoHeaderBytes = 40;
constexpr DWORD kRle8 = 1;
constexpr DWORD kRle4 = 2;
constexpr DWORD kBitFields = 3;
constexpr DWORD kEmbeddedJpeg = 4;
constexpr DWORD kEmbeddedPng = 5;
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
    DWORD entryBytes; // bytes of one colour table entry: blue, green, red and maybe a pad
    const BYTE* bits;
    DWORD bitsSize;  // bytes from bits to the end of the data
    uint64_t stride; // bytes of one uncompressed row
};

bool IsRunLength(const BmpLayout& layout) { return layout.compression == kRle8 || layout.compression == kRle4; }
bool IsIndexed(DWORD bitCount) { return bitCount == 1 || bitCount == 4 || bitCount == 8; }

// The sizes the information header comes in: the core header with 16-bit
// sides and 3-byte colours, the short two-version header, the common one,
// the ones that add colour masks (52, 56), the full two-version header (64)
// and the two that add colour spaces (108, 124). Every one but the core
// header starts with the common header's fields, as far as it reaches.
bool IsKnownHeaderSize(DWORD bytes)
{
    for (DWORD known : {kCoreHeaderBytes, kShortHeaderBytes, kInfoHeaderBytes, 52u, 56u, 64u, 108u, 124u})
        if (bytes == known) return true;
    return false;
}

// The fields of the information header that the decoder reads; headers too
// short to hold the compression and the colours used leave them 0.
struct InfoHeader {
    LONG width;
    LONG height;
    DWORD bitCount;
    DWORD compression;
    DWORD colorsUsed;
};

InfoHeader ReadInfoHeader(const BYTE* header, DWORD headerBytes)
{
    if (headerBytes == kCoreHeaderBytes)
        return {LONG(ReadWord(header + 4)), LONG(ReadWord(header + 6)), ReadWord(header + 10), 0, 0};
    const bool common = headerBytes >= kInfoHeaderBytes;
    return {static_cast<LONG>(ReadDword(header + 4)), static_cast<LONG>(ReadDword(header + 8)),
            ReadWord(header + 14), common ? ReadDword(header + 16) : 0, common ? ReadDword(header + 32) : 0};
}

// Bit counts and compressions the decoder reads. Bit fields are a way of
// storing 16 and 32 bits only; runs exist for 4 and 8 bits only (the bit
// count, not the compression value, tells which), so runs on 1 or 24 bits
// would decode to nothing; compressions 4 and 5 embed another format.
bool IsReadable(DWORD bitCount, DWORD compression)
{
    if (!IsIndexed(bitCount) && bitCount != 24) return false;
    if (compression == kBitFields && bitCount <= 8) return false;
    if ((compression == kRle8 || compression == kRle4) && bitCount != 4 && bitCount != 8) return false;
    return compression != kEmbeddedJpeg && compression != kEmbeddedPng;
}

// Entries of the colour table as the header gives them: the colours used,
// or the full table of an indexed picture when that is 0; with the common
// header, the three colour masks of bit fields follow it (the longer
// headers hold them).
uint64_t HeaderColorCount(const InfoHeader& fields, DWORD headerBytes)
{
    uint64_t count = fields.colorsUsed;
    if (fields.bitCount <= 8 && fields.colorsUsed == 0) count = uint64_t{1} << fields.bitCount;
    if (fields.bitCount > 8 && fields.compression == kBitFields && headerBytes == kInfoHeaderBytes) count += 3;
    return count;
}

// The headers and the colour table must lie inside the data, the bits must
// start inside it, and uncompressed bits must end inside it. The colour
// table starts right after the information header, whatever its size.
HRESULT ParseBmp(const BYTE* data, DWORD size, BmpForm form, BmpLayout* layout)
{
    const DWORD infoStart = form == BmpForm::kFile ? kFileHeaderBytes : 0;
    if (size < infoStart + 4) return VXERR_INVALIDBITMAP;
    const BYTE* header = data + infoStart;
    const DWORD headerBytes = ReadDword(header);
    if (!IsKnownHeaderSize(headerBytes) || headerBytes > size - infoStart) return VXERR_INVALIDBITMAP;
    const InfoHeader fields = ReadInfoHeader(header, headerBytes);
    // Top-down bitmaps (a negative height) are not read.
    if (fields.width < 0 || fields.height < 0) return VXERR_INVALIDBITMAP;
    if (!IsReadable(fields.bitCount, fields.compression)) return VXERR_INVALIDBITMAP;
    layout->width = static_cast<DWORD>(fields.width);
    layout->height = static_cast<DWORD>(fields.height);
    layout->bitCount = fields.bitCount;
    layout->compression = fields.compression;
    layout->entryBytes = headerBytes == kCoreHeaderBytes ? 3 : 4;

    uint64_t bitsOffset = 0;
    if (form == BmpForm::kFile) {
        bitsOffset = ReadDword(data + kBitsOffsetField);
        if (bitsOffset == 0) return VXERR_INVALIDBITMAP;
    }
    const uint64_t tableStart = uint64_t{infoStart} + headerBytes;
    uint64_t colorCount = HeaderColorCount(fields, headerBytes);
    // Headers without a colours-used field give a short table only through
    // the bits offset of the file form.
    if (headerBytes < kInfoHeaderBytes && bitsOffset > tableStart)
        colorCount = std::min(colorCount, (bitsOffset - tableStart) / layout->entryBytes);
    const uint64_t tableEnd = tableStart + layout->entryBytes * colorCount;
    if (tableEnd > size) return VXERR_INVALIDBITMAP;
    layout->colorTable = data + tableStart;
    layout->colorCount = static_cast<DWORD>(colorCount);

    const uint64_t bitsStart = form == BmpForm::kFile ? bitsOffset : tableEnd;
    if (bitsStart > size) return VXERR_INVALIDBITMAP;
    layout->bits = data + bitsStart;
    layout->bitsSize = static_cast<DWORD>(size - bitsStart);

    layout->stride = ((uint64_t{layout->bitCount} * layout->width + 31) >> 3) & ~uint64_t{3};
    if (ExceedsImageLimits(layout->width, layout->height, sizeof(WORD), layout->stride)) return VXERR_INVALIDBITMAP;
    if (!IsRunLength(*layout) && layout->stride * layout->height > layout->bitsSize) return VXERR_INVALIDBITMAP;
    return VX_OK;
}

// The colour table in native pixels; indexes past its end give black.
template <class Format>
void BuildPalette(const BmpLayout& layout, WORD* palette)
{
    std::fill(palette, palette + kPaletteEntries, WORD{0});
    const DWORD count = std::min(layout.colorCount, kPaletteEntries);
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* entry = layout.colorTable + layout.entryBytes * i;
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
    WithFormatOr565(VexaAccess::Helper(surface)->display.dwDisplayFormat, [&](auto format) {
        using Format = decltype(format);
        WORD palette[kPaletteEntries];
        BuildPalette<Format>(layout, palette);
        const ImageTarget<WORD> target(desc);
        if (IsRunLength(layout))
            result = DecodeRunLength(layout, palette, target);
        else
            DecodeRows<Format>(layout, palette, target);
    });

    const HRESULT released = surface->ReleaseBuffer();
    return FAILED(result) ? result : released;
}

}  // namespace vexa
