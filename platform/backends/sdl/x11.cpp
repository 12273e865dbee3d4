// What SDL does not tell the desktop backend under X11: the real keyboard state of single
// keys (SDL's own comes from events, which its queue drops when a burst overflows it), and
// that the window was destroyed from outside (SDL gives no event for it, and the next request
// on the window would end the process in Xlib's default error handler). Elsewhere, or before
// the window exists, nothing is known: RealKeysDown says so and the window never counts as gone.
#include "sdl.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace qp::sdl {
namespace {

::Display* xDisplay = nullptr;
::Window xWindow = 0;
bool windowGone = false;
XErrorHandler previousHandler = nullptr;

// Errors about our window once it is gone are expected, and so are those of windows that SDL
// then takes from failed replies about it (a parent or root read from nothing). Every other
// error goes on to the handler that was there before (SDL's, which ends in Xlib's default).
int OnXError(::Display* display, XErrorEvent* error)
{
    const bool badWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (xWindow && error->resourceid == xWindow && badWindow)
        windowGone = true;
    if (windowGone && (badWindow || error->error_code == BadMatch))
        return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

// Sees every X event as SDL reads it, before its queue can drop anything; none is queued.
int FilterEvents(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT)
        return 1;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == xWindow)
        windowGone = true;
    return 0;
}

}  // namespace

void WatchX11(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    xDisplay = info.info.x11.display;
    xWindow = info.info.x11.window;
    previousHandler = XSetErrorHandler(OnXError);
    SDL_SetEventFilter(FilterEvents, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void EndX11()
{
    // Requests on a destroyed window fail only when they reach the server: they must be
    // answered while OnXError still takes their errors.
    if (xDisplay)
        XSync(xDisplay, False);
    xDisplay = nullptr;
}

bool WindowGone()
{
    return windowGone;
}

bool RealKeysDown(std::span<const int> vks, std::span<bool> down)
{
    if (!xDisplay)
        return false;
    char keys[32] = {};
    XQueryKeymap(xDisplay, keys);
    for (size_t i = 0; i < vks.size() && i < down.size(); ++i) {
        const KeySym sym = vks[i] == VK_ESCAPE ? XK_Escape : vks[i] == VK_SPACE ? XK_space
                                                                                : NoSymbol;
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(xDisplay, sym);
        if (!code)
            return false;
        down[i] = (keys[code / 8] >> (code % 8)) & 1;
    }
    return true;
}

}  // namespace qp::sdl
