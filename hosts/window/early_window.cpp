// early_window.cpp: the window opened on the host's own X connection and handed to SDL.
#include "hosts/window/early_window.h"

#include <string>
#include <string_view>

#include "hosts/window/video_driver.h"
#include "hosts/window/window_scale.h"

#ifdef TANGLOO_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xlibint.h>  // XESetError: errors caught per connection
#undef min
#undef max
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>
#include <sys/ipc.h>
#include <poll.h>
#include <sys/shm.h>
#include <unistd.h>


#include <bit>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "hosts/window/x11_desktop.h"
#endif

namespace window {

#ifdef TANGLOO_WINDOW_X11

struct EarlyWindow::Connection {
    Display* display = nullptr;
    ::Window window = 0;
    bool bypass_compositor = true;  // SDL's hints
    bool answer_pings = true;
    Atom stop = 0;  // the message that ends the passing on
};

namespace {

// A colour channel of 8 bits: where it lies in a pixel, or -1.
int channel_shift(unsigned long mask) {
    if (mask == 0) return -1;
    const int shift = std::countr_zero(mask);
    return (mask >> shift) == 0xFF ? shift : -1;
}

Rect intersection(const Rect& a, const Rect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return right > x && bottom > y ? Rect{x, y, right - x, bottom - y} : Rect{};
}

// The screens as SDL will see them, where that is plain: one monitor (the whole X
// screen without RandR), less what the desktop's _NET_WORKAREA leaves out. Nothing
// with several monitors: which of them comes first is SDL's to say.
std::optional<ScreenLayout> x_screens(Display* display) {
    const ::Window root = DefaultRootWindow(display);
    Rect first{0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    int event = 0, error = 0, major = 0, minor = 0;
    if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 5))) {
        int count = 0;
        XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
        const bool one = monitors && count == 1;
        if (one) first = {monitors[0].x, monitors[0].y, monitors[0].width, monitors[0].height};
        if (monitors) XRRFreeMonitors(monitors);
        if (!one) return std::nullopt;
    }
    ScreenLayout layout{first, first, {first}};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count >= 4) {
        const long* area = reinterpret_cast<const long*>(data);
        layout.first_usable = intersection(first, {int(area[0]), int(area[1]), int(area[2]), int(area[3])});
    }
    if (data) XFree(data);
    return layout;
}

// The name window managers and desktop files know the program's windows by, as SDL
// gives its own: SDL_VIDEO_X11_WMCLASS, else the executable's name.
std::string class_name() {
    if (const char* chosen = std::getenv("SDL_VIDEO_X11_WMCLASS")) return chosen;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return !error && !executable.filename().empty() ? executable.filename().string() : "tangloo";
}

// What the desktop is told of the window, as SDL tells it of a window it opens: a
// normal, resizable window of this process, at its own place, that takes the
// keyboard, is closed by asking, and answers pings.
struct Described {
    Display* display = nullptr;
    ::Window window = 0;
    bool bypass_compositor = true;
    bool answer_pings = true;
};

void describe(const Described& x, const WindowGeometry& geometry) {
    Display* d = x.display;
    const char* names[] = {"WM_DELETE_WINDOW",     "WM_TAKE_FOCUS", "_NET_WM_PING",           "_NET_WM_PID",
                           "_NET_WM_WINDOW_TYPE",  "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_BYPASS_COMPOSITOR",
                           "_NET_WM_NAME",         "UTF8_STRING"};
    enum { delete_window, take_focus, ping, pid, window_type, normal, bypass, net_name, utf8, count };
    Atom atoms[count];
    XInternAtoms(d, const_cast<char**>(names), count, False, atoms);

    std::string name = class_name();
    XSizeHints* size = XAllocSizeHints();
    XWMHints* hints = XAllocWMHints();
    XClassHint* named = XAllocClassHint();
    if (size && hints && named) {
        size->flags = USPosition | PMinSize;
        size->x = geometry.x;
        size->y = geometry.y;
        size->min_width = picture_base_width / 2;
        size->min_height = picture_base_height / 2;
        hints->flags = InputHint;
        hints->input = True;
        named->res_name = name.data();
        named->res_class = name.data();
        XSetWMProperties(d, x.window, nullptr, nullptr, nullptr, 0, size, hints, named);
    }
    XFree(size);
    XFree(hints);
    XFree(named);
    const long process = long(getpid());
    XChangeProperty(d, x.window, atoms[pid], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&process), 1);
    XChangeProperty(d, x.window, atoms[window_type], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms[normal]), 1);
    if (x.bypass_compositor) {
        const long yes = 1;
        XChangeProperty(d, x.window, atoms[bypass], XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&yes), 1);
    }
    Atom protocols[] = {atoms[delete_window], atoms[take_focus], atoms[ping]};
    XSetWMProtocols(d, x.window, protocols, x.answer_pings ? 3 : 2);
    static constexpr std::string_view title = "Tangloo";
    XStoreName(d, x.window, title.data());
    XChangeProperty(d, x.window, atoms[net_name], atoms[utf8], 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    // A frame with its decorations, as SDL asks of a desktop that knows Motif's hints.
    const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", True);
    if (motif != None) {
        const long decorated[5] = {1L << 1, 0, 1, 0, 0};
        XChangeProperty(d, x.window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(decorated),
                        5);
    }
}

