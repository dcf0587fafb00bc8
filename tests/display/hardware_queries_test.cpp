#include <gtest/gtest.h>

#include "display/display_information.h"
#include "display/platform_display.h"
#include "platform/window_display_fixture.h"

namespace {

using namespace vexa::test;

class HardwareQueriesTest : public WindowDisplayTest {
protected:
    // Each query with outputs filled with 0xFF, so that the outputs' reset
    // shows.
    HRESULT Frequency(DWORD* hz)
    {
        *hz = 0xFF;
        return display.GetMonitorFrequency(hz);
    }
    HRESULT Memory(DWORD flags, DWORD* total, DWORD* free)
    {
        *total = *free = 0xFF;
        return display.GetAvailableVidMem(flags, total, free);
    }
};

TEST_F(HardwareQueriesTest, RefusalsInOrder)
{
    DWORD value = 0, other = 0;
    // Null outputs are refused before the display is looked at, so E_INVALIDARG comes even with
    // nothing open; after that, a closed display gives VXERR_NOTINITIALIZED and an offscreen one
    // VXERR_UNSUPPORTED.
    EXPECT_EQ(display.GetMonitorFrequency(nullptr), E_INVALIDARG);
    EXPECT_EQ(display.GetAvailableVidMem(0, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(display.GetHWStatus(nullptr), E_INVALIDARG);
    EXPECT_EQ(Frequency(&value), VXERR_NOTINITIALIZED);
    EXPECT_EQ(Memory(0, &value, &other), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.GetHWStatus(&value), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.SurfacesAreLost(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.RestoreAllVideoSurfaces(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.GetDirectDrawInterface(), nullptr);
    EXPECT_EQ(display.GetDirectDrawPrimarySurface(), nullptr);

    ASSERT_EQ(display.CreateOffscreenDisplay(0, 16, 16), VX_OK);
    EXPECT_EQ(Frequency(&value), VXERR_UNSUPPORTED);
    EXPECT_EQ(value, 0xFFu) << "an offscreen display does not touch the output";
    EXPECT_EQ(Memory(0, &value, &other), VXERR_UNSUPPORTED);
    EXPECT_EQ(display.RestoreAllVideoSurfaces(), VXERR_UNSUPPORTED);
    // Not every query is refused offscreen: there is no video memory to lose, so this one
    // succeeds, and so does the status query.
    EXPECT_EQ(display.SurfacesAreLost(), VX_OK);
    EXPECT_EQ(display.GetHWStatus(&value), VX_OK);
    // The value still held the 0xFF marker from the memory query, so the zero was written by
    // GetHWStatus.
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(display.GetDirectDrawInterface(), nullptr);
}

TEST_F(HardwareQueriesTest, AnswersOfTheVideoDevice)
{
    display.CloseDisplay();
    Configure([](VXHEADLESSCONFIG& c) {
        c.dwLocalVideoMemory = 3000000;
        c.dwNonLocalVideoMemory = 1000000;
        c.dwMonitorFrequency = 85;
    });
    window = MakeWindow(L"queries", RECT{0, 0, 100, 100});
    ASSERT_EQ(OpenFullscreen(64, 32), VX_OK);
    DWORD hz = 0;
    ASSERT_EQ(Frequency(&hz), VX_OK);
    EXPECT_EQ(hz, 85u);
    // The sum of local and non-local memory, 3000000 + 1000000.
    EXPECT_EQ(Helper()->dwFreeVidMemAtStart, 4000000u);

    CVexaSurface surface(&draw);
    // Takes 10 * 10 pixels of 2 bytes, 200 bytes, from non-local memory; the table below expects
    // that amount to be missing there and in the combined figures, but not in the local one.
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_VIDEOMEMORY | VXSURFACE_NONLOCALVIDMEM, 10, 10), VX_OK);
    struct Case {
        DWORD flags;
        HRESULT result;
        DWORD total, free;
    };
    // No memory flag, or VXSURFACE_VIDEOMEMORY alone, asks for both kinds together. Asking for
    // local and non-local at once, or for system memory, is an invalid argument, and both outputs
    // are then zero.
    const Case cases[] = {
        {0, VX_OK, 4000000, 4000000 - 200},
        {VXSURFACE_VIDEOMEMORY, VX_OK, 4000000, 4000000 - 200},
        {VXSURFACE_LOCALVIDMEM, VX_OK, 3000000, 3000000},
        {VXSURFACE_VIDEOMEMORY | VXSURFACE_NONLOCALVIDMEM, VX_OK, 1000000, 1000000 - 200},
        {VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM, E_INVALIDARG, 0, 0},
        {VXSURFACE_SYSTEMMEMORY, E_INVALIDARG, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        // Left uninitialised here because Memory fills both before the query.
        DWORD total, free;
        EXPECT_EQ(Memory(c.flags, &total, &free), c.result);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(free, c.free);
    }
    DWORD total = 0;
    EXPECT_EQ(display.GetAvailableVidMem(0, &total, nullptr), VX_OK) << "one output is enough";
    EXPECT_EQ(total, 4000000u);

    // Failed queries: no video hardware to ask, outputs reset.
    VexaInjectResult(VXOP_GETMONITORFREQ, E_FAIL, 0, 1);
    // hz held 85 and was refilled with 0xFF, so the zero below shows that a failed query clears
    // its output and leaves no old answer behind.
    EXPECT_EQ(Frequency(&hz), VXERR_NOVIDEOHW);
    EXPECT_EQ(hz, 0u);
    DWORD free = 0;
    VexaInjectResult(VXOP_GETAVAILABLEVIDMEM, E_FAIL, 0, 1);
    EXPECT_EQ(Memory(0, &total, &free), VXERR_NOVIDEOHW);
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(free, 0u);
}

TEST_F(HardwareQueriesTest, StatusBits)
{
    struct Case {
        DWORD flags;
        DWORD status;
    };
    // Full screen reports video memory even when system memory was asked for, and the vsync bit
    // appears only in full screen.
    const Case cases[] = {
        {0, 0},
        {VXDISPLAY_VSYNC, 0},  // ignored when windowed
        {VXDISPLAY_FULLSCREEN, VXHWSTATUS_VIDEOMEMORY},
        {VXDISPLAY_FULLSCREEN | VXDISPLAY_VSYNC, VXHWSTATUS_VIDEOMEMORY | VXHWSTATUS_VSYNC},
        {VXDISPLAY_FULLSCREEN | VXDISPLAY_SYSTEMMEMORY | VXDISPLAY_VSYNC, VXHWSTATUS_VIDEOMEMORY | VXHWSTATUS_VSYNC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        display.CloseDisplay();
        // Opened directly, since the flags under test include the choice between window and full
        // screen.
        ASSERT_EQ(display.OpenDisplay(c.flags, window, 32, 16, 0, 0, 16, 0), VX_OK);
        DWORD status = 0xFF;
        ASSERT_EQ(display.GetHWStatus(&status), VX_OK);
        EXPECT_EQ(status, c.status);
    }
}

// The accessors hand out the platform layer's own objects.
TEST_F(HardwareQueriesTest, PlatformObjects)
{
    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    const vexa::CDisplay* record = vexa::DisplayRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(display.GetDirectDrawInterface(), static_cast<void*>(record->pDevice));
    EXPECT_EQ(display.GetDirectDrawPrimarySurface(), static_cast<void*>(record->pPrimary));
    auto* primary = static_cast<vexa::platform::VideoSurface*>(display.GetDirectDrawPrimarySurface());
    vexa::platform::SurfaceDescription description;
    ASSERT_EQ(primary->Describe(&description), VX_OK);
    EXPECT_EQ(description.width, 640u) << "windowed, the primary surface is the whole screen";
    display.CloseDisplay();
    EXPECT_EQ(display.GetDirectDrawInterface(), nullptr);
    EXPECT_EQ(display.GetDirectDrawPrimarySurface(), nullptr);
}

}  // namespace

namespace {

using namespace vexa::test;

// Needs nothing beyond the window fixture; the separate name keeps the overlay's test apart from
// the queries.
class InformationOverlayTest : public WindowDisplayTest {};

// The overlay's hardware lines come from the display record's device: a
// window display answers the query, an offscreen display has no record.
TEST_F(InformationOverlayTest, HardwareLinesFollowTheDevice)
{
    vexa::HardwareCapabilities caps = {};
    ASSERT_EQ(OpenFullscreen(320, 240), VX_OK);
    DWORD width = 0;
    ASSERT_EQ(display.GetSystemFontBorder()->GetCharWidth(L'A', &width), VX_OK) << "fonts drawn on opening";
    EXPECT_EQ(width, 6u);
    ASSERT_EQ(vexa::QueryHardwareCapabilities(Helper(), &caps), VX_OK);
    EXPECT_EQ(caps.surfaceCaps, VXCAPS_BACKBUFFER | VXCAPS_FLIP | VXCAPS_SYSTEMMEMORY | VXCAPS_VIDEOMEMORY);
    DWORD total = 0, free = 0;
    ASSERT_EQ(display.GetAvailableVidMem(0, &total, &free), VX_OK);
    EXPECT_EQ(caps.totalVideoMemory, total);
    EXPECT_EQ(caps.freeVideoMemory, free);

    vexa::InformationReport report;
    vexa::ComposeInformationReport(*Helper(), &caps, &report);
    EXPECT_EQ(report.count, 12);
    EXPECT_EQ(display.DrawDisplayInformation(Back(), nullptr), VX_OK);

    display.CloseDisplay();
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 64, 64), VX_OK);
    EXPECT_EQ(vexa::QueryHardwareCapabilities(Helper(), &caps), VXERR_NOVIDEOHW);
}

}  // namespace
