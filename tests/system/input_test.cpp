#include <gtest/gtest.h>

#include <vector>

#include "support/fixture.h"
#include "VexaDraw.h"
#include "system/key_provider.h"

namespace {

using vexa::KeyEntries;

// A provider with keys of its own, which counts how it is used.
class FakeKeyProvider : public vexa::KeyProvider {
public:
    bool Initialize() override
    {
        ++initializations;
        return works;
    }
    void OpenInput() override { ++opens; }
    void CloseInput() override { ++closes; }
    KeyEntries DefaultKeyList() override { return keys; }

    bool works = true;
    int initializations = 0, opens = 0, closes = 0;
    KeyEntries keys{};
};

class InputTest : public vexa::test::OffscreenTest {
protected:
    void TearDown() override { vexa::testing::UseKeyProvider(nullptr); }

    void Use(FakeKeyProvider& provider) { vexa::testing::UseKeyProvider(&provider); }

    VXKEYLIST KeyList()
    {
        VXKEYLIST list{};
        EXPECT_EQ(input.GetKeyList(&list), VX_OK);
        return list;
    }

    CVexaInput input{&draw};
};

std::vector<DWORD> Fields(const VXKEYLIST& l)
{
    return {l.dwUp, l.dwDown, l.dwLeft, l.dwRight, l.dwStart, l.dwButton1, l.dwButton2, l.dwButton3};
}

// The default keys: arrows turned with the display, Return and 1 to 3 as they are.
TEST_F(InputTest, KeyListFollowsTheOrientation)
{
    const VXKEYLIST upright = {0x26, 0x28, 0x25, 0x27, 0x0D, 0x31, 0x32, 0x33};
    const struct {
        DWORD orientation;
        VXKEYLIST keys;
    } cases[] = {
        {VXORIENTATION_0, upright},
        {VXORIENTATION_90, {0x25, 0x27, 0x28, 0x26, 0x0D, 0x31, 0x32, 0x33}},
        {VXORIENTATION_270, {0x27, 0x25, 0x26, 0x28, 0x0D, 0x31, 0x32, 0x33}},
        {VXORIENTATION_180, {0x28, 0x26, 0x27, 0x25, 0x0D, 0x31, 0x32, 0x33}},
    };
    // Before input ever opened the stored list is empty and nothing turns.
    for (const auto& c : cases) {
        ASSERT_EQ(display.SetDisplayMode(c.orientation), VX_OK);
        EXPECT_EQ(Fields(KeyList()), Fields(upright)) << "never opened, orientation " << c.orientation;
    }
    ASSERT_EQ(input.OpenInput(), VX_OK);
    for (const auto& c : cases) {
        ASSERT_EQ(display.SetDisplayMode(c.orientation), VX_OK);
        EXPECT_EQ(Fields(KeyList()), Fields(c.keys)) << "open, orientation " << c.orientation;
    }
    // Closing keeps the stored list, which still turns the default keys.
    ASSERT_EQ(input.CloseInput(), VX_OK);
    for (const auto& c : cases) {
        ASSERT_EQ(display.SetDisplayMode(c.orientation), VX_OK);
        EXPECT_EQ(Fields(KeyList()), Fields(c.keys)) << "closed, orientation " << c.orientation;
    }
}

// Each direction key of a provider's own list, in every orientation, against
// the turn table; keys are compared by their low 16 bits, the first match of
// left, right, up, down wins, and other keys pass through.
TEST_F(InputTest, RotateKeyTable)
{
    enum { kUp = 0x101, kDown = 0x102, kLeft = 0x103, kRight = 0x104 };
    FakeKeyProvider provider;
    const WORD codes[] = {kUp, kDown, kLeft, kRight, 0x201, 0x202, 0x203, 0x301};
    for (int slot = 0; slot < vexa::kKeySlots; ++slot) provider.keys[slot] = {codes[slot], {slot, -slot}};
    Use(provider);
    ASSERT_EQ(input.OpenInput(), VX_OK);

    const struct {
        DWORD orientation;
        DWORD left, right, up, down;  // what each stored direction becomes
    } turns[] = {
        {VXORIENTATION_0, kLeft, kRight, kUp, kDown},
        {VXORIENTATION_90, kDown, kUp, kLeft, kRight},
        {VXORIENTATION_270, kUp, kDown, kRight, kLeft},
        {VXORIENTATION_180, kRight, kLeft, kDown, kUp},
    };
    CVexaSurfaceHelper* state = Helper();
    for (const auto& t : turns) {
        SCOPED_TRACE(testing::Message() << "orientation " << t.orientation);
        ASSERT_EQ(display.SetDisplayMode(t.orientation), VX_OK);
        const bool turned = t.orientation != VXORIENTATION_0;
        const struct {
            DWORD key, expected;
        } keys[] = {
            {kLeft, t.left},
            {kRight, t.right},
            {kUp, t.up},
            {kDown, t.down},
            {0x10000 | kLeft, turned ? t.left : 0x10000 | kLeft},
            {0x201, 0x201},
            {0x26, 0x26},
            {0, 0},
        };
        for (const auto& k : keys) EXPECT_EQ(VexaRotateKey(state, k.key), k.expected) << std::hex << k.key;

        // The provider's start key is the last stored entry but the fifth field.
        EXPECT_EQ(Fields(KeyList()), (std::vector<DWORD>{t.up, t.down, t.left, t.right, 0x301, 0x201, 0x202, 0x203}));
    }

    // Stored left and up share a code: it turns as left.
    KeyEntries shared = vexa::StoredKeyList(state);
    shared[vexa::kKeyUp].wKey = kLeft;
    vexa::StoreKeyList(state, shared);
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(VexaRotateKey(state, kLeft), DWORD(kDown));
}

// Input is opened and closed for the whole context: a second CVexaInput sees
// it open, and destroying any of them closes it.
TEST_F(InputTest, OpenAndCloseRules)
{
    FakeKeyProvider provider;
    Use(provider);
    auto other = std::make_unique<CVexaInput>(&draw);
    const struct {
        const char* name;
        CVexaInput* object;
        bool open;
        HRESULT expected;
    } steps[] = {
        {"close before open", &input, false, VXERR_NOTLOCKED},
        {"open", &input, true, VX_OK},
        {"open again", &input, true, VXERR_INPUTOPEN},
        {"open from another object", other.get(), true, VXERR_INPUTOPEN},
        {"close from another object", other.get(), false, VX_OK},
        {"close again", &input, false, VXERR_NOTLOCKED},
        {"reopen", other.get(), true, VX_OK},
    };
    for (const auto& s : steps)
        EXPECT_EQ(s.open ? s.object->OpenInput() : s.object->CloseInput(), s.expected) << s.name;
    EXPECT_EQ(provider.opens, 2);
    EXPECT_EQ(provider.closes, 1);

    other.reset();
    EXPECT_FALSE(Helper()->bInputOpen);
    EXPECT_EQ(provider.closes, 2);
    EXPECT_EQ(provider.initializations, 1);

    EXPECT_EQ(input.GetKeyList(nullptr), E_INVALIDARG);
}

// A provider that cannot start refuses OpenInput before anything else is
// checked, and is tried again at the next call.
TEST_F(InputTest, ProviderThatCannotStart)
{
    ASSERT_EQ(input.OpenInput(), VX_OK);
    FakeKeyProvider provider;
    provider.works = false;
    Use(provider);
    EXPECT_EQ(input.OpenInput(), VXERR_INPUTFAILED);
    EXPECT_EQ(input.CloseInput(), VX_OK);
    EXPECT_EQ(input.OpenInput(), VXERR_INPUTFAILED);
    EXPECT_FALSE(Helper()->bInputOpen);
    EXPECT_EQ(provider.opens, 0);

    provider.works = true;
    EXPECT_EQ(input.OpenInput(), VX_OK);
    EXPECT_EQ(provider.initializations, 4);
    EXPECT_EQ(provider.opens, 1);
}

}  // namespace
