/* The kernel level: the instruction set the drawing kernels run on. Every
 * level draws exactly the same pixels; the library starts at the best level
 * the processor offers, and a program may force a lower one, down to the
 * scalar reference, to rule the vector paths out. */
#ifndef VEXADRAW_KERNEL_LEVEL_H
#define VEXADRAW_KERNEL_LEVEL_H

#include "types.h"

#define VXKERNEL_SCALAR 0u
#define VXKERNEL_SSE2   1u
#define VXKERNEL_AVX2   2u

#ifdef __cplusplus
extern "C" {
#endif

/* Drawing calls that start after it returns use dwLevel. A level above the
 * best one of this processor and build is E_INVALIDARG and changes nothing. */
VXAPI HRESULT VexaSetKernelLevel(DWORD dwLevel);

/* The level drawing calls use now. */
VXAPI DWORD VexaGetKernelLevel(void);

#ifdef __cplusplus
}
#endif

#endif
