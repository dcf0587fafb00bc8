#include "sprites/truetype_glyphs.h"

#include "core/memory.h"
#include "vexadraw/results.h"

namespace vexa {

namespace {

// Advances and bitmaps are kept within what a surface side can hold, so
// that no sum of them overflows.
constexpr long kLargestExtent = 0xFFFF;

const BYTE* RowOf(const FT_Bitmap& bitmap, unsigned row)
{
    // A negative pitch stores the bottom row first.
    const ptrdiff_t pitch = bitmap.pitch;
    const ptrdiff_t index = pitch >= 0 ? ptrdiff_t(row) : ptrdiff_t(bitmap.rows - 1 - row);
    return bitmap.buffer + index * (pitch >= 0 ? pitch : -pitch);
}

// A run of columns, each with ink or under the marker.
struct Piece {
    LONG left = 0, right = 0;
    DWORD ink = 0;  // ink pixels in the run
};

}  // namespace

HRESULT RenderGlyph(FT_Face face, FT_UInt glyph)
{
    const FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
    return error == 0 ? VX_OK : TrueTypeResult(error);
}

bool IsInk(const FT_Bitmap& bitmap, unsigned column, unsigned row)
{
    const BYTE* line = RowOf(bitmap, row);
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: return (line[column >> 3] >> (7 - (column & 7)) & 1) != 0;
    case FT_PIXEL_MODE_GRAY2: return (line[column >> 2] >> (6 - 2 * (column & 3)) & 3) >= 2;
    case FT_PIXEL_MODE_GRAY4: return (line[column >> 1] >> (4 - 4 * (column & 1)) & 15) >= 8;
    case FT_PIXEL_MODE_GRAY: return line[column] >= 128;
    case FT_PIXEL_MODE_BGRA: return line[4 * column + 3] >= 128;
    default: return false;
    }
}

HRESULT PlanGlyph(FT_Face face, WCHAR character, bool markerIsContent, GlyphPlan* plan)
{
    const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(character));
    if (glyph == 0) return kGlyphLeftOut;
    if (HRESULT hr = RenderGlyph(face, glyph); FAILED(hr)) return hr;
    const FT_GlyphSlot slot = face->glyph;
    const long advance = RoundedPixels(slot->advance.x);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (advance < 1 || advance > kLargestExtent || bitmap.width > kLargestExtent || bitmap.rows > kLargestExtent ||
        slot->bitmap_left < -kLargestExtent || slot->bitmap_left > kLargestExtent ||
        slot->bitmap_top < -kLargestExtent || slot->bitmap_top > kLargestExtent)
        return kGlyphLeftOut;

    DWORD* columnInk = AllocateArray<DWORD>(bitmap.width + 1);
    if (!columnInk) return E_OUTOFMEMORY;
    for (unsigned column = 0; column < bitmap.width; ++column) {
        columnInk[column] = 0;
        for (unsigned row = 0; row < bitmap.rows; ++row) columnInk[column] += IsInk(bitmap, column, row);
    }

    // The font picture's scan opens a box at the first column with content
    // and closes it at the first column with neither content nor marker, so
    // each separate piece of ink outside the advance would make a box of its
    // own. One piece is kept.
    const LONG left = slot->bitmap_left, width = LONG(bitmap.width);
    const auto inkAt = [&](LONG x) { return x >= left && x < left + width ? columnInk[x - left] : 0u; };
    const LONG first = std::min<LONG>(0, left), last = std::max<LONG>(LONG(advance), left + width);
    Piece kept, piece;
    bool open = false, keptFound = false;
    for (LONG x = first; x <= last; ++x) {
        const DWORD ink = x < last ? inkAt(x) : 0;
        const bool marker = x >= 0 && x < advance;
        if (ink != 0 || marker) {
            if (!open) piece = Piece{x, x, 0};
            open = true;
            piece.right = x + 1;
            piece.ink += ink;
            continue;
        }
        if (!open) continue;
        open = false;
        const bool touchesMarker = piece.left < advance && piece.right > 0;
        const bool better = markerIsContent ? touchesMarker : piece.ink > kept.ink;
        if (better && (piece.ink > 0 || markerIsContent)) {
            kept = piece;
            keptFound = true;
        }
    }
    LONG inkLeft = 0, inkRight = 0;
    for (LONG x = kept.left; keptFound && x < kept.right; ++x) {
        if (inkAt(x) == 0) continue;
        if (inkRight == inkLeft) inkLeft = x;
        inkRight = x + 1;
    }
    FreeBuffer(columnInk);
    if (!keptFound || (!markerIsContent && inkRight == inkLeft)) return kGlyphLeftOut;

    *plan = GlyphPlan{character, glyph, LONG(advance), inkLeft, inkRight, slot->bitmap_top,
                      LONG(bitmap.rows) - slot->bitmap_top};
    return VX_OK;
}

}  // namespace vexa
