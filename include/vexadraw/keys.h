/** @file
 * Names of the keyboard's virtual-key codes: the codes that key events carry
 * in VXEVENT::dwKey and that GetKeyList reports. A key's code names the key,
 * not the character it types: letters are their capitals whatever the Shift
 * state, and both Shift keys (both Control keys, both Alt keys) share one
 * code. For typed characters, start text input (VexaStartTextInput) and read
 * VXEVENT_TEXTINPUT events. A key without a code arrives with dwKey 0. */
#ifndef VEXADRAW_KEYS_H
#define VEXADRAW_KEYS_H

/* ---- Editing and control keys */
#define VXK_BACKSPACE   0x08u /**< Backspace */
#define VXK_TAB         0x09u /**< Tab */
#define VXK_RETURN      0x0Du /**< Return, and Enter on the number pad */
#define VXK_PAUSE       0x13u /**< Pause */
#define VXK_ESCAPE      0x1Bu /**< Escape */
#define VXK_SPACE       0x20u /**< the space bar */
#define VXK_PAGEUP      0x21u /**< Page Up */
#define VXK_PAGEDOWN    0x22u /**< Page Down */
#define VXK_END         0x23u /**< End */
#define VXK_HOME        0x24u /**< Home */
#define VXK_LEFT        0x25u /**< the left arrow */
#define VXK_UP          0x26u /**< the up arrow */
#define VXK_RIGHT       0x27u /**< the right arrow */
#define VXK_DOWN        0x28u /**< the down arrow */
#define VXK_PRINTSCREEN 0x2Cu /**< Print Screen */
#define VXK_INSERT      0x2Du /**< Insert */
#define VXK_DELETE      0x2Eu /**< Delete (the editing key, not Backspace) */

/* ---- Modifiers and locks */
#define VXK_SHIFT       0x10u /**< either Shift key */
#define VXK_CONTROL     0x11u /**< either Control key */
#define VXK_ALT         0x12u /**< either Alt key */
#define VXK_CAPSLOCK    0x14u /**< Caps Lock */
#define VXK_LSUPER      0x5Bu /**< the left system (logo) key */
#define VXK_RSUPER      0x5Cu /**< the right system (logo) key */
#define VXK_APPLICATION 0x5Du /**< the context-menu key */
#define VXK_NUMLOCK     0x90u /**< Num Lock */
#define VXK_SCROLLLOCK  0x91u /**< Scroll Lock */

/* ---- Digits of the main block: their characters, '0' to '9' */
#define VXK_0 0x30u /**< the 0 key above the letters */
#define VXK_1 0x31u /**< the 1 key above the letters */
#define VXK_2 0x32u /**< the 2 key above the letters */
#define VXK_3 0x33u /**< the 3 key above the letters */
#define VXK_4 0x34u /**< the 4 key above the letters */
#define VXK_5 0x35u /**< the 5 key above the letters */
#define VXK_6 0x36u /**< the 6 key above the letters */
#define VXK_7 0x37u /**< the 7 key above the letters */
#define VXK_8 0x38u /**< the 8 key above the letters */
#define VXK_9 0x39u /**< the 9 key above the letters */

/* ---- Letters: their capital characters, 'A' to 'Z' */
#define VXK_A 0x41u /**< the key that types a */
#define VXK_B 0x42u /**< the key that types b */
#define VXK_C 0x43u /**< the key that types c */
#define VXK_D 0x44u /**< the key that types d */
#define VXK_E 0x45u /**< the key that types e */
#define VXK_F 0x46u /**< the key that types f */
#define VXK_G 0x47u /**< the key that types g */
#define VXK_H 0x48u /**< the key that types h */
#define VXK_I 0x49u /**< the key that types i */
#define VXK_J 0x4Au /**< the key that types j */
#define VXK_K 0x4Bu /**< the key that types k */
#define VXK_L 0x4Cu /**< the key that types l */
#define VXK_M 0x4Du /**< the key that types m */
#define VXK_N 0x4Eu /**< the key that types n */
#define VXK_O 0x4Fu /**< the key that types o */
#define VXK_P 0x50u /**< the key that types p */
#define VXK_Q 0x51u /**< the key that types q */
#define VXK_R 0x52u /**< the key that types r */
#define VXK_S 0x53u /**< the key that types s */
#define VXK_T 0x54u /**< the key that types t */
#define VXK_U 0x55u /**< the key that types u */
#define VXK_V 0x56u /**< the key that types v */
#define VXK_W 0x57u /**< the key that types w */
#define VXK_X 0x58u /**< the key that types x */
#define VXK_Y 0x59u /**< the key that types y */
#define VXK_Z 0x5Au /**< the key that types z */

