/* A panel-like dock for the package test: a 40 px strip along the bottom of the screen that
 * declares itself a dock (_NET_WM_WINDOW_TYPE_DOCK) and reserves its strip (_NET_WM_STRUT and
 * _NET_WM_STRUT_PARTIAL), as a desktop's panel does. It stays until it is killed.
 *   test_dock [HEIGHT]        (the display from DISPLAY) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const int height = argc > 1 ? atoi(argv[1]) : 40;
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "test_dock: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), screenHeight = DisplayHeight(display, screen);
    /* Pure green: no program draws it across a whole strip, so a screenshot shows the dock. */
    const Window dock = XCreateSimpleWindow(display, RootWindow(display, screen), 0, screenHeight - height,
                                            (unsigned)width, (unsigned)height, 0, 0, 0x00FF00);
    XStoreName(display, dock, "test_dock");
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dockType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, dock, type, XA_ATOM, 32, PropModeReplace, (const unsigned char*)&dockType, 1);
    /* left, right, top, bottom; then the start and end of each strip along its edge. */
    long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, (const unsigned char*)strut, 4);
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, (const unsigned char*)strut, 12);
    XMapWindow(display, dock);
    XSync(display, False);
    printf("dock %dx%d at 0,%d\n", width, height, screenHeight - height);
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
