// GIF pictures through giflib, read from memory through a read callback.
// Only the first frame is decoded: it is placed at its offset on the
// logical screen, which is the picture's size, and what it leaves uncovered
// or marks with its transparent index stays transparent. Decoding stops
// after that frame.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "core/memory.h"
#include "platform/picture_image.h"

namespace vexa::platform {

namespace {

struct MemorySource {
    const BYTE* data;
    DWORD size;
    DWORD offset;
};

// Hands over what is left when less than asked remains; giflib treats the
// short count as the end of the data.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count)
{
    MemorySource* source = static_cast<MemorySource*>(gif->UserData);
    if (!out || count <= 0) return 0;
    const DWORD copied = std::min<DWORD>(DWORD(count), source->size - source->offset);
    std::memcpy(out, source->data + source->offset, copied);
    source->offset += copied;
    return int(copied);
}

constexpr int kNoTransparency = -1;
constexpr int kGraphicsControlBytes = 4;

// The transparent index of a graphics control extension, and the rest of
// any extension skipped.
bool ReadExtension(GifFileType* gif, int* transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // block[0] is the length of the block that follows it.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= kGraphicsControlBytes)
        *transparentIndex = (block[1] & 1) ? block[4] : kNoTransparency;
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    return true;
}

// Rows of an interlaced frame arrive in four passes.
struct Pass {
    DWORD first;
    DWORD step;
};
constexpr Pass kInterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr Pass kSequential[] = {{0, 1}};

struct FrameRows {
    const GifImageDesc& frame;
    const ColorMapObject& colors;
    int transparentIndex;
    GifPixelType* line;  // one row of the frame
};

// Row `row` of the frame, in line, where it lands on the logical screen;
// indexes past the colour table are black.
void StoreRow(const FrameRows& rows, DWORD row, PictureImage* image)
{
    const int64_t y = int64_t{rows.frame.Top} + row;
    if (y < 0 || y >= image->height) return;
    DWORD* out = image->pixels + size_t(y) * image->width;
    for (DWORD column = 0; column < DWORD(rows.frame.Width); ++column) {
        const int64_t x = int64_t{rows.frame.Left} + column;
        const int index = rows.line[column];
        if (x < 0 || x >= image->width || index == rows.transparentIndex) continue;
        DWORD color = 0;
        if (index < rows.colors.ColorCount) {
            const GifColorType& c = rows.colors.Colors[index];
            color = DWORD{c.Red} | DWORD{c.Green} << 8 | DWORD{c.Blue} << 16;
        }
        out[x] = kOpaque | color;
    }
}

HRESULT ReadRows(GifFileType* gif, const FrameRows& rows, PictureImage* image)
{
    const std::span<const Pass> passes = rows.frame.Interlace ? std::span<const Pass>(kInterlacedPasses)
                                                              : std::span<const Pass>(kSequential);
    for (const Pass& pass : passes)
        for (DWORD row = pass.first; row < DWORD(rows.frame.Height); row += pass.step) {
            if (DGifGetLine(gif, rows.line, rows.frame.Width) == GIF_ERROR) return VXERR_INVALIDBITMAP;
            StoreRow(rows, row, image);
        }
    return VX_OK;
}

HRESULT ReadFrame(GifFileType* gif, int transparentIndex, PictureImage* image)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) return VXERR_INVALIDBITMAP;
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colors || !colors->Colors || frame.Width < 0 || frame.Height < 0) return VXERR_INVALIDBITMAP;
    if (!FitsPictureLimits(DWORD(frame.Width), DWORD(frame.Height))) return VXERR_INVALIDBITMAP;
    if (frame.Width == 0 || frame.Height == 0) return VX_OK;

    GifPixelType* line = AllocateArray<GifPixelType>(size_t(frame.Width));
    if (!line) return E_OUTOFMEMORY;
    const HRESULT result = ReadRows(gif, FrameRows{frame, *colors, transparentIndex, line}, image);
    FreeBuffer(line);
    return result;
}

HRESULT ReadFirstFrame(GifFileType* gif, PictureImage* image)
{
    if (gif->SWidth <= 0 || gif->SHeight <= 0) return VXERR_INVALIDBITMAP;
    if (HRESULT hr = AllocatePicturePixels(DWORD(gif->SWidth), DWORD(gif->SHeight), image); FAILED(hr)) return hr;
    int transparentIndex = kNoTransparency;
    // Every record consumes data, so the loop ends with the data at the latest.
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return VXERR_INVALIDBITMAP;
        switch (record) {
        case EXTENSION_RECORD_TYPE:
            if (!ReadExtension(gif, &transparentIndex)) return VXERR_INVALIDBITMAP;
            break;
        case IMAGE_DESC_RECORD_TYPE: return ReadFrame(gif, transparentIndex, image);
        default: return VXERR_INVALIDBITMAP;  // the end, or no record, before any frame
        }
    }
}

}  // namespace

HRESULT DecodeGif(const BYTE* data, DWORD size, PictureImage* image)
{
    MemorySource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (!gif) return error == D_GIF_ERR_NOT_ENOUGH_MEM ? E_OUTOFMEMORY : VXERR_INVALIDBITMAP;
    const HRESULT result = ReadFirstFrame(gif, image);
    DGifCloseFile(gif, &error);
    return result;
}

}  // namespace vexa::platform
