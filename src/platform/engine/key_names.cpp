/*
 * Decides whether a text is the name of a key or controller button. A name passes in one of two
 * ways: it stands in a fixed table of longer names, or it is a single UTF-8 character that is
 * neither blank, control nor a small ASCII letter. IsKeyName tries the table first, then has
 * OneCharacter decode the text to a code point and judges that number. The only shared state is
 * the table, which is built once and not changed afterwards, and the text itself is never altered
 * or kept.
 */
#include "platform/engine/key_names.h"

#include <cstdint>
#include <unordered_set>

namespace kerbside {

namespace {

// SDL 2's names of the keys that are not a character (SDL_GetScancodeName), and the desktop
// driver's names of the controller's buttons.
const std::unordered_set<std::string_view>& NamedKeys() {
    // The set is built on the first call and kept until the program ends; C++ makes that first
    // construction happen once even when threads race for it. Its entries are views of string
    // literals, which live as long as the program, so no text is copied and a lookup needs no
    // temporary string. Matching is exact in case, spaces and punctuation: "Left Shift" is found,
    // "left shift" and "LeftShift" are not. "Keypad A" and "Pad A" are separate entries, the first
    // a key and the second a controller button. A name longer than one character has to be listed
    // here to be accepted.
    static const std::unordered_set<std::string_view> names{"AC Back",
                                                            "AC Bookmarks",
                                                            "AC Forward",
                                                            "AC Home",
                                                            "AC Refresh",
                                                            "AC Search",
                                                            "AC Stop",
                                                            "Again",
                                                            "AltErase",
                                                            "App1",
                                                            "App2",
                                                            "Application",
                                                            "AudioFastForward",
                                                            "AudioMute",
                                                            "AudioNext",
                                                            "AudioPlay",
                                                            "AudioPrev",
                                                            "AudioRewind",
                                                            "AudioStop",
                                                            "Backspace",
                                                            "BrightnessDown",
                                                            "BrightnessUp",
                                                            "Calculator",
                                                            "Call",
                                                            "Cancel",
                                                            "CapsLock",
                                                            "Clear",
                                                            "Clear / Again",
                                                            "Computer",
                                                            "Copy",
                                                            "CrSel",
                                                            "CurrencySubUnit",
                                                            "CurrencyUnit",
                                                            "Cut",
                                                            "DecimalSeparator",
                                                            "Delete",
                                                            "DisplaySwitch",
                                                            "Down",
                                                            "Eject",
                                                            "End",
                                                            "EndCall",
                                                            "Escape",
                                                            "ExSel",
                                                            "Execute",
                                                            "F1",
                                                            "F10",
                                                            "F11",
                                                            "F12",
                                                            "F13",
                                                            "F14",
                                                            "F15",
                                                            "F16",
                                                            "F17",
                                                            "F18",
                                                            "F19",
                                                            "F2",
                                                            "F20",
                                                            "F21",
                                                            "F22",
                                                            "F23",
                                                            "F24",
                                                            "F3",
                                                            "F4",
                                                            "F5",
                                                            "F6",
                                                            "F7",
                                                            "F8",
                                                            "F9",
                                                            "Find",
                                                            "Help",
                                                            "Home",
                                                            "Insert",
                                                            "KBDIllumDown",
                                                            "KBDIllumToggle",
                                                            "KBDIllumUp",
                                                            "Keypad !",
                                                            "Keypad #",
                                                            "Keypad %",
                                                            "Keypad &",
                                                            "Keypad &&",
                                                            "Keypad (",
                                                            "Keypad )",
                                                            "Keypad *",
                                                            "Keypad +",
                                                            "Keypad +/-",
                                                            "Keypad ,",
                                                            "Keypad -",
                                                            "Keypad .",
                                                            "Keypad /",
                                                            "Keypad 0",
                                                            "Keypad 00",
                                                            "Keypad 000",
                                                            "Keypad 1",
                                                            "Keypad 2",
                                                            "Keypad 3",
                                                            "Keypad 4",
                                                            "Keypad 5",
                                                            "Keypad 6",
                                                            "Keypad 7",
                                                            "Keypad 8",
                                                            "Keypad 9",
                                                            "Keypad :",
                                                            "Keypad <",
                                                            "Keypad =",
                                                            "Keypad = (AS400)",
                                                            "Keypad >",
                                                            "Keypad @",
                                                            "Keypad A",
                                                            "Keypad B",
                                                            "Keypad Backspace",
                                                            "Keypad Binary",
                                                            "Keypad C",
                                                            "Keypad Clear",
                                                            "Keypad ClearEntry",
                                                            "Keypad D",
                                                            "Keypad Decimal",
                                                            "Keypad E",
                                                            "Keypad Enter",
                                                            "Keypad F",
                                                            "Keypad Hexadecimal",
                                                            "Keypad MemAdd",
                                                            "Keypad MemClear",
                                                            "Keypad MemDivide",
                                                            "Keypad MemMultiply",
                                                            "Keypad MemRecall",
                                                            "Keypad MemStore",
                                                            "Keypad MemSubtract",
                                                            "Keypad Octal",
                                                            "Keypad Space",
                                                            "Keypad Tab",
                                                            "Keypad XOR",
                                                            "Keypad ^",
                                                            "Keypad {",
                                                            "Keypad |",
                                                            "Keypad ||",
                                                            "Keypad }",
                                                            "Left",
                                                            "Left Alt",
                                                            "Left Ctrl",
                                                            "Left GUI",
                                                            "Left Shift",
                                                            "Mail",
                                                            "MediaSelect",
                                                            "Menu",
                                                            "ModeSwitch",
                                                            "Mute",
                                                            "Numlock",
                                                            "Oper",
                                                            "Out",
                                                            "PageDown",
                                                            "PageUp",
                                                            "Paste",
                                                            "Pause",
                                                            "Power",
                                                            "PrintScreen",
                                                            "Prior",
                                                            "Return",
                                                            "Right",
                                                            "Right Alt",
                                                            "Right Ctrl",
                                                            "Right GUI",
                                                            "Right Shift",
                                                            "ScrollLock",
                                                            "Select",
                                                            "Separator",
                                                            "Sleep",
                                                            "SoftLeft",
                                                            "SoftRight",
                                                            "Space",
                                                            "Stop",
                                                            "SysReq",
                                                            "Tab",
                                                            "ThousandsSeparator",
                                                            "Undo",
                                                            "Up",
                                                            "VolumeDown",
                                                            "VolumeUp",
                                                            "WWW",
                                                            "Pad A",
                                                            "Pad B",
                                                            "Pad X",
                                                            "Pad Y",
                                                            "Pad Back",
                                                            "Pad Guide",
                                                            "Pad Start",
                                                            "Pad Leftstick",
                                                            "Pad Rightstick",
                                                            "Pad Leftshoulder",
                                                            "Pad Rightshoulder",
                                                            "Pad Dpup",
                                                            "Pad Dpdown",
                                                            "Pad Dpleft",
                                                            "Pad Dpright",
                                                            "Pad Misc1",
                                                            "Pad Paddle1",
                                                            "Pad Paddle2",
                                                            "Pad Paddle3",
                                                            "Pad Paddle4",
                                                            "Pad Touchpad"};
    return names;
}

// The one character of a character key's name, or nothing when the name is not one UTF-8
// character.
bool OneCharacter(std::string_view name, uint32_t& code) {
    // An empty view has no first byte to read. This return, like the other failing ones, means
    // that the caller must not use the code.
    if (name.empty()) return false;
    // Plain char may be signed. Without the cast the byte 0xC3 could become -61, pass the test for
    // values below 0x80 and be taken for a one-byte character.
    const auto lead = static_cast<unsigned char>(name[0]);
    // Zero stays in place for a byte that cannot begin a character: 0x80 to 0xBF are continuation
    // bytes, 0xC0 and 0xC1 could only begin needlessly long forms of ASCII, and 0xF5 upward would
    // lie beyond the last Unicode code point, U+10FFFF.
    size_t length = 0;
    // The first byte alone tells how many bytes the character takes: "A" is 0x41 and takes one,
    // "é" starts with 0xC3 and takes two, "€" starts with 0xE2 and takes three.
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead < 0xE0)
        length = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3;
    else if (lead >= 0xF0 && lead < 0xF5)
        length = 4;
    // The whole name has to be that one character. "AB" has a first byte that promises one byte
    // but a size of 2, so it fails, and so does a character cut short. Equal sizes also keep the
    // loop below inside the view.
    if (length == 0 || name.size() != length) return false;
    // The first byte of a longer character spends its top bits on the length, and the mask strips
    // them: 0x7F shifted right by 2 is 0x1F, by 3 is 0x0F and by 4 is 0x07. For "é", 0xC3 leaves
    // 3. A one-byte character skips the mask, since shifting by 1 gives 0x3F, which would turn "A"
    // (0x41) into 1.
    code = length == 1 ? lead : lead & (0x7F >> length);
    // Starts after the first byte, so a one-byte character passes straight through with its code
    // complete.
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(name[i]);
        // A continuation byte has 10 as its top two bits. The byte 0x41 after 0xC3 gives 0x40 here
        // and fails, although the size was right. By then the code holds a partial value, which is
        // why it counts only when the result is true.
        if ((next & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits below those gathered so far. For "é", 3 shifted by
        // six is 0xC0, and 0xA9 adds 0x29, giving 0xE9. For "€" the value goes from 2 to 0x82 to
        // 0x20AC. Four bytes give at most 21 bits, so 32 are enough.
        code = code << 6 | (next & 0x3F);
    }
    return true;
}

}  // namespace

// The answer depends on the text alone, not on which keys the present keyboard or controller has.
// An empty name is refused: it is not in the table and OneCharacter turns it down.
bool IsKeyName(std::string_view name) {
    // The table has to come first, because its names are longer than one character and would fail
    // the decoding below.
    if (NamedKeys().count(name) != 0) return true;
    uint32_t code = 0;
    // Longer names missing from the table end here, such as "space" in small letters or "F25",
    // along with text that does not decode.
    if (!OneCharacter(name, code)) return false;
    // Blanks and control characters are named keys ("Space", "Tab"); SDL names letters in capitals.
    const bool control = code <= 0x20 || (code >= 0x7F && code < 0xA0);
    // InputState looks keys up by exact text, so "a" would never match a key reported as "A";
    // refusing it here shows the mistake instead of accepting a name that stays silent. "A"
    // (0x41), "7" and ";" pass, while "a" (0x61) and a single space (0x20) do not. The letter test
    // covers ASCII alone, so "é" (0xE9) passes as it stands.
    return !control && !(code >= 'a' && code <= 'z');
}

}  // namespace kerbside
