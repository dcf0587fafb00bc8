// A fresh headless desktop for every test, and small helpers to make windows
// on it and read its screen back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "VexaPlatform.h"
#include "vexadraw/results.h"

namespace vexa::test {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(VexaConfigureHeadless(nullptr), VX_OK); }
    void TearDown() override
    {
        for (DWORD operation = 0; operation < VXOP_COUNT; ++operation) VexaInjectResult(operation, 0, 0, 0);
    }

    // Restarts the desktop with the defaults changed by edit.
    template <class Edit>
    void Configure(Edit&& edit)
    {
        VXHEADLESSCONFIG config;
        VexaGetDefaultHeadlessConfig(&config);
        edit(config);
        ASSERT_EQ(VexaConfigureHeadless(&config), VX_OK);
    }

    static HWND MakeWindow(const WCHAR* title, RECT rect, DWORD style = 0, BOOL menu = FALSE)
    {
        const VXWINDOWDESC description = {title, style, 0, menu, rect};
        return VexaCreateWindow(&description);
    }

    static DWORD ScreenPixel(LONG x, LONG y)
    {
        DWORD pixel = 0xDEADBEEF;
        EXPECT_TRUE(VexaReadScreen(x, y, &pixel, nullptr)) << x << ", " << y;
        return pixel;
    }

    static VXVIDEOCOUNTERS Counters()
    {
        VXVIDEOCOUNTERS counters;
        VexaGetVideoCounters(&counters);
        return counters;
    }
};

// Collects the debug lines written while it lives.
class DebugLines {
public:
    DebugLines() { VexaSetDebugSink(&Collect, this); }
    ~DebugLines() { VexaSetDebugSink(nullptr, nullptr); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    std::string text;

private:
    static void Collect(const char* line, void* context) { static_cast<DebugLines*>(context)->text += line; }
};

}  // namespace vexa::test
