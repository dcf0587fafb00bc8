// One bundle of operator objects per native format. The context owns one for
// each format; kernels are instantiated over the same types at build time, so
// no drawing call goes through these objects.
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
