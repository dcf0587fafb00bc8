// The glyphs of a TrueType font as a font picture holds them: each rendered
// to one bit per pixel, and placed in a cell that its marker run and its box
// share.
#pragma once

#include <algorithm>

#include "sprites/truetype_engine.h"

namespace vexa {

// Where one glyph lies relative to its origin on the baseline: columns grow
// to the right, rows upwards.
struct GlyphPlan {
    WCHAR character;
    FT_UInt glyph;
    LONG advance;   // the marker run's columns, [0, advance); at least 1
    LONG inkLeft;   // the kept ink columns, [inkLeft, inkRight); equal when
    LONG inkRight;  // the glyph has none
    LONG top;       // rows of the rendered bitmap above the baseline
    LONG bottom;    // rows of the rendered bitmap below the baseline

    bool HasInk() const { return inkRight > inkLeft; }
    // The cell spans the marker run and the kept ink.
    LONG CellLeft() const { return HasInk() ? std::min<LONG>(0, inkLeft) : 0; }
    LONG CellRight() const { return HasInk() ? std::max(advance, inkRight) : advance; }
    LONG CellWidth() const { return CellRight() - CellLeft(); }
};

// Renders glyph into the face's slot, one bit per pixel: VX_OK,
// E_OUTOFMEMORY, or VXERR_INVALIDBITMAP when FreeType cannot.
HRESULT RenderGlyph(FT_Face face, FT_UInt glyph);

// Whether pixel (column, row) of a rendered bitmap is ink: set in a
// one-bit bitmap, at least half covered in a grey or colour one.
bool IsInk(const FT_Bitmap& bitmap, unsigned column, unsigned row);

// Plans the glyph of character, which must not be 0. A character whose
// marker columns count as its box's content (the space, as the font
// picture's scan treats it) keeps the piece of ink that its marker run
// touches; any other keeps its piece with the most ink, and is left out
// when it has no ink. VX_OK; kGlyphLeftOut when the character is left
// out: no glyph, an advance below one pixel, or no ink; the results of
// RenderGlyph.
constexpr HRESULT kGlyphLeftOut = 1;
HRESULT PlanGlyph(FT_Face face, WCHAR character, bool markerIsContent, GlyphPlan* plan);

}  // namespace vexa
