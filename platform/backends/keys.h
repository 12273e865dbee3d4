// Characters and virtual keys of a US keyboard layout: which key types a character (and
// whether Shift is needed), and which character a key gives. Shared by the backends, so a
// scripted key, a real one and a browser's become the same virtual key.
//   KeyForChar(U'?')  -> {VK_OEM_2, shift}      CharForKey(VK_OEM_2, true) -> U'?'
// Letters are their upper-case codes; digits and punctuation share the table below.
#pragma once

#include <windows.h>

namespace qp {

// Keys of punctuation characters on a US keyboard.
inline constexpr int VK_OEM_1 = 0xBA;       // ; :
inline constexpr int VK_OEM_PLUS = 0xBB;    // = +
inline constexpr int VK_OEM_COMMA = 0xBC;   // , <
inline constexpr int VK_OEM_MINUS = 0xBD;   // - _
inline constexpr int VK_OEM_PERIOD = 0xBE;  // . >
inline constexpr int VK_OEM_2 = 0xBF;       // / ?
inline constexpr int VK_OEM_3 = 0xC0;       // ` ~
inline constexpr int VK_OEM_4 = 0xDB;       // [ {
inline constexpr int VK_OEM_5 = 0xDC;       // \ |
inline constexpr int VK_OEM_6 = 0xDD;       // ] }
inline constexpr int VK_OEM_7 = 0xDE;       // ' "

struct KeyOfChar {
    int vk = 0;  // 0: no key of the layout types this character
    bool shift = false;
};

struct KeyChars {
    int vk;
    char plain, shifted;
};

// clang-format off
inline constexpr KeyChars kUsLayout[] = {
    {'0', '0', ')'}, {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'},
    {'5', '5', '%'}, {'6', '6', '^'}, {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('},
    {VK_SPACE, ' ', ' '}, {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'},
};
// clang-format on

inline KeyOfChar KeyForChar(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return {static_cast<int>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z')
        return {static_cast<int>(c), true};
    for (const KeyChars& k : kUsLayout) {
        if (c == static_cast<char32_t>(k.plain))
            return {k.vk, false};
        if (c == static_cast<char32_t>(k.shifted))
            return {k.vk, true};
    }
    return {};
}

// The character that vk types, with or without Shift; 0 when the key types none.
inline char32_t CharForKey(int vk, bool shift)
{
    if (vk >= 'A' && vk <= 'Z')
        return shift ? vk : vk - 'A' + 'a';
    for (const KeyChars& k : kUsLayout)
        if (k.vk == vk)
            return shift ? k.shifted : k.plain;
    return 0;
}

}  // namespace qp
