// The generated version header, the loaded library's version and the shared
// library's file name all tell the same version.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include <VexaDraw.h>
#include <VexaPlatform.h>

namespace {

TEST(Version, TheStringSpellsTheNumbers)
{
    EXPECT_EQ(std::string(VEXADRAW_VERSION), std::to_string(VEXADRAW_VERSION_MAJOR) + "." +
                                                 std::to_string(VEXADRAW_VERSION_MINOR) + "." +
                                                 std::to_string(VEXADRAW_VERSION_PATCH));
}

TEST(Version, PackedVersionsCompareAsVersions)
{
    EXPECT_EQ(VEXADRAW_MAKE_VERSION(1, 2, 3), 0x00010203u);
    EXPECT_LT(VEXADRAW_MAKE_VERSION(0, 255, 255), VEXADRAW_MAKE_VERSION(1, 0, 0));
    EXPECT_LT(VEXADRAW_MAKE_VERSION(1, 0, 255), VEXADRAW_MAKE_VERSION(1, 1, 0));
}

// The shared library is named libVexaDraw.so.MAJOR.MINOR.PATCH after the
// project version, and the one loaded reports that version.
TEST(Version, TheLoadedLibraryReportsItsOwnVersion)
{
    const std::string path = VEXADRAW_SHARED_LIBRARY;
    const std::string suffix = ".so." VEXADRAW_VERSION;
    ASSERT_GE(path.size(), suffix.size());
    EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);

    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto getVersion = reinterpret_cast<DWORD (*)(void)>(dlsym(library, "VexaGetVersion"));
    ASSERT_NE(getVersion, nullptr);
    EXPECT_EQ(getVersion(), VEXADRAW_VERSION_NUMBER);
    EXPECT_EQ(VexaGetVersion(), VEXADRAW_VERSION_NUMBER);
    dlclose(library);
}

}  // namespace
