// x11_desktop.cpp: the X display server's answers the window needs beyond SDL's,
// through Xlib on the display SDL opened; without X in the build, the answers of a
// desktop that does what SDL asks.
#include "hosts/window/x11_desktop.h"

#ifdef TANGLOO_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <optional>
#endif

namespace window {

#ifdef TANGLOO_WINDOW_X11
std::optional<XWindowOf> x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return XWindowOf{info.info.x11.display, info.info.x11.window};
}

namespace {

// The window a window manager names as its own on `of` (_NET_SUPPORTING_WM_CHECK), 0 when none.
::Window supporting_window(Display* display, ::Window of) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window found = 0;
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<::Window*>(data);
    if (data) XFree(data);
    return found;
}

bool supports(Display* display, ::Window root, Atom wanted) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

}  // namespace

bool desktop_has_window_manager(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) return false;
    // A window manager that names its check window, and is still running: the check
    // window names itself (a stale one left by a manager that ended does not, or is gone).
    const ::Window root = DefaultRootWindow(x->display);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const ::Window manager = supporting_window(x->display, root);
    const bool alive = manager != 0 && supporting_window(x->display, manager) == manager;
    XSync(x->display, False);
    XSetErrorHandler(previous);
    return alive;
}

bool desktop_does_fullscreen(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) return true;
    return desktop_has_window_manager(window) &&
           supports(x->display, DefaultRootWindow(x->display), XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False));
}

void ignore_pointer_elsewhere(SDL_Window* window) {
    const auto x = x_window_of(window);
    int opcode = 0, event = 0, error = 0;
    if (!x || !XQueryExtension(x->display, "XInputExtension", &opcode, &event, &error)) return;
    // An empty mask takes back what this client selected on the root window.
    unsigned char nothing[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask{XIAllMasterDevices, int(sizeof nothing), nothing};
    XISelectEvents(x->display, DefaultRootWindow(x->display), &mask, 1);
    XFlush(x->display);
}

#else

bool desktop_does_fullscreen(SDL_Window*) { return true; }
bool desktop_has_window_manager(SDL_Window*) { return false; }
void ignore_pointer_elsewhere(SDL_Window*) {}

#endif

}  // namespace window
