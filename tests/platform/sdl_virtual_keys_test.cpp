// The SDL platform's key translation: every key the key names cover comes
// out as its name, both keys of a pair share one code, and keys without a
// code come out as 0.
#include <gtest/gtest.h>

#include "VexaPlatform.h"
#include "platform/sdl/virtual_keys.h"

namespace {

using vexa::sdl::VirtualKeyOf;

struct KeyCase {
    SDL_Keycode key;
    DWORD expected;
};

TEST(SdlVirtualKeys, NamedKeysComeOutAsTheirNames)
{
    const KeyCase cases[] = {
        {SDLK_BACKSPACE, VXK_BACKSPACE}, {SDLK_TAB, VXK_TAB},
        {SDLK_RETURN, VXK_RETURN},       {SDLK_KP_ENTER, VXK_RETURN},
        {SDLK_PAUSE, VXK_PAUSE},         {SDLK_ESCAPE, VXK_ESCAPE},
        {SDLK_SPACE, VXK_SPACE},         {SDLK_PAGEUP, VXK_PAGEUP},
        {SDLK_PAGEDOWN, VXK_PAGEDOWN},   {SDLK_END, VXK_END},
        {SDLK_HOME, VXK_HOME},           {SDLK_LEFT, VXK_LEFT},
        {SDLK_UP, VXK_UP},               {SDLK_RIGHT, VXK_RIGHT},
        {SDLK_DOWN, VXK_DOWN},           {SDLK_PRINTSCREEN, VXK_PRINTSCREEN},
        {SDLK_INSERT, VXK_INSERT},       {SDLK_DELETE, VXK_DELETE},
        {SDLK_LSHIFT, VXK_SHIFT},        {SDLK_RSHIFT, VXK_SHIFT},
        {SDLK_LCTRL, VXK_CONTROL},       {SDLK_RCTRL, VXK_CONTROL},
        {SDLK_LALT, VXK_ALT},            {SDLK_RALT, VXK_ALT},
        {SDLK_CAPSLOCK, VXK_CAPSLOCK},   {SDLK_LGUI, VXK_LSUPER},
        {SDLK_RGUI, VXK_RSUPER},         {SDLK_APPLICATION, VXK_APPLICATION},
        {SDLK_NUMLOCKCLEAR, VXK_NUMLOCK}, {SDLK_SCROLLLOCK, VXK_SCROLLLOCK},
        {SDLK_0, VXK_0},                 {SDLK_1, VXK_1},
        {SDLK_5, VXK_5},                 {SDLK_9, VXK_9},
        {SDLK_a, VXK_A},                 {SDLK_m, VXK_M},
        {SDLK_z, VXK_Z},                 {SDLK_KP_0, VXK_NUMPAD0},
        {SDLK_KP_1, VXK_NUMPAD1},        {SDLK_KP_5, VXK_NUMPAD5},
        {SDLK_KP_9, VXK_NUMPAD9},        {SDLK_KP_MULTIPLY, VXK_NUMPAD_MULTIPLY},
        {SDLK_KP_PLUS, VXK_NUMPAD_ADD},  {SDLK_KP_MINUS, VXK_NUMPAD_SUBTRACT},
        {SDLK_KP_PERIOD, VXK_NUMPAD_DECIMAL}, {SDLK_KP_DIVIDE, VXK_NUMPAD_DIVIDE},
        {SDLK_F1, VXK_F1},               {SDLK_F2, VXK_F2},
        {SDLK_F12, VXK_F12},             {SDLK_F13, VXK_F13},
        {SDLK_F24, VXK_F24},             {SDLK_SEMICOLON, VXK_SEMICOLON},
        {SDLK_EQUALS, VXK_EQUALS},       {SDLK_COMMA, VXK_COMMA},
        {SDLK_MINUS, VXK_MINUS},         {SDLK_PERIOD, VXK_PERIOD},
        {SDLK_SLASH, VXK_SLASH},         {SDLK_BACKQUOTE, VXK_BACKQUOTE},
        {SDLK_LEFTBRACKET, VXK_LEFTBRACKET}, {SDLK_BACKSLASH, VXK_BACKSLASH},
        {SDLK_RIGHTBRACKET, VXK_RIGHTBRACKET}, {SDLK_QUOTE, VXK_QUOTE},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(VirtualKeyOf(c.key), c.expected) << SDL_GetKeyName(c.key);
}

// Every letter, digit, function key and number-pad digit, one by one: the
// runs have no gap and no shift.
TEST(SdlVirtualKeys, RunsCoverEveryKeyInOrder)
{
    for (int i = 0; i < 26; ++i) EXPECT_EQ(VirtualKeyOf(SDLK_a + i), VXK_A + DWORD(i));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(VirtualKeyOf(SDLK_0 + i), VXK_0 + DWORD(i));
    const SDL_Keycode numberPad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                     SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(VirtualKeyOf(numberPad[i]), VXK_NUMPAD0 + DWORD(i));
    const SDL_Keycode functionKeys[] = {SDLK_F1,  SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,
                                        SDLK_F7,  SDLK_F8,  SDLK_F9,  SDLK_F10, SDLK_F11, SDLK_F12,
                                        SDLK_F13, SDLK_F14, SDLK_F15, SDLK_F16, SDLK_F17, SDLK_F18,
                                        SDLK_F19, SDLK_F20, SDLK_F21, SDLK_F22, SDLK_F23, SDLK_F24};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(VirtualKeyOf(functionKeys[i]), VXK_F1 + DWORD(i)) << "F" << i + 1;
}

// Keys without a code, and characters that only look like named keys (the
// capital letters, which no key produces as its keycode).
TEST(SdlVirtualKeys, KeysWithoutACodeComeOutAsZero)
{
    const SDL_Keycode keys[] = {SDLK_UNKNOWN, 'A', 'Z', SDLK_KP_EQUALS, SDLK_MUTE, SDLK_AUDIONEXT,
                                SDLK_MODE,    0xE9 /* e acute */, SDLK_F24 + 1, SDLK_SYSREQ};
    for (SDL_Keycode key : keys) EXPECT_EQ(VirtualKeyOf(key), 0u) << key;
}

}  // namespace
