// The platform's picture decoder: image formats other than BMP and PNG
// (JPEG and GIF here) decoded from memory into a picture that knows its size
// in HIMETRIC units (0.01 mm) and draws itself, scaled, into the bitmap of a
// memory device context.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

constexpr LONG kHimetricPerInch = 2540;
// The screen's resolution, the same both ways.
constexpr LONG kScreenPixelsPerInch = 96;

// number * numerator / denominator rounded to the nearest integer, halves
// away from zero; -1 when the denominator is 0 or the result leaves 32 bits.
LONG MulDiv(LONG number, LONG numerator, LONG denominator);

class Picture : public Shared {
public:
    virtual void GetSize(LONG* himetricWidth, LONG* himetricHeight) = 0;
    // Draws the part (sourceX, sourceY, sourceWidth, sourceHeight) of the
    // picture, in HIMETRIC units whose y axis points up from the picture's
    // bottom edge, into the rectangle (x, y, width, height) of dc's bitmap,
    // each target pixel taking the picture pixel under its centre. A negative
    // source height therefore draws the picture upright from sourceY at the
    // top. Transparent picture pixels leave the bitmap as it was. E_INVALIDARG
    // for a context without a bitmap, an empty target or source, or sizes
    // beyond any bitmap a surface can have.
    virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG width, LONG height, LONG sourceX, LONG sourceY,
                           LONG sourceWidth, LONG sourceHeight) = 0;
};

// Decodes data (JPEG, GIF: its first frame); the caller releases the
// picture. VXERR_INVALIDBITMAP for data it does not read, E_OUTOFMEMORY.
HRESULT LoadPicture(const BYTE* data, DWORD size, Picture** picture);

}  // namespace vexa::platform
