/*
 * Builds a text report on the display and draws it onto a surface. DrawDisplayInformation queries
 * the hardware, has ComposeInformationReport fill a fixed array of positioned lines, then prints
 * them one by one. A failed query shortens the report instead of stopping it.
 */
#include "display/display_information.h"

#include <cwchar>

#include "display/display_state.h"
#include "display/platform_display.h"
#include "VexaPlatform.h"
#include "surface/surface_state.h"

using namespace vexa;

namespace {

constexpr LONG kLeft = 10;
constexpr LONG kFirstLine = 20;
// Line n, counted from 0, lies at y = 20 + 10 * n, so the twelfth is at 130.
constexpr LONG kLineStep = 10;

// Appends to a report it does not own. The count is at once the next free index and the row
// number, and starting a writer discards earlier lines.
class ReportWriter {
public:
    explicit ReportWriter(InformationReport* report) : report(report) { report->count = 0; }

    template <class... Args>
    void Line(const WCHAR* format, Args... args)
    {
        InformationLine& line = report->lines[report->count];
        line.y = kFirstLine + kLineStep * report->count;
        // The size is given in wide characters, not bytes: 64, including the terminating null.
        std::swprintf(line.text, sizeof(line.text) / sizeof(WCHAR), format, args...);
        ++report->count;
    }

private:
    InformationReport* report;
};

const WCHAR* YesNo(DWORD capabilities, DWORD bit) { return (capabilities & bit) ? L"YES" : L"NO"; }

// Numbers are printed as signed decimals.
int Signed(DWORD value) { return static_cast<int32_t>(value); }

}  // namespace

namespace vexa {

// Failure at any step gives the same VXERR_NOVIDEOHW. The record is checked first, so a display
// that does not hold it gets no answer about another's hardware.
HRESULT QueryHardwareCapabilities(const CVexaSurfaceHelper* helper, HardwareCapabilities* capabilities)
{
    if (!HoldsDisplayRecord(helper)) return VXERR_NOVIDEOHW;
    CDisplay* record = DisplayRecord();
    if (!record || !record->pDevice || FAILED(record->pDevice->GetCaps(capabilities))) return VXERR_NOVIDEOHW;
    return VX_OK;
}

// The longest report has 3 + 8 + 1 = 12 lines, exactly kMaxLines. Line does not check the bound,
// so a further line needs a larger array.
void ComposeInformationReport(const CVexaSurfaceHelper& helper, const HardwareCapabilities* capabilities,
                              InformationReport* report)
{
    ReportWriter writer(report);
    writer.Line(L"OEM: \"PC\"");
    writer.Line(L"Rendering: DirectDraw");
    if (helper.bVideoMemory)
        writer.Line(L"Video memory: Enabled and default storage");
    else if (helper.dwDisplayFlags & VXDISPLAY_QUARTERSIZE)
        writer.Line(L"Surface video memory: Disabled (quarter size)");
    else
        writer.Line(L"Surface video memory: Disabled");
    // Without capabilities the rotation line follows directly as the fourth, at y = 50 instead of
    // 130.
    if (capabilities) {
        const DWORD caps = capabilities->surfaceCaps;
        writer.Line(L"Can Flip: [%ls]", YesNo(caps, VXCAPS_FLIP));
        writer.Line(L"Backbuffer: [%ls]", YesNo(caps, VXCAPS_BACKBUFFER));
        writer.Line(L"Blitter Systemmemory: [%ls]", YesNo(caps, VXCAPS_SYSTEMMEMORY));
        writer.Line(L"Blitter Videomemory: [%ls]", YesNo(caps, VXCAPS_VIDEOMEMORY));
        writer.Line(L"Total video memory: [%d]", Signed(capabilities->totalVideoMemory));
        writer.Line(L"Free video memory at startup: [%d]", Signed(helper.dwFreeVidMemAtStart));
        writer.Line(L"Current free video memory: [%d]", Signed(capabilities->freeVideoMemory));
        writer.Line(L"Last surface error: [%d]", int(helper.hrLastSurfaceError));
    }
    writer.Line(L"VexaDraw rotation: [%d]", Signed(helper.dwOrientation));
}

}  // namespace vexa

HRESULT CVexaDisplay::DrawDisplayInformation(CVexaSurface* pTarget, CVexaBitmapFont* pFont)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    if (!pTarget) return E_INVALIDARG;
    if (IsLocked(VexaAccess::Info(pTarget))) return VXERR_LOCKEDSURFACES;
    CVexaBitmapFont* font = pFont ? pFont : helper->pSystemFontBorder;

    HardwareCapabilities capabilities;
    // A failed query becomes a null pointer below, so the unfilled structure is not read.
    const bool known = SUCCEEDED(QueryHardwareCapabilities(helper, &capabilities));
    InformationReport report;
    ComposeInformationReport(*helper, known ? &capabilities : nullptr, &report);
    // A line that does not fit is cut or left out as DrawText decides; the
    // report goes on with the next.
    for (int i = 0; i < report.count; ++i)
        pTarget->DrawText(kLeft, report.lines[i].y, report.lines[i].text, font, VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
    return VX_OK;
}
