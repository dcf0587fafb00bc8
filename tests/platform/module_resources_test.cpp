// The resource store behind module handles: resources by integer identifier
// under integer and string types, copies of the caller's bytes, refusals,
// and handles of freed modules that name nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VexaPlatform.h"
#include "core/memory.h"
#include "vexadraw/results.h"

namespace {

using Bytes = std::vector<BYTE>;

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(module, nullptr); }
    void TearDown() override
    {
        if (module) VexaFreeModule(module);
    }

    // The resource's bytes, or nothing with the lookup's result.
    HRESULT Find(DWORD id, const WCHAR* type, Bytes* bytes, HINSTANCE from = nullptr)
    {
        const void* data = nullptr;
        DWORD size = 0xFFFFFFFF;
        const HRESULT hr = VexaFindResource(from ? from : module, id, type, &data, &size);
        if (SUCCEEDED(hr)) {
            const BYTE* begin = static_cast<const BYTE*>(data);
            bytes->assign(begin, begin + size);
        }
        return hr;
    }

    HINSTANCE module = VexaCreateModule();
};

TEST_F(ModuleTest, ResourcesByIdentifierAndType)
{
    Bytes source = {1, 2, 3};
    ASSERT_EQ(VexaAddResource(module, 7, VXRT_BITMAP, source.data(), 3), VX_OK);
    ASSERT_EQ(VexaAddResource(module, 7, VXRT_RCDATA, "\x09\x08", 2), VX_OK);
    ASSERT_EQ(VexaAddResource(module, 7, L"PNG", "\x05", 1), VX_OK);
    ASSERT_EQ(VexaAddResource(module, 0xFFFF, VXINTRESOURCE(0xFFFF), nullptr, 0), VX_OK);
    source[0] = 99;  // the store holds its own copy

    Bytes found;
    ASSERT_EQ(Find(7, VXRT_BITMAP, &found), VX_OK);
    EXPECT_EQ(found, (Bytes{1, 2, 3}));
    ASSERT_EQ(Find(7, VXRT_RCDATA, &found), VX_OK);
    EXPECT_EQ(found, (Bytes{9, 8}));
    const std::wstring type = L"PNG";  // compared by content, not by address
    ASSERT_EQ(Find(7, type.c_str(), &found), VX_OK);
    EXPECT_EQ(found, (Bytes{5}));
    ASSERT_EQ(Find(0xFFFF, VXINTRESOURCE(0xFFFF), &found), VX_OK);
    EXPECT_TRUE(found.empty());

    // Adding under a name that is taken replaces the bytes.
    ASSERT_EQ(VexaAddResource(module, 7, L"PNG", "\x06\x07", 2), VX_OK);
    ASSERT_EQ(Find(7, L"PNG", &found), VX_OK);
    EXPECT_EQ(found, (Bytes{6, 7}));

    // Another module holds its own resources.
    HINSTANCE other = VexaCreateModule();
    ASSERT_NE(other, module);
    EXPECT_EQ(Find(7, VXRT_BITMAP, &found, other), VXERR_FILENOTFOUND);
    EXPECT_EQ(VexaFreeModule(other), VX_OK);
}

TEST_F(ModuleTest, MissingResources)
{
    ASSERT_EQ(VexaAddResource(module, 7, L"PNG", "\x05", 1), VX_OK);
    Bytes found;
    const WCHAR* types[] = {L"png", L"PNG ", L"PN", VXRT_BITMAP};
    for (const WCHAR* type : types) EXPECT_EQ(Find(7, type, &found), VXERR_FILENOTFOUND);
    EXPECT_EQ(Find(8, L"PNG", &found), VXERR_FILENOTFOUND);
    EXPECT_EQ(Find(7, nullptr, &found), VXERR_FILENOTFOUND);
    const void* data;
    EXPECT_EQ(VexaFindResource(module, 7, L"PNG", &data, nullptr), E_INVALIDARG);
    EXPECT_EQ(VexaFindResource(module, 7, L"PNG", nullptr, nullptr), E_INVALIDARG);
}

TEST_F(ModuleTest, RefusedAdditions)
{
    const BYTE byte = 1;
    struct Case {
        const char* name;
        DWORD id;
        const WCHAR* type;
        const void* data;
        DWORD size;
    };
    const Case cases[] = {
        {"identifier 0", 0, VXRT_BITMAP, &byte, 1},
        {"identifier beyond 16 bits", 0x10000, VXRT_BITMAP, &byte, 1},
        {"no type", 1, nullptr, &byte, 1},
        {"empty string type", 1, L"", &byte, 1},
        {"no data with a size", 1, VXRT_BITMAP, nullptr, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(VexaAddResource(module, c.id, c.type, c.data, c.size), E_INVALIDARG) << c.name;
    EXPECT_EQ(VexaAddResource(nullptr, 1, VXRT_BITMAP, &byte, 1), E_INVALIDARG);
    Bytes found;
    EXPECT_EQ(Find(1, VXRT_BITMAP, &found), VXERR_FILENOTFOUND);
}

// Memory running out at any allocation of an addition leaves the store as
// it was.
TEST_F(ModuleTest, AdditionWithoutMemory)
{
    ASSERT_EQ(VexaAddResource(module, 2, L"DATA", "\x01", 1), VX_OK);
    // The replacement copies the bytes; the addition also makes the
    // resource and copies its type.
    for (int failing = 1; failing <= 4; ++failing) {
        const DWORD newID = 10 + failing;
        vexa::testing::FailAllocation(failing);
        const HRESULT replaced = VexaAddResource(module, 2, L"DATA", "\x02", 1);
        const HRESULT added = VexaAddResource(module, newID, L"NEW", "\x03", 1);
        vexa::testing::ClearAllocationFailure();
        Bytes found;
        ASSERT_EQ(Find(2, L"DATA", &found), VX_OK);
        EXPECT_EQ(found, (Bytes{BYTE(replaced == VX_OK ? 2 : 1)})) << failing;
        EXPECT_EQ(Find(newID, L"NEW", &found) == VX_OK, added == VX_OK) << failing;
        EXPECT_TRUE(replaced == E_OUTOFMEMORY || added == E_OUTOFMEMORY) << failing;
        ASSERT_EQ(VexaAddResource(module, 2, L"DATA", "\x01", 1), VX_OK);
    }
}

// A freed module's handle names nothing, and no later module takes it.
TEST_F(ModuleTest, FreedModule)
{
    ASSERT_EQ(VexaAddResource(module, 3, VXRT_RCDATA, "\x01", 1), VX_OK);
    const HINSTANCE freed = module;
    ASSERT_EQ(VexaFreeModule(freed), VX_OK);
    module = VexaCreateModule();
    ASSERT_NE(module, freed);
    Bytes found;
    EXPECT_EQ(Find(3, VXRT_RCDATA, &found, freed), VXERR_FILENOTFOUND);
    EXPECT_EQ(VexaAddResource(freed, 3, VXRT_RCDATA, "\x01", 1), E_INVALIDARG);
    EXPECT_EQ(VexaFreeModule(freed), E_INVALIDARG);
    EXPECT_EQ(VexaFreeModule(nullptr), E_INVALIDARG);
}

}  // namespace
