// The names of the roles a pixel operation is made of: where a source pixel
// comes from, which pixels are drawn, how one is stored, how the opacity is
// applied and how coordinates are stepped and verified. Each is an empty class;
// the context keeps one of each per format (core/surface_adapter.h) as part of
// its shared state. No drawing code uses them: the kernels in render/kernels/
// are templates over the format classes of core/pixel_format.h and take their
// variants as template arguments.
#pragma once

#define VEXA_DECLARE_OPERATOR(Name)          \
    class Name {                             \
    public:                                  \
        virtual ~Name() = default;           \
    }

#define VEXA_DECLARE_FORMAT_OPERATOR(Name)   \
    template <class Format>                  \
    class Name {                             \
    public:                                  \
        virtual ~Name() = default;           \
        Format format;                       \
    }

namespace operators {

VEXA_DECLARE_OPERATOR(SourcePixel);
VEXA_DECLARE_OPERATOR(SourceColorfill);
VEXA_DECLARE_OPERATOR(PredicateMask);
VEXA_DECLARE_OPERATOR(PredicateMask32a);
VEXA_DECLARE_OPERATOR(PredicateMask32b);
VEXA_DECLARE_OPERATOR(PredicateMask32bCheckOnly);
VEXA_DECLARE_OPERATOR(PredicateCopy);
VEXA_DECLARE_OPERATOR(PredicateCopy32a);
VEXA_DECLARE_OPERATOR(PredicateCopy32b);
VEXA_DECLARE_OPERATOR(PredicateDoNothing);
VEXA_DECLARE_OPERATOR(PredicateDoNothing32);
VEXA_DECLARE_OPERATOR(PixelCopy);
VEXA_DECLARE_OPERATOR(PixelCopy32);
VEXA_DECLARE_FORMAT_OPERATOR(PixelAlphaBlend);
VEXA_DECLARE_FORMAT_OPERATOR(PixelAlphaBlend32);
VEXA_DECLARE_FORMAT_OPERATOR(PixelAlphaBlendFast);
VEXA_DECLARE_FORMAT_OPERATOR(PixelAlphaBlendFast32);
VEXA_DECLARE_OPERATOR(AlphaOpacityNone);
VEXA_DECLARE_OPERATOR(AlphaOpacityFast);
VEXA_DECLARE_OPERATOR(AlphaOpacityNormal);
VEXA_DECLARE_OPERATOR(CoordNormal);
VEXA_DECLARE_OPERATOR(CoordFixedPoint);
VEXA_DECLARE_OPERATOR(CoordVerify);
VEXA_DECLARE_OPERATOR(CoordAcceptInvalid);

}  // namespace operators

#undef VEXA_DECLARE_OPERATOR
#undef VEXA_DECLARE_FORMAT_OPERATOR
