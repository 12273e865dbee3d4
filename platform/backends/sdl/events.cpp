// The desktop backend's input: SDL events become InputEvents, mouse positions in logical
// pixels, keys as virtual keys of a US layout (keys.h), typed text one character an event.
// Every pump ends with what events may have missed: Escape and Space as the keyboard holds them
// now (a burst that overflows SDL's queue drops key events), a close while the window has been
// destroyed from outside, and, after a termination signal (SDL_QUIT), the end of the program.
#include "sdl.h"
#include "../keys.h"

#include <algorithm>

namespace qp::sdl {
namespace {

// Modifiers as of the event being translated. SDL_GetModState() already tells the state after
// every event pumped so far, so the state is followed through the key events instead.
unsigned modifiers = KMOD_NONE;

// The keys taken from the keyboard itself, and whether the program was last told each is down.
constexpr int kSyncedKeys[] = {VK_ESCAPE, VK_SPACE};
bool toldDown[std::size(kSyncedKeys)] = {};

bool quitting = false;   // a termination signal arrived: key input no longer counts
bool pumpEnded = false;  // the current pump's end was added; the next empty poll ends it

// A key event of a synced key that repeats what the program was told already (a press or
// release found on the keyboard before its event came) is dropped; autorepeat presses stay.
bool AlreadyTold(const InputEvent& e, bool repeat)
{
    for (size_t i = 0; i < std::size(kSyncedKeys); ++i) {
        if (kSyncedKeys[i] != e.vk)
            continue;
        const bool down = e.type == InputEvent::KeyDown;
        if (down == toldDown[i] && !(down && repeat))
            return true;
        toldDown[i] = down;
    }
    return false;
}

void Modifiers(InputEvent& e)
{
    unsigned mod = modifiers;
    e.shift = (mod & KMOD_SHIFT) != 0;
    e.ctrl = (mod & KMOD_CTRL) != 0;
    e.alt = (mod & KMOD_ALT) != 0;
}

// Escape pressed gives its character, as its event does.
InputEvent KeyEvent(int vk, bool down)
{
    InputEvent e;
    e.type = down ? InputEvent::KeyDown : InputEvent::KeyUp;
    e.vk = vk;
    Modifiers(e);
    if (down && vk == VK_ESCAPE)
        e.ch = 0x1B;
    return e;
}

void EndPump()
{
    if (quitting)
        return;
    if (WindowGone()) {
        InputEvent close;
        close.type = InputEvent::Close;
        display.pending.push_back(close);
    }
    bool down[std::size(kSyncedKeys)] = {};
    if (!RealKeysDown(kSyncedKeys, down))
        return;
    for (size_t i = 0; i < std::size(kSyncedKeys); ++i)
        if (down[i] != toldDown[i]) {
            toldDown[i] = down[i];
            display.pending.push_back(KeyEvent(kSyncedKeys[i], down[i]));
        }
}

int VirtualKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_F4: return VK_F4;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    }
    // Printable keys are named by the character they type unshifted.
    if (key > 0 && key < 128)
        return KeyForChar(static_cast<char32_t>(key)).vk;
    return 0;
}

void ToLogical(int x, int y, InputEvent& e)
{
    auto map = [](int v, int start, int size, int logical) {
        int64_t l = (static_cast<int64_t>(v) - start) * logical / size;
        return static_cast<int>(std::clamp<int64_t>(l, 0, logical - 1));
    };
    e.x = map(x, display.left, display.width, display.logicalWidth);
    e.y = map(y, display.top, display.height, display.logicalHeight);
}

void QueueText(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        int extra = *p < 0x80 ? 0 : *p >= 0xF0 ? 3
                                : *p >= 0xE0   ? 2
                                               : 1;
        char32_t c = extra == 0 ? *p : *p & (0x3F >> extra);
        ++p;
        for (int k = 0; k < extra && (*p & 0xC0) == 0x80; ++k, ++p)
            c = (c << 6) | (*p & 0x3F);
        InputEvent e;
        e.type = InputEvent::Text;
        e.ch = c;
        display.pending.push_back(e);
    }
}

// Turns one SDL event into an InputEvent; false for events the program does not see.
bool Translate(const SDL_Event& sdl, InputEvent& e)
{
    switch (sdl.type) {
    case SDL_MOUSEMOTION:
        e.type = InputEvent::MouseMove;
        ToLogical(sdl.motion.x, sdl.motion.y, e);
        Modifiers(e);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT &&
            sdl.button.button != SDL_BUTTON_MIDDLE)
            return false;
        e.type = sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
        e.button = sdl.button.button == SDL_BUTTON_LEFT ? 0 : sdl.button.button == SDL_BUTTON_RIGHT ? 1
                                                                                                    : 2;
        ToLogical(sdl.button.x, sdl.button.y, e);
        Modifiers(e);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        e.vk = VirtualKey(sdl.key.keysym.sym);
        modifiers = sdl.key.keysym.mod;
        e.type = sdl.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
        if (!e.vk || quitting || AlreadyTold(e, sdl.key.repeat != 0))
            return false;
        Modifiers(e);
        if (e.type == InputEvent::KeyDown) {
            // Control characters come with their keys; with ALT held, text input is silent, so
            // the key carries its character itself (ALT+Shift+'/' gives '?').
            if (e.vk == VK_ESCAPE)
                e.ch = 0x1B;
            else if (e.vk == VK_RETURN)
                e.ch = U'\r';
            else if (e.vk == VK_BACK)
                e.ch = 0x08;
            else if (e.alt)
                e.ch = CharForKey(e.vk, e.shift);
        }
        return true;
    }
    case SDL_TEXTINPUT:
        if (!(modifiers & KMOD_ALT) && !quitting)
            QueueText(sdl.text.text);
        return false;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The display may have lost any part of the window: all of it is shown again.
            ForgetShown();
            Present();
        }
        if (sdl.window.event != SDL_WINDOWEVENT_CLOSE)
            return false;
        e.type = InputEvent::Close;
        return true;
    case SDL_QUIT:
        // Only a termination signal: closing the window does not quit SDL (see Open).
        quitting = true;
        e.type = InputEvent::Quit;
        return true;
    }
    return false;
}

}  // namespace

void StartEvents()
{
    modifiers = SDL_GetModState();
}

bool Poll(InputEvent& event)
{
    for (;;) {
        if (!display.pending.empty()) {
            event = display.pending.front();
            display.pending.pop_front();
            return true;
        }
        SDL_Event sdl;
        if (SDL_PollEvent(&sdl)) {
            event = InputEvent{};
            if (Translate(sdl, event))
                return true;
            continue;
        }
        if (pumpEnded) {
            pumpEnded = false;
            return false;
        }
        pumpEnded = true;
        EndPump();
    }
}

void Wait(int timeoutMs)
{
    if (!display.pending.empty())
        return;
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

}  // namespace qp::sdl