// Errors on the early connection are its own: a request it makes that the server
// refuses (shared memory it cannot reach, a pixmap too large) is counted here and
// the picture goes another way, rather than reaching the process-wide handler (SDL's,
// once SDL has started), which ends the process.
int early_errors = 0;

void catch_own_errors(Display* display) {
    if (XExtCodes* codes = XAddExtension(display))
        XESetError(display, codes->extension, [](Display*, xError*, XExtCodes*, int* code) {
            ++early_errors;
            *code = 0;
            return 1;  // handled
        });
}

// Whether `display` (DISPLAY) is a server on this machine, which can share memory.
bool local_server(const char* display) {
    const std::string_view name = display ? display : "";
    return name.starts_with(':') || name.starts_with("unix:");
}

// The window's picture in memory: shared with a local X server when it takes it (the
// server paints the window straight from it), else the process's own, put through
// the connection. Either starts black.
class PictureMemory {
public:
    // `ready` says when to stop taking pages ahead of painting.
    PictureMemory(Display* display, size_t width, size_t height, const std::function<bool()>& ready)
        : display_(display), bytes_(width * height * 4) {
        int major = 0, minor = 0;
        Bool pixmaps = False;
        if (local_server(DisplayString(display)) && XShmQueryVersion(display, &major, &minor, &pixmaps) && pixmaps &&
            XShmPixmapFormat(display) == ZPixmap)
            share(ready);
        if (!shared_) {
            own_.reset(new uint32_t[width * height]);
            std::fill(own_.get(), own_.get() + width * height, 0);
        }
    }
    ~PictureMemory() {
        if (!shared_) return;
        XShmDetach(display_, &segment_);  // the server keeps it while a pixmap uses it
        XFlush(display_);
        shmdt(segment_.shmaddr);
    }
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;

    uint32_t* pixels() { return shared_ ? reinterpret_cast<uint32_t*>(segment_.shmaddr) : own_.get(); }

    // A pixmap of the picture, for `window`.
    Pixmap pixmap(::Window window, Visual* visual, unsigned depth, unsigned width, unsigned height) {
        if (shared_) return XShmCreatePixmap(display_, window, segment_.shmaddr, &segment_, width, height, depth);
        XImage* image = XCreateImage(display_, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(own_.get()), width, height,
                                     32, int(width * 4));
        if (!image) return 0;
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        const Pixmap made = XCreatePixmap(display_, window, width, height, depth);
        GC gc = XCreateGC(display_, made, 0, nullptr);
        XPutImage(display_, made, gc, image, 0, 0, 0, 0, width, height);
        XFreeGC(display_, gc);
        image->data = nullptr;  // the pixels are ours
        XDestroyImage(image);
        return made;
    }

private:
    void share(const std::function<bool()>& ready) {
        segment_.shmid = shmget(IPC_PRIVATE, bytes_, IPC_CREAT | 0600);
        if (segment_.shmid < 0) return;
        void* at = shmat(segment_.shmid, nullptr, 0);
        shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once the server and this process let go
        if (at == reinterpret_cast<void*>(-1)) return;
        segment_.shmaddr = static_cast<char*>(at);
        segment_.readOnly = False;
        const int errors = early_errors;
        XShmAttach(display_, &segment_);
        XSync(display_, False);
        if (early_errors != errors) {  // a server in another namespace, say
            shmdt(at);
            return;
        }
        shared_ = true;
        // The kernel gives the pages zeroed (black) as they are first touched: as many
        // as can be are touched before the picture is there to be painted.
        constexpr size_t page = 4096, pages_a_look = 64;
        for (size_t at_byte = 0; at_byte < bytes_ && !ready();)
            for (size_t end = std::min(bytes_, at_byte + page * pages_a_look); at_byte < end; at_byte += page)
                segment_.shmaddr[at_byte] = 0;
    }

    Display* display_;
    size_t bytes_;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    std::unique_ptr<uint32_t[]> own_;
};

}  // namespace

bool EarlyWindow::wanted() { return first_video_driver() == "x11"; }

