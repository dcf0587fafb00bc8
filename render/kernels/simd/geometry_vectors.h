// The block of the vector tables that holds the gradient and stretch rows,
// laid out as GradientRect and Blt choose their scalar rows (geometry_rows.h
// fills it).
#pragma once

#include "render/kernels/copy_table.h"
#include "render/kernels/gradient_kernels.h"
#include "render/kernels/stretch_kernel.h"

namespace vexa {

struct GeometryVectors {
    GradientVectorsFn gradient[3][3];  // [GradientForm][mode column]
    CopyTable<StretchVectorsFn> stretch;
};

}  // namespace vexa
