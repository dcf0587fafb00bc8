// The report DrawDisplayInformation prints: its lines are composed apart
// from the drawing, so that every variant can be checked.
#pragma once

#include "core/surface_helper.h"
#include "platform/platform.h"

namespace vexa {

// What the platform's capability query reports about the video hardware
// (surfaceCaps holds VXCAPS_... bits).
using HardwareCapabilities = platform::HardwareCaps;

// Asks the platform display record's device for the hardware's capabilities;
// the query fails unless helper's window display holds the record.
HRESULT QueryHardwareCapabilities(const CVexaSurfaceHelper* helper, HardwareCapabilities* capabilities);

struct InformationLine {
    LONG y;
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
