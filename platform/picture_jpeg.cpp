// JPEG pictures through libjpeg. libjpeg reports errors by calling back, and
// its warnings (data cut short, corrupt entropy data) would otherwise let a
// broken image through as grey: both jump back to the return point set in
// ReadJpeg. ReadJpeg therefore keeps everything that outlives the jump in
// the state record its caller owns, and holds no object with a destructor.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>

#include "core/memory.h"
#include "platform/picture_image.h"

namespace vexa::platform {

namespace {

// A progressive image may repeat scans without end; no encoder needs more.
constexpr int kMaxScans = 500;
// Memory libjpeg may take beyond the picture (coefficient buffers of
// progressive images); above it the image is refused.
constexpr long kMaxDecoderMemory = 512L << 20;
constexpr DWORD kRgbBytes = 3;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf returnPoint;
};

[[noreturn]] void JumpBack(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(common->err)->returnPoint, 1);
}

// Level -1 is a warning: the data is damaged. Trace messages are dropped.
void OnMessage(j_common_ptr common, int level)
{
    if (level < 0) JumpBack(common);
}

void Silent(j_common_ptr) {}

void LimitScans(j_common_ptr common)
{
    if (common->is_decompressor && reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMaxScans)
        JumpBack(common);
}

struct JpegState {
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    BYTE* row;
    bool created;
};

HRESULT ReadJpeg(JpegState* state, const BYTE* data, DWORD size, PictureImage* image)
{
    jpeg_decompress_struct* decoder = &state->decoder;
    decoder->err = jpeg_std_error(&state->errors.manager);
    state->errors.manager.error_exit = JumpBack;
    state->errors.manager.emit_message = OnMessage;
    state->errors.manager.output_message = Silent;
    if (setjmp(state->errors.returnPoint)) return VXERR_INVALIDBITMAP;

    jpeg_create_decompress(decoder);
    state->created = true;
    decoder->mem->max_memory_to_use = kMaxDecoderMemory;
    state->progress.progress_monitor = LimitScans;
    decoder->progress = &state->progress;
    jpeg_mem_src(decoder, data, size);
    if (jpeg_read_header(decoder, TRUE) != JPEG_HEADER_OK) return VXERR_INVALIDBITMAP;
    // Grey, YCbCr and RGB images arrive as RGB; CMYK is not read.
    const J_COLOR_SPACE space = decoder->jpeg_color_space;
    if (space != JCS_GRAYSCALE && space != JCS_YCbCr && space != JCS_RGB) return VXERR_INVALIDBITMAP;
    decoder->out_color_space = JCS_RGB;
    if (decoder->image_width == 0 || decoder->image_height == 0 ||
        !FitsPictureLimits(decoder->image_width, decoder->image_height))
        return VXERR_INVALIDBITMAP;

    jpeg_start_decompress(decoder);
    if (decoder->output_components != int(kRgbBytes) || decoder->output_width != decoder->image_width ||
        decoder->output_height != decoder->image_height)
        return VXERR_INVALIDBITMAP;
    if (HRESULT hr = AllocatePicturePixels(decoder->output_width, decoder->output_height, image); FAILED(hr))
        return hr;
    state->row = AllocateArray<BYTE>(size_t(image->width) * kRgbBytes);
    if (!state->row) return E_OUTOFMEMORY;

    while (decoder->output_scanline < decoder->output_height) {
        const DWORD y = decoder->output_scanline;
        JSAMPROW rows[1] = {state->row};
        if (jpeg_read_scanlines(decoder, rows, 1) != 1) return VXERR_INVALIDBITMAP;
        DWORD* out = image->pixels + size_t(y) * image->width;
        for (DWORD x = 0; x < image->width; ++x) {
            const BYTE* rgb = state->row + kRgbBytes * x;
            out[x] = kOpaque | DWORD{rgb[0]} | DWORD{rgb[1]} << 8 | DWORD{rgb[2]} << 16;
        }
    }
    jpeg_finish_decompress(decoder);
    return VX_OK;
}

}  // namespace

HRESULT DecodeJpeg(const BYTE* data, DWORD size, PictureImage* image)
{
    JpegState state{};
    const HRESULT result = ReadJpeg(&state, data, size, image);
    if (state.created) jpeg_destroy_decompress(&state.decoder);
    FreeBuffer(state.row);
    return result;
}

}  // namespace vexa::platform
