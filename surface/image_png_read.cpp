// PNG decoding through libpng into 16-bit and RGBA surfaces. Every row
// arrives as red, green, blue, alpha bytes in one row block; libpng reports
// errors by jumping back to its error return point, so the function that
// sets that point, and every function the jump crosses, holds only plain
// values and releases everything itself.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "core/access.h"
#include "core/memory.h"
#include "surface/image_decoders.h"
#include "surface/image_target.h"
#include "surface/png_messages.h"

namespace vexa {
namespace {

constexpr DWORD kRowPixelBytes = 4;

struct MemorySource {
    const BYTE* data;
    DWORD size;
    DWORD offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    MemorySource* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (!out || count > source->size - source->offset) png_error(png, "Read Error");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += static_cast<DWORD>(count);
}

// Rows into a 16-bit surface: the colour, or with VXSURFACE_LOADALPHA the
// alpha as a grey level.
struct SurfaceSink {
    static constexpr DWORD kPixelBytes = sizeof(WORD);

    HRESULT Create(DWORD width, DWORD height)
    {
        if (HRESULT hr = surface->CreateSurface(flags | VXSURFACE_CLEAR, width, height); FAILED(hr)) return hr;
        return surface->GetBuffer(&desc);
    }
    void StoreRow(DWORD y, const BYTE* row) const
    {
        const ImageTarget<WORD> target(desc);
        const bool alpha = (flags & VXSURFACE_LOADALPHA) != 0;
        WithFormatOr565(VexaAccess::Helper(surface)->display.dwDisplayFormat, [&](auto format) {
            using Format = decltype(format);
            for (DWORD x = 0; x < desc.dwWidth; ++x) {
                const BYTE* p = row + kRowPixelBytes * x;
                target.At(x, y) = static_cast<WORD>(alpha ? Format::Pack(p[3], p[3], p[3]) : Format::Pack(p[0], p[1], p[2]));
            }
        });
    }
    HRESULT Release() const { return surface->ReleaseBuffer(); }

    CVexaSurface* surface;
    DWORD flags;
    VXBUFFERDESC desc;
};

// Rows into an RGBA surface: 4-4-4-4, or the native colour in the high half
// of a 32-bit pixel with the alpha in its low byte.
struct RgbaSink {
    static constexpr DWORD kPixelBytes = sizeof(DWORD);

    HRESULT Create(DWORD width, DWORD height)
    {
        if (HRESULT hr = surface->CreateSurface(flags | VXSURFACE_CLEAR, width, height); FAILED(hr)) return hr;
        return surface->GetBuffer(&desc);
    }
    void StoreRow(DWORD y, const BYTE* row) const
    {
        if (desc.dwPixelFormat == VXPIXELFORMAT_4444) {
            const ImageTarget<WORD> target(desc);
            for (DWORD x = 0; x < desc.dwWidth; ++x) {
                const BYTE* p = row + kRowPixelBytes * x;
                target.At(x, y) = static_cast<WORD>((p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 | p[3] >> 4);
            }
            return;
        }
        const ImageTarget<DWORD> target(desc);
        WithFormatOr565(VexaAccess::Helper(surface)->display.dwDisplayFormat, [&](auto format) {
            using Format = decltype(format);
            for (DWORD x = 0; x < desc.dwWidth; ++x) {
                const BYTE* p = row + kRowPixelBytes * x;
                target.At(x, y) = Format::Pack(p[0], p[1], p[2]) << 16 | p[3];
            }
        });
    }
    HRESULT Release() const { return surface->ReleaseBuffer(); }

    CVexaRGBASurface* surface;
    DWORD flags;
    VXBUFFERDESC desc;
};

// Asks libpng for 8-bit red, green, blue, alpha rows whatever the image holds.
void RequestRgbaRows(png_structp png, png_infop info, int bitDepth, int colorType)
{
    png_set_strip_16(png);
    png_set_packing(png);
    const bool grey = colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (colorType == PNG_COLOR_TYPE_PALETTE || (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) ||
        png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (grey) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

template <class Sink>
HRESULT ReadPng(const BYTE* data, DWORD size, Sink* sink)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngQuietError, PngQuietWarning);
    if (!png) return E_OUTOFMEMORY;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    if (!info || !endInfo) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return E_OUTOFMEMORY;
    }
    MemorySource source{data, size, 0};
    png_set_read_fn(png, &source, ReadFromMemory);

    // Read again after a jump, so kept out of registers.
    BYTE* volatile row = nullptr;
    volatile bool locked = false;
    if (setjmp(png_jmpbuf(png))) {
        if (locked) sink->Release();
        png_destroy_read_struct(&png, &info, &endInfo);
        FreeBuffer(row);
        return VXERR_INVALIDBITMAP;
    }

    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    HRESULT result = VX_OK;
    if (width == 0 || height == 0 || interlace != PNG_INTERLACE_NONE ||
        ExceedsImageLimits(width, height, Sink::kPixelBytes, uint64_t{width} * kRowPixelBytes)) {
        result = VXERR_INVALIDBITMAP;
    } else {
        RequestRgbaRows(png, info, bitDepth, colorType);
        // The row block is sized for what was asked; libpng must agree.
        if (png_get_rowbytes(png, info) != size_t{width} * kRowPixelBytes) result = VXERR_INVALIDBITMAP;
    }
    if (SUCCEEDED(result)) result = sink->Create(width, height);
    if (SUCCEEDED(result)) {
        locked = true;
        row = AllocateArray<BYTE>(size_t{width} * kRowPixelBytes);
        if (row) {
            for (DWORD y = 0; y < height; ++y) {
                png_read_row(png, row, nullptr);
                sink->StoreRow(y, row);
            }
        }
        const HRESULT released = sink->Release();
        locked = false;
        result = row ? released : E_OUTOFMEMORY;
    }
    png_destroy_read_struct(&png, &info, &endInfo);
    FreeBuffer(row);
    return result;
}

}  // namespace

HRESULT VexaLoadPng(const BYTE* data, DWORD size, DWORD dwFlags, CVexaSurface* surface)
{
    if (!data || size == 0) return E_INVALIDARG;
    SurfaceSink sink{surface, dwFlags, {}};
    return ReadPng(data, size, &sink);
}

HRESULT VexaLoadPngRgba(const BYTE* data, DWORD size, DWORD dwFlags, CVexaRGBASurface* surface)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return VXERR_INVALIDBITMAP;
    RgbaSink sink{surface, dwFlags, {}};
    return ReadPng(data, size, &sink);
}

}  // namespace vexa
