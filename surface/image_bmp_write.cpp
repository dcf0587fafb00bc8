// The 24-bit BMP writer: the two headers, then the rows from the bottom row
// of the surface up, each pixel blue, green, red, each row padded with zeros
// to a multiple of 4 bytes.
#include "core/memory.h"
#include "surface/image_decoders.h"
#include "surface/image_writers.h"

namespace vexa {
namespace {

// The 14-byte file header and the 40-byte information header, written as one block with the pixel
// rows right after it.
constexpr DWORD kHeadersBytes = 54;

// Stores the low 16 bits, low byte first on any machine: 0x1234 becomes 34 12. Higher bits are
// dropped, which PutDword relies on.
void PutWord(BYTE* at, DWORD value)
{
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

void PutDword(BYTE* at, DWORD value)
{
    PutWord(at, value);
    PutWord(at + 2, value >> 16);
}

void FillHeaders(BYTE* headers, DWORD width, DWORD height, DWORD rowSize)
{
    // Fields not set below stay zero, among them the compression field, where zero means
    // uncompressed pixels.
    for (DWORD i = 0; i < kHeadersBytes; ++i) headers[i] = 0;
    headers[0] = 'B';
    headers[1] = 'M';
    // Surface sizes keep this below 2^32.
    PutDword(headers + 2, rowSize * height + kHeadersBytes);
    PutDword(headers + 10, kHeadersBytes);
    PutDword(headers + 14, 40);
    PutDword(headers + 18, width);
    // A positive height tells readers that the bottom row comes first, so the row loop in
    // VexaSaveBmp must run upwards.
    PutDword(headers + 22, height);
    PutWord(headers + 26, 1);
    PutWord(headers + 28, 24);
}

}  // namespace

HRESULT VexaSaveBmp(const VexaSurfaceInfo& info, DWORD formatWord, const wchar_t* fileName)
{
    const DWORD width = info.dwWidth;
    const DWORD height = info.dwHeight;
    if (width == 0 || height == 0) return VXERR_NOTINITIALIZED;
    // Rounds 3 * width up to a multiple of 4: width 5 gives 151 >> 3 = 18, cut to 16, for 15 pixel
    // bytes and one of padding.
    const DWORD rowSize = ((24 * width + 31) >> 3) & ~3u;

    std::FILE* file = OpenImageFile(fileName);
    if (!file) return VXERR_FILEWRITE;
    BYTE headers[kHeadersBytes];
    FillHeaders(headers, width, height, rowSize);
    if (std::fwrite(headers, 1, kHeadersBytes, file) != kHeadersBytes) {
        std::fclose(file);
        return VXERR_FILEWRITE;
    }
    BYTE* row = AllocateArray<BYTE>(rowSize);
    if (!row) {
        std::fclose(file);
        return E_OUTOFMEMORY;
    }
    // The pixel loop writes only the first 3 * width bytes, so clearing the padding once serves
    // all rows.
    for (DWORD i = 3 * width; i < rowSize; ++i) row[i] = 0;

    HRESULT result = VX_OK;
    WithFormatOr565(formatWord, [&](auto format) {
        using Format = decltype(format);
        for (DWORD y = height; y-- > 0 && SUCCEEDED(result);) {
            for (DWORD x = 0; x < width; ++x) {
                const DWORD p = SurfacePixel(info, x, y);
                row[3 * x] = static_cast<BYTE>(Format::Blue8(p));
                row[3 * x + 1] = static_cast<BYTE>(Format::Green8(p));
                row[3 * x + 2] = static_cast<BYTE>(Format::Red8(p));
            }
            if (std::fwrite(row, 1, rowSize, file) != rowSize) result = VXERR_FILEWRITE;
        }
    });
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write; an
    // earlier error is kept.
    if (std::fclose(file) != 0 && SUCCEEDED(result)) result = VXERR_FILEWRITE;
    FreeBuffer(row);
    return result;
}

}  // namespace vexa