EarlyWindow::EarlyWindow(WindowHost& host, PixelShape shape, int scale, std::optional<hosts::WindowPlacement> placement,
                         std::chrono::steady_clock::time_point picture_by)
    : x_(std::make_unique<Connection>()) {
    x_->bypass_compositor = SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, SDL_TRUE);
    x_->answer_pings = SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_NET_WM_PING, SDL_TRUE);
    // The connection is read on a thread of its own once SDL has the window.
    XInitThreads();
    open(host, shape, scale, placement, picture_by);
}

EarlyWindow::~EarlyWindow() {
    close();
    if (x_->display) XCloseDisplay(x_->display);
}

bool EarlyWindow::pass_on_to(SDL_Window* sdl_window) {
    const auto to = x_window_of(sdl_window);
    if (!to || !x_->display || !x_->window || passing_on_.joinable()) return false;
    x_->stop = XInternAtom(x_->display, "_TANGLOO_EARLY_WINDOW_DONE", False);
    passing_on_ = std::thread([display = x_->display, to = to->window, stop = x_->stop] {
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == stop) return;
            XSendEvent(display, to, False, NoEventMask, &event);
            XFlush(display);
        }
    });
    return true;
}

void EarlyWindow::close() {
    if (passing_on_.joinable()) {
        XEvent done{};
        done.xclient.type = ClientMessage;
        done.xclient.window = x_->window;
        done.xclient.message_type = x_->stop;
        done.xclient.format = 32;
        XSendEvent(x_->display, x_->window, False, NoEventMask, &done);
        XFlush(x_->display);
        passing_on_.join();
    }
    if (x_->display && x_->window) {
        XDestroyWindow(x_->display, x_->window);
        XFlush(x_->display);
    }
    x_->window = 0;
    opened_.reset();
}

void EarlyWindow::open(WindowHost& host, PixelShape shape, int scale, const std::optional<hosts::WindowPlacement>& placement,
                       std::chrono::steady_clock::time_point picture_by) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    x_->display = d;
    catch_own_errors(d);
    // Pixels of 8-bit channels in 32 bits, as the picture is painted.
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    const PixelLayout layout{channel_shift(visual->red_mask), channel_shift(visual->green_mask),
                             channel_shift(visual->blue_mask)};
    int formats = 0;
    bool four_bytes = false;
    if (XPixmapFormatValues* listed = XListPixmapFormats(d, &formats)) {
        for (int i = 0; i < formats; ++i) four_bytes |= listed[i].depth == depth && listed[i].bits_per_pixel == 32;
        XFree(listed);
    }
    if (visual->c_class != TrueColor || depth != 24 || !four_bytes || layout.red_shift < 0 || layout.green_shift < 0 ||
        layout.blue_shift < 0)
        return;
    const auto screens = x_screens(d);
    if (!screens) return;
    const WindowGeometry geometry = window_geometry(scale, placement, *screens);
    // A window larger than its screen (a size remembered from a larger one) is left to
    // SDL: its picture would take more memory than it shows.
    if (geometry.width > screens->first.w || geometry.height > screens->first.h) return;

    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.backing_store = NotUseful;
    attributes.colormap = DefaultColormap(d, screen);
    x_->window = XCreateWindow(d, DefaultRootWindow(d), geometry.x, geometry.y, unsigned(geometry.width),
                               unsigned(geometry.height), 0, depth, InputOutput, visual,
                               CWBackPixmap | CWBorderPixel | CWBackingStore | CWColormap, &attributes);
    if (!x_->window) return;
    describe({d, x_->window, x_->bypass_compositor, x_->answer_pings}, geometry);
    opened_ = Opened{x_->window, geometry, false};

    const size_t width = size_t(geometry.width), height = size_t(geometry.height);
    // The memory's pages are taken while the program draws.
    PictureMemory memory(d, width, height, [&host] { return host.wait_for_update(WindowHost::Clock::now()); });
    machine::Frame frame;
    if (!host.wait_for_update(picture_by) || !host.peek_picture(frame)) {
        XFlush(d);
        return;
    }
    // The picture as the window paints it, on black.
    PictureScaler scaler;
    scaler.configure(frame.width, frame.height,
                     picture_rect(shape, geometry.scale, geometry.width, geometry.height, frame.width, frame.height));
    scaler.paint(frame, {0, 0, frame.width, frame.height}, memory.pixels(), geometry.width, layout);
    // The window's background: the server paints it as it maps the window, so the
    // window is never seen without its picture.
    const int errors = early_errors;
    const Pixmap picture = memory.pixmap(x_->window, visual, unsigned(depth), unsigned(width), unsigned(height));
    if (!picture) return;
    XSetWindowBackgroundPixmap(d, x_->window, picture);
    XFreePixmap(d, picture);  // the window keeps it while it is its background
    XSync(d, False);
    if (early_errors != errors) {  // no pixmap: SDL maps the window with its picture
        XSetWindowBackgroundPixmap(d, x_->window, None);
        XFlush(d);
        return;
    }
    XMapWindow(d, x_->window);
    XFlush(d);
    opened_->mapped = true;
}

