// The block of the vector tables that holds the gradient rows, laid out as
// the scalar rows of GradientRect choose them (gradient_rows.h fills it).
#pragma once

#include "render/kernels/gradient_kernels.h"

namespace vexa {

struct GeometryVectors {
    GradientVectorsFn gradient[3][3];  // [GradientForm][mode column]
};

}  // namespace vexa
