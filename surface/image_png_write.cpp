// The PNG writer: 8-bit RGB rows from the top row of the surface down,
// through libpng. libpng reports errors by jumping back to its error return
// point, so the function that sets it holds only plain values.
#include <png.h>

#include <csetjmp>

#include "core/memory.h"
#include "surface/image_decoders.h"
#include "surface/image_writers.h"
#include "surface/png_messages.h"

namespace vexa {
namespace {

constexpr DWORD kRowPixelBytes = 4;

void WriteToFile(png_structp png, png_bytep data, png_size_t length)
{
    std::FILE* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (length > 0 && std::fwrite(data, length, 1, file) != 1) png_error(png, "Write Error");
}

void FlushFile(png_structp png)
{
    if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0) png_error(png, "Write Error");
}

// Red, green, blue and an unused byte per pixel, which libpng drops.
void FillRow(const VexaSurfaceInfo& info, DWORD formatWord, DWORD y, BYTE* row)
{
    WithFormatOr565(formatWord, [&](auto format) {
        using Format = decltype(format);
        for (DWORD x = 0; x < info.dwWidth; ++x) {
            const DWORD p = SurfacePixel(info, x, y);
            BYTE* out = row + kRowPixelBytes * x;
            out[0] = static_cast<BYTE>(Format::Red8(p));
            out[1] = static_cast<BYTE>(Format::Green8(p));
            out[2] = static_cast<BYTE>(Format::Blue8(p));
            out[3] = 0;
        }
    });
}

HRESULT WritePng(std::FILE* file, const VexaSurfaceInfo& info, DWORD formatWord)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngQuietError, PngQuietWarning);
    if (!png) return E_OUTOFMEMORY;
    png_infop pngInfo = png_create_info_struct(png);
    if (!pngInfo) {
        png_destroy_write_struct(&png, nullptr);
        return E_OUTOFMEMORY;
    }
    // Read again after a jump, so kept out of registers.
    BYTE* volatile row = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &pngInfo);
        FreeBuffer(row);
        return VXERR_FILEWRITE;
    }
    png_set_write_fn(png, file, WriteToFile, FlushFile);
    png_set_IHDR(png, pngInfo, info.dwWidth, info.dwHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, pngInfo);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    row = AllocateArray<BYTE>(size_t{info.dwWidth} * kRowPixelBytes);
    HRESULT result = E_OUTOFMEMORY;
    if (row) {
        for (DWORD y = 0; y < info.dwHeight; ++y) {
            FillRow(info, formatWord, y, row);
            png_write_row(png, row);
        }
        png_write_end(png, nullptr);
        result = VX_OK;
    }
    png_destroy_write_struct(&png, &pngInfo);
    FreeBuffer(row);
    return result;
}

}  // namespace

HRESULT VexaSavePng(const VexaSurfaceInfo& info, DWORD formatWord, const wchar_t* fileName)
{
    if (info.dwWidth == 0 || info.dwHeight == 0) return VXERR_NOTINITIALIZED;
    std::FILE* file = OpenImageFile(fileName);
    if (!file) return VXERR_FILEWRITE;
    HRESULT result = WritePng(file, info, formatWord);
    if (std::fclose(file) != 0 && SUCCEEDED(result)) result = VXERR_FILEWRITE;
    return result;
}

}  // namespace vexa