void EarlyWindow::hand_over(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) return;
    Display* d = x->display;
    XSelectInput(d, x->window,
                 FocusChangeMask | EnterWindowMask | LeaveWindowMask | ExposureMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask | StructureNotifyMask |
                     KeymapStateMask);
    // The window's frame: its outermost ancestor below the root (the window itself
    // where no window manager put one round it).
    ::Window frame = x->window;
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, frame, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    XWindowAttributes outer{}, inner{};
    XGetWindowAttributes(d, frame, &outer);
    XGetWindowAttributes(d, x->window, &inner);
    const Atom extents_atom = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    long left = 0, top = 0;
    bool extents = false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, x->window, extents_atom, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        left = reinterpret_cast<const long*>(data)[0];
        top = reinterpret_cast<const long*>(data)[2];
        extents = true;
    }
    if (data) XFree(data);
    // SDL learns a window's place and its frame from the events the desktop sends as it
    // frames and places it, which came before SDL's connection asked for them. They go
    // into SDL's own queue, as the window manager would have sent them: the frame
    // (SDL reads it itself), then the window at its frame's corner plus that frame.
    XEvent configure{};
    configure.xconfigure.type = ConfigureNotify;
    configure.xconfigure.send_event = True;
    configure.xconfigure.display = d;
    configure.xconfigure.event = x->window;
    configure.xconfigure.window = x->window;
    configure.xconfigure.x = outer.x + int(left);
    configure.xconfigure.y = outer.y + int(top);
    configure.xconfigure.width = inner.width;
    configure.xconfigure.height = inner.height;
    XPutBackEvent(d, &configure);
    if (extents) {
        XEvent property{};
        property.xproperty.type = PropertyNotify;
        property.xproperty.send_event = True;
        property.xproperty.display = d;
        property.xproperty.window = x->window;
        property.xproperty.atom = extents_atom;
        property.xproperty.state = PropertyNewValue;
        XPutBackEvent(d, &property);  // in front of the configure: SDL reads the frame first
    }
    SDL_PumpEvents();
}

void EarlyWindow::show(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) return;
    XWindowAttributes now{};
    XGetWindowAttributes(x->display, x->window, &now);
    if (now.map_state == IsUnmapped) {
        XMapRaised(x->display, x->window);
        XSync(x->display, False);
        XGetWindowAttributes(x->display, x->window, &now);
    }
    // With no window manager to hand out the keyboard the window takes it, as SDL
    // does for its own windows; only once it is viewable, which X insists on.
    if (now.map_state == IsViewable && !desktop_has_window_manager(window))
        XSetInputFocus(x->display, x->window, RevertToNone, CurrentTime);
    XFlush(x->display);
}

void EarlyWindow::hide(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) return SDL_HideWindow(window);
    XWindowAttributes now{};
    XGetWindowAttributes(x->display, x->window, &now);
    if (now.map_state == IsUnmapped) return;
    XWithdrawWindow(x->display, x->window, DefaultScreen(x->display));
    XFlush(x->display);
    const auto unmapped = [](Display*, XEvent* event, XPointer window) -> Bool {
        return event->type == UnmapNotify && event->xunmap.window == *reinterpret_cast<::Window*>(window);
    };
    ::Window which = x->window;
    XEvent event;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!XCheckIfEvent(x->display, &event, unmapped, reinterpret_cast<XPointer>(&which)) &&
           std::chrono::steady_clock::now() < give_up) {
        pollfd connection{ConnectionNumber(x->display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
}

void EarlyWindow::drop_background(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) return;
    XSetWindowBackgroundPixmap(x->display, x->window, None);
    XFlush(x->display);
}

#else

struct EarlyWindow::Connection {};

bool EarlyWindow::wanted() { return false; }
EarlyWindow::EarlyWindow(WindowHost&, PixelShape, int, std::optional<hosts::WindowPlacement>,
                         std::chrono::steady_clock::time_point) {}
EarlyWindow::~EarlyWindow() = default;
void EarlyWindow::close() {}
void EarlyWindow::open(WindowHost&, PixelShape, int, const std::optional<hosts::WindowPlacement>&,
                       std::chrono::steady_clock::time_point) {}
bool EarlyWindow::pass_on_to(SDL_Window*) { return false; }
void EarlyWindow::hand_over(SDL_Window*) {}
void EarlyWindow::show(SDL_Window* window) { SDL_ShowWindow(window); }
void EarlyWindow::hide(SDL_Window* window) { SDL_HideWindow(window); }
void EarlyWindow::drop_background(SDL_Window*) {}

#endif

}  // namespace window
