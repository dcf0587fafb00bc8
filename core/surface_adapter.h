// One bundle of the operator objects of core/operators.h per native format,
// owned by the context (CVexaSurfaceHelper). The bundles hold no state and no
// drawing call reaches them; the kernels are templates over the format
// classes themselves.
#pragma once

#include "core/operators.h"
#include "core/pixel_format.h"

template <class Format>
class CVexaSurfaceAdapter {
public:
    virtual ~CVexaSurfaceAdapter() = default;

    Format format;
    operators::SourcePixel sourcePixel;
    operators::SourceColorfill sourceColorfill;
    operators::PredicateMask predicateMask;
    operators::PredicateMask32a predicateMask32a;
    operators::PredicateMask32b predicateMask32b;
    operators::PredicateMask32bCheckOnly predicateMask32bCheckOnly;
    operators::PredicateCopy predicateCopy;
    operators::PredicateCopy32a predicateCopy32a;
    operators::PredicateCopy32b predicateCopy32b;
    operators::PredicateDoNothing predicateDoNothing;
    operators::PredicateDoNothing32 predicateDoNothing32;
    operators::PixelCopy pixelCopy;
    operators::PixelCopy32 pixelCopy32;
    operators::PixelAlphaBlend<Format> pixelAlphaBlend;
    operators::PixelAlphaBlend32<Format> pixelAlphaBlend32;
    operators::PixelAlphaBlendFast<Format> pixelAlphaBlendFast;
    operators::PixelAlphaBlendFast32<Format> pixelAlphaBlendFast32;
    operators::AlphaOpacityNone alphaOpacityNone;
    operators::AlphaOpacityFast alphaOpacityFast;
    operators::AlphaOpacityNormal alphaOpacityNormal;
    operators::CoordNormal coordNormal;
    operators::CoordFixedPoint coordFixedPoint;
    operators::CoordVerify coordVerify;
    operators::CoordAcceptInvalid coordAcceptInvalid;
};
