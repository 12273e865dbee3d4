// Parser of the headless runner's script. A line gives one or more input events, all with the
// line's AFTER; '#' at the start of a word begins a comment. Anything unexpected refuses the
// line, so a typo never runs as a silently different test.
#include "script.h"

#include "../keys.h"

#include <windows.h>

#include <sstream>

namespace qp::headless {
namespace {

// Thrown by the helpers below and caught only in ParseScript, where its reason becomes the
// script's error text.
struct LineError {
    std::string reason;
};

// Decodes UTF-8; a malformed sequence refuses the line.
std::u32string Decode(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 110xxxxx has one continuation byte, 1110xxxx
        // two, 11110xxx three. A stray continuation byte or a byte of 0xF8 and up as a lead gives
        // -1. For example, 0xC3 >> 5 is 6, so it has one extra byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1
                               : (c >> 4) == 14  ? 2
                               : (c >> 3) == 30  ? 3
                                                 : -1;
        if (extra < 0)
            throw LineError{"bad UTF-8"};
        // 0x3F >> extra keeps the lead's payload bits: 0x1F for two-byte forms, 0x0F for three,
        // 0x07 for four.
        char32_t value = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size())
                throw LineError{"bad UTF-8"};
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2)
                throw LineError{"bad UTF-8"};
            // Worked example: C3 A9 starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9.
            value = (value << 6) | (next & 0x3F);
        }
        // Four-byte forms can carry up to 0x1FFFFF, and anything past the last code point 0x10FFFF
        // is refused.
        if (value > 0x10FFFF)
            throw LineError{"bad UTF-8"};
        out += value;
        i += extra + 1;
    }
    return out;
}

long Number(const std::string& word, long maximum, const char* what)
{
    // Only ASCII digits are accepted, at most 10 of them, so a sign, blank or empty word refuses
    // the line.
    if (word.empty() || word.size() > 10 || word.find_first_not_of("0123456789") != std::string::npos)
        throw LineError{std::string("bad ") + what + " '" + word + "'"};
    long value = std::stol(word);
    // The maximum is inclusive: a coordinate of 65535 passes, and 65536 is out of range.
    if (value > maximum)
        throw LineError{std::string(what) + " out of range: " + word};
    return value;
}

// A key to press: its virtual key, the character its press types (0 when none), and whether Shift
// is held.
struct Key {
    int vk = 0;
    char32_t ch = 0;
    bool shift = false;
};

Key KeyNamed(const std::string& name)
{
    static const struct {
        const char* name;
        int vk;
        char32_t ch;
    } named[] = {
        {"escape", VK_ESCAPE, 0x1B},
        {"space", VK_SPACE, U' '},
        {"enter", VK_RETURN, U'\r'},
        {"backspace", VK_BACK, 0x08},
        {"left", VK_LEFT, 0},
        {"right", VK_RIGHT, 0},
        {"delete", VK_DELETE, 0},
        {"up", VK_UP, 0},
        {"down", VK_DOWN, 0},
        {"home", VK_HOME, 0},
        {"end", VK_END, 0},
    };
    // Multi-letter names are tried first. Otherwise the word must be one character the US layout
    // types, e.g. "?" gives VK_OEM_2 with Shift, and "A" gives 'A' with Shift.
    for (const auto& n : named)
        if (name == n.name)
            return {n.vk, n.ch, false};
    std::u32string chars = Decode(name);
    if (chars.size() == 1) {
        KeyOfChar key = KeyForChar(chars[0]);
        if (key.vk)
            return {key.vk, chars[0], key.shift};
    }
    throw LineError{"unknown key '" + name + "'"};
}

// Demands exactly count words. With three words and count 2, the error names args[2].
void Expect(const std::vector<std::string>& args, size_t count)
{
    if (args.size() < count)
        throw LineError{"missing argument"};
    if (args.size() > count)
        throw LineError{"extra argument '" + args[count] + "'"};
}

// The caller guarantees at least two words. Coordinates are 0..65535.
InputEvent Mouse(InputEvent::Type type, int button, const std::vector<std::string>& args)
{
    InputEvent e;
    e.type = type;
    e.button = button;
    e.x = static_cast<int>(Number(args[0], 65535, "coordinate"));
    e.y = static_cast<int>(Number(args[1], 65535, "coordinate"));
    return e;
}

// Only a press carries the typed character; a release leaves ch at its default.
InputEvent KeyEvent(InputEvent::Type type, const Key& key, bool alt)
{
    InputEvent e;
    e.type = type;
    e.vk = key.vk;
    e.shift = key.shift;
    e.alt = alt;
    if (type == InputEvent::KeyDown)
        e.ch = key.ch;
    return e;
}

