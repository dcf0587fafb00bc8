// The report DrawDisplayInformation prints: its lines are composed apart
// from the drawing, so that every variant can be checked.
#pragma once

#include "core/surface_helper.h"

namespace vexa {

// What the platform's capability query reports about the video hardware.
struct HardwareCapabilities {
    DWORD dwSurfaceCaps;  // the kHardware... bits
    DWORD dwTotalVideoMemory;
    DWORD dwFreeVideoMemory;
};

constexpr DWORD kHardwareBackBuffer = 0x4;
constexpr DWORD kHardwareFlip = 0x10;
constexpr DWORD kHardwareSystemMemory = 0x800;
constexpr DWORD kHardwareVideoMemory = 0x4000;

// Asks the platform display record for the hardware's capabilities. The
// platform layer does not answer the query yet, and an offscreen display has
// no platform record, so for now it fails on every display.
HRESULT QueryHardwareCapabilities(const CVexaSurfaceHelper* helper, HardwareCapabilities* capabilities);

struct InformationLine {
    LONG lY;
    WCHAR text[64];
};

struct InformationReport {
    static constexpr int kMaxLines = 12;
    InformationLine lines[kMaxLines];
    int count;
};

// The lines of the report, top to bottom; capabilities is null when the
// query failed, which leaves out the hardware lines.
void ComposeInformationReport(const CVexaSurfaceHelper& helper, const HardwareCapabilities* capabilities,
                              InformationReport* report);

}  // namespace vexa
