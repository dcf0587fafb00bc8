/** @file
 * Building colour values. */
#ifndef VEXADRAW_COLOR_H
#define VEXADRAW_COLOR_H

#include "types.h"

/**
 * The COLORREF of a colour given by its red, green and blue channels:
 * 0x00BBGGRR. Each argument is taken modulo 256 (its low byte), so the top
 * byte is always 0. Each argument is evaluated once.
 *
 * 16-bit surfaces keep the top bits of each channel (five, or six for green
 * on 5-6-5 surfaces), so VXRGB(255, 0, 0) and VXRGB(248, 0, 0) store the
 * same pixel there.
 *
 * @param r red, 0 to 255.
 * @param g green, 0 to 255.
 * @param b blue, 0 to 255.
 */
#define VXRGB(r, g, b) \
    ((COLORREF)((DWORD)(BYTE)(r) | ((DWORD)(BYTE)(g) << 8) | ((DWORD)(BYTE)(b) << 16)))

#endif