// The events of one line without its AFTER. rest is the text after the action word.
std::vector<InputEvent> LineEvents(const std::string& action, const std::vector<std::string>& args,
                                   const std::string& rest)
{
    if (action == "move") {
        Expect(args, 2);
        return {Mouse(InputEvent::MouseMove, 0, args)};
    }
    if (action == "down") {
        // After the two coordinates, "down" takes optional shift and ctrl words, each at most
        // once.
        if (args.size() < 2)
            throw LineError{"missing argument"};
        InputEvent e = Mouse(InputEvent::MouseDown, 0, args);
        for (size_t i = 2; i < args.size(); ++i) {
            // Points at the modifier field the word sets; any other word gives null and refuses
            // the line.
            bool* flag = args[i] == "shift" ? &e.shift : args[i] == "ctrl" ? &e.ctrl
                                                                           : nullptr;
            if (!flag)
                throw LineError{"extra argument '" + args[i] + "'"};
            if (*flag)
                throw LineError{"repeated '" + args[i] + "'"};
            *flag = true;
        }
        return {e};
    }
    if (action == "up" || action == "rdown" || action == "rup") {
        Expect(args, 2);
        // rdown is the only press here; up and rup both release. Button 0 is for up, and 1 for
        // rdown and rup.
        bool up = action != "rdown";
        return {Mouse(up ? InputEvent::MouseUp : InputEvent::MouseDown, action == "up" ? 0 : 1, args)};
    }
    if (action == "keydown" || action == "keyup" || action == "key") {
        Expect(args, 1);
        Key key = KeyNamed(args[0]);
        if (action == "keydown")
            return {KeyEvent(InputEvent::KeyDown, key, false)};
        if (action == "keyup")
            return {KeyEvent(InputEvent::KeyUp, key, false)};
        // "key" is a press and its release, both at the line's AFTER.
        return {KeyEvent(InputEvent::KeyDown, key, false), KeyEvent(InputEvent::KeyUp, key, false)};
    }
    if (action == "text") {
        // rest keeps inner blanks, so "text a b" types 'a', ' ', 'b'.
        if (rest.empty())
            throw LineError{"missing argument"};
        std::vector<InputEvent> events;
        for (char32_t c : Decode(rest)) {
            InputEvent e;
            e.type = InputEvent::Text;
            e.ch = c;
            events.push_back(e);
        }
        return events;
    }
    if (action == "alt") {
        Expect(args, 1);
        std::u32string chars = Decode(args[0]);
        // Only a single layout character is taken, so named keys such as "enter" are refused here.
        KeyOfChar key = chars.size() == 1 ? KeyForChar(chars[0]) : KeyOfChar{};
        if (!key.vk)
            throw LineError{"unknown key '" + args[0] + "'"};
        Key alt{VK_MENU, 0, false};
        // chars[0] exists because a nonzero vk arises only when chars holds exactly one character.
        Key k{key.vk, chars[0], key.shift};
        InputEvent altUp = KeyEvent(InputEvent::KeyUp, alt, false);
        // Order is Alt down, key down, key up, Alt up. The first three carry the alt flag; the Alt
        // release does not.
        return {KeyEvent(InputEvent::KeyDown, alt, true), KeyEvent(InputEvent::KeyDown, k, true),
                KeyEvent(InputEvent::KeyUp, k, true), altUp};
    }
    if (action == "close") {
        Expect(args, 0);
        InputEvent e;
        e.type = InputEvent::Close;
        return {e};
    }
    throw LineError{"unknown action '" + action + "'"};
}

// Cuts the comment: a '#' at the start of the line or after a blank.
std::string WithoutComment(const std::string& line)
{
    // A '#' inside a word is kept, so "C#" stays whole.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    return line;
}

std::string Trimmed(const std::string& s)
{
    // '\r' is trimmed too, so lines ending in CRLF parse the same.
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

Script ParseScript(std::istream& in)
{
    Script script;
    std::string raw;
    // Starts at 0, so the first line may use any frame count.
    long previousAfter = 0;
    for (int lineNumber = 1; std::getline(in, raw); ++lineNumber) {
        std::string line = Trimmed(WithoutComment(raw));
        if (line.empty())
            continue;
        try {
            std::istringstream words(line);
            std::string afterWord, action;
            // A missing word leaves its string empty; an empty afterWord then fails in Number.
            words >> afterWord >> action;
            long after = Number(afterWord, 1000000000, "frame count");
            if (action.empty())
                throw LineError{"missing action"};
            if (after < previousAfter)
                throw LineError{"frame count goes back from " + std::to_string(previousAfter)};
            // The rest of the line after the action word and its blanks: text's typed characters.
            std::string rest;
            // The remainder starts with the blank after the action, which Trimmed removes.
            std::getline(words, rest);
            rest = Trimmed(rest);
            std::vector<std::string> args;
            std::istringstream argWords(rest);
            for (std::string w; argWords >> w;)
                args.push_back(w);
            // Every event of the line shares its AFTER.
            for (const InputEvent& e : LineEvents(action, args, rest))
                script.events.push_back({after, e});
            // Updated only once the whole line has parsed.
            previousAfter = after;
        } catch (const LineError& e) {
            // One bad line empties the whole script, so nothing of it runs. errorLine counts from
            // 1, including blank and comment lines.
            script.events.clear();
            script.errorLine = lineNumber;
            script.error = e.reason;
            return script;
        }
    }
    return script;
}

}  // namespace qp::headless
