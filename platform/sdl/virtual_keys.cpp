/*
 * Translates a key code by trying the contiguous runs first, where an offset is enough, and then
 * searching a table of single keys. It keeps no state, so the result depends on the key alone.
 */
#include "platform/sdl/virtual_keys.h"

namespace vexa::sdl {

namespace {

// One row of the table. Several keys may share a virtual key, so the table cannot be read
// backwards to find one key.
struct KeyCode {
    SDL_Keycode key;
    DWORD virtualKey;
};

// Letters and digits are their upper-case characters; function keys and the
// number pad are runs. Everything else is listed. Both shift, both control
// and both alt keys report one code each, as key messages do.
constexpr KeyCode kNamedKeys[] = {
    {SDLK_BACKSPACE, VXK_BACKSPACE},
    {SDLK_TAB, VXK_TAB},
    {SDLK_RETURN, VXK_RETURN},
    {SDLK_KP_ENTER, VXK_RETURN},
    {SDLK_LSHIFT, VXK_SHIFT},
    {SDLK_RSHIFT, VXK_SHIFT},
    {SDLK_LCTRL, VXK_CONTROL},
    {SDLK_RCTRL, VXK_CONTROL},
    {SDLK_LALT, VXK_ALT},
    {SDLK_RALT, VXK_ALT},
    {SDLK_PAUSE, VXK_PAUSE},
    {SDLK_CAPSLOCK, VXK_CAPSLOCK},
    {SDLK_ESCAPE, VXK_ESCAPE},
    {SDLK_SPACE, VXK_SPACE},
    {SDLK_PAGEUP, VXK_PAGEUP},
    {SDLK_PAGEDOWN, VXK_PAGEDOWN},
    {SDLK_END, VXK_END},
    {SDLK_HOME, VXK_HOME},
    {SDLK_LEFT, VXK_LEFT},
    {SDLK_UP, VXK_UP},
    {SDLK_RIGHT, VXK_RIGHT},
    {SDLK_DOWN, VXK_DOWN},
    {SDLK_PRINTSCREEN, VXK_PRINTSCREEN},
    {SDLK_INSERT, VXK_INSERT},
    {SDLK_DELETE, VXK_DELETE},
    {SDLK_LGUI, VXK_LSUPER},
    {SDLK_RGUI, VXK_RSUPER},
    {SDLK_APPLICATION, VXK_APPLICATION},
    {SDLK_KP_MULTIPLY, VXK_NUMPAD_MULTIPLY},
    {SDLK_KP_PLUS, VXK_NUMPAD_ADD},
    {SDLK_KP_MINUS, VXK_NUMPAD_SUBTRACT},
    {SDLK_KP_PERIOD, VXK_NUMPAD_DECIMAL},
    {SDLK_KP_DIVIDE, VXK_NUMPAD_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VXK_NUMLOCK},
    {SDLK_SCROLLLOCK, VXK_SCROLLLOCK},
    {SDLK_SEMICOLON, VXK_SEMICOLON},
    {SDLK_EQUALS, VXK_EQUALS},
    {SDLK_COMMA, VXK_COMMA},
    {SDLK_MINUS, VXK_MINUS},
    {SDLK_PERIOD, VXK_PERIOD},
    {SDLK_SLASH, VXK_SLASH},
    {SDLK_BACKQUOTE, VXK_BACKQUOTE},
    {SDLK_LEFTBRACKET, VXK_LEFTBRACKET},
    {SDLK_BACKSLASH, VXK_BACKSLASH},
    {SDLK_RIGHTBRACKET, VXK_RIGHTBRACKET},
    {SDLK_QUOTE, VXK_QUOTE},
};

}  // namespace

// The runs and the table do not overlap, so the order of the tests does not change the result.
DWORD VirtualKeyOf(SDL_Keycode key)
{
    // Both sides count up together: SDLK_c lies 2 after SDLK_a and gives VXK_A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return VXK_A + DWORD(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return VXK_0 + DWORD(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VXK_F1 + DWORD(key - SDLK_F1);
    // A run of its own, because SDL's code for F13 does not follow the one for F12.
    if (key >= SDLK_F13 && key <= SDLK_F24) return VXK_F13 + DWORD(key - SDLK_F13);
    // The number pad's keycodes run 1 to 9, then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VXK_NUMPAD1 + DWORD(key - SDLK_KP_1);
    if (key == SDLK_KP_0) return VXK_NUMPAD0;
    // A plain search from the top; the table is short and needs no order.
    for (const KeyCode& named : kNamedKeys)
        if (named.key == key) return named.virtualKey;
    return 0;
}

}  // namespace vexa::sdl
