/** @file
 * Names and explanations of result codes, for messages and logs. */
#ifndef VEXADRAW_RESULT_TEXT_H
#define VEXADRAW_RESULT_TEXT_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/**
 * The symbol of a result code, as the headers spell it: "VXERR_OUTOFBOUNDS"
 * for VXERR_OUTOFBOUNDS, "VX_OK" for 0, "E_INVALIDARG" for E_INVALIDARG.
 *
 * Known codes are every code in vexadraw/results.h and the platform codes
 * E_INVALIDARG, E_OUTOFMEMORY and E_FAIL: their names are constant strings,
 * valid for the life of the process and safe to use from any thread.
 *
 * A code the library never returns gives its value as eight hexadecimal
 * digits ("0x80070005"). That text lies in storage of the calling thread: it
 * stays valid until the same thread asks VexaResultName about another
 * unknown code, or ends; other threads never touch it. Copy it to keep it.
 *
 * @param hr any result code.
 * @return never null.
 */
VXAPI const char* VexaResultName(HRESULT hr);

/**
 * A one-sentence English explanation of a result code, ending with a full
 * stop, for example "A rectangle or position lies outside the surface ..."
 * for VXERR_OUTOFBOUNDS.
 *
 * Known codes (those VexaResultName names) give constant strings, valid for
 * the life of the process and safe to use from any thread.
 *
 * A code the library never returns gives "Unknown failure code 0x80070005."
 * (or "Unknown success code ..." for a code that is not negative), held in
 * storage of the calling thread like VexaResultName's: valid until the same
 * thread asks VexaResultText about another unknown code, or ends.
 *
 * @param hr any result code.
 * @return never null.
 */
VXAPI const char* VexaResultText(HRESULT hr);

#ifdef __cplusplus
}
#endif

#endif