/* ---- The number pad (its Enter key is VXK_RETURN) */
#define VXK_NUMPAD0         0x60u /**< 0 on the number pad */
#define VXK_NUMPAD1         0x61u /**< 1 on the number pad */
#define VXK_NUMPAD2         0x62u /**< 2 on the number pad */
#define VXK_NUMPAD3         0x63u /**< 3 on the number pad */
#define VXK_NUMPAD4         0x64u /**< 4 on the number pad */
#define VXK_NUMPAD5         0x65u /**< 5 on the number pad */
#define VXK_NUMPAD6         0x66u /**< 6 on the number pad */
#define VXK_NUMPAD7         0x67u /**< 7 on the number pad */
#define VXK_NUMPAD8         0x68u /**< 8 on the number pad */
#define VXK_NUMPAD9         0x69u /**< 9 on the number pad */
#define VXK_NUMPAD_MULTIPLY 0x6Au /**< * on the number pad */
#define VXK_NUMPAD_ADD      0x6Bu /**< + on the number pad */
#define VXK_NUMPAD_SUBTRACT 0x6Du /**< - on the number pad */
#define VXK_NUMPAD_DECIMAL  0x6Eu /**< the decimal point on the number pad */
#define VXK_NUMPAD_DIVIDE   0x6Fu /**< / on the number pad */

/* ---- Function keys: a run from F1 */
#define VXK_F1  0x70u /**< F1 */
#define VXK_F2  0x71u /**< F2 */
#define VXK_F3  0x72u /**< F3 */
#define VXK_F4  0x73u /**< F4 */
#define VXK_F5  0x74u /**< F5 */
#define VXK_F6  0x75u /**< F6 */
#define VXK_F7  0x76u /**< F7 */
#define VXK_F8  0x77u /**< F8 */
#define VXK_F9  0x78u /**< F9 */
#define VXK_F10 0x79u /**< F10 */
#define VXK_F11 0x7Au /**< F11 */
#define VXK_F12 0x7Bu /**< F12 */
#define VXK_F13 0x7Cu /**< F13 */
#define VXK_F14 0x7Du /**< F14 */
#define VXK_F15 0x7Eu /**< F15 */
#define VXK_F16 0x7Fu /**< F16 */
#define VXK_F17 0x80u /**< F17 */
#define VXK_F18 0x81u /**< F18 */
#define VXK_F19 0x82u /**< F19 */
#define VXK_F20 0x83u /**< F20 */
#define VXK_F21 0x84u /**< F21 */
#define VXK_F22 0x85u /**< F22 */
#define VXK_F23 0x86u /**< F23 */
#define VXK_F24 0x87u /**< F24 */

/* ---- Punctuation: named after what the key types on a US layout; a key that
 * types none of these on the layout in use arrives as 0 */
#define VXK_SEMICOLON    0xBAu /**< the key that types ; (and :) */
#define VXK_EQUALS       0xBBu /**< the key that types = (and +) */
#define VXK_COMMA        0xBCu /**< the key that types , */
#define VXK_MINUS        0xBDu /**< the key that types - (and _) */
#define VXK_PERIOD       0xBEu /**< the key that types . */
#define VXK_SLASH        0xBFu /**< the key that types / (and ?) */
#define VXK_BACKQUOTE    0xC0u /**< the key that types ` (and ~) */
#define VXK_LEFTBRACKET  0xDBu /**< the key that types [ */
#define VXK_BACKSLASH    0xDCu /**< the key that types \\ */
#define VXK_RIGHTBRACKET 0xDDu /**< the key that types ] */
#define VXK_QUOTE        0xDEu /**< the key that types ' (and ") */

#endif
