// window_probe.cpp: measures a program's window from outside, through the X server,
// the way a player meets it. Subcommands:
//   start CMD...               runs CMD; prints when its first window appeared and when
//                              it first showed a picture (a pixel that is not black;
//                              the whole window read through shared memory when the
//                              server offers it, so a large window is read as quickly
//                              as a small one)
//   motion HZ SECONDS PID over|beside WINDOW
//                              moves the pointer over WINDOW (or over the largest part
//                              of the screen beside it) at HZ motion events a second
//                              (XTEST) and prints the CPU process PID used meanwhile,
//                              as a share of one core, and how often it woke
//   keys WINDOW COUNT KEY1 KEY2  presses KEY1 and KEY2 in turn (XTEST) and times each
//                              from the press to the first changed pixel of WINDOW
//                              (XGetImage, polled); prints median and quartiles
//   cpu SECONDS PID            the CPU PID uses over SECONDS, and how often it woke
// Every figure comes from the X server's side: nothing inside the measured program
// is asked.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// User and system time of a process, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::vector<std::string> fields;
    std::string field;
    for (char c : text.substr(close + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // Fields 14 and 15 of the whole line: utime and stime, here 12 and 13 after the name.
    return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

long resident_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// How often the threads of a process went to sleep and woke again: the voluntary
// context switches of all of them.
long wake_ups(pid_t pid) {
    long total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atol(line.c_str() + 24);
    }
    return total;
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    friend bool operator==(const Image&, const Image&) = default;
};

Image grab(Display* display, Window window, int x, int y, int w, int h) {
    Image image;
    XImage* got = XGetImage(display, window, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!got) return image;
    image.w = w;
    image.h = h;
    image.pixels.resize(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row) {
        if (got->bits_per_pixel == 32) {  // the usual case: read the rows as they came
            const auto* line = reinterpret_cast<const uint32_t*>(got->data + size_t(row) * size_t(got->bytes_per_line));
            for (int col = 0; col < w; ++col) image.pixels[size_t(row * w + col)] = line[col] & 0xFFFFFF;
        } else {
            for (int col = 0; col < w; ++col) image.pixels[size_t(row * w + col)] = uint32_t(XGetPixel(got, col, row)) & 0xFFFFFF;
        }
    }
    XDestroyImage(got);
    return image;
}

// Reads a whole window again and again into one shared-memory image: the server writes
// the pixels straight into it, with nothing copied through the socket.
class WindowReader {
public:
    WindowReader(Display* display, Window window, const XWindowAttributes& attributes) : display_(display), window_(window) {
        if (!XShmQueryExtension(display)) return;
        image_ = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &segment_,
                                 unsigned(attributes.width), unsigned(attributes.height));
        if (!image_) return;
        segment_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(image_->height), IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            release();
            return;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
        segment_.readOnly = False;
        if (segment_.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &segment_)) {
            release();
            return;
        }
        XSync(display, False);
        attached_ = true;
    }
    ~WindowReader() { release(); }
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    // Whether any pixel of the window is not black; nothing when it cannot be read.
    std::optional<bool> shows_something() {
        if (attached_) {
            if (XShmGetImage(display_, window_, image_, 0, 0, AllPlanes)) return has_colour(image_);
            release();  // a server that cannot, or a window of another size: read it plainly
        }
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window_, &attributes)) return std::nullopt;
        XImage* got = XGetImage(display_, window_, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                                ZPixmap);
        if (!got) return std::nullopt;
        const bool colour = has_colour(got);
        XDestroyImage(got);
        return colour;
    }

private:
    static bool has_colour(XImage* image) {
        for (int row = 0; row < image->height; ++row) {
            if (image->bits_per_pixel == 32) {
                const auto* line = reinterpret_cast<const uint32_t*>(image->data + size_t(row) * size_t(image->bytes_per_line));
                for (int col = 0; col < image->width; ++col)
                    if (line[col] & 0xFFFFFF) return true;
            } else {
                for (int col = 0; col < image->width; ++col)
                    if (XGetPixel(image, col, row) & 0xFFFFFF) return true;
            }
        }
        return false;
    }
    void release() {
        if (attached_) XShmDetach(display_, &segment_);
        attached_ = false;
        if (segment_.shmaddr && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        segment_.shmaddr = nullptr;
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
        }
    }

    Display* display_;
    Window window_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
};

// The newest top-level window that is not the root's own, if any is mapped.
std::optional<Window> find_window(Display* display, const std::vector<Window>& before) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count; ++i) {
        if (std::find(before.begin(), before.end(), children[i]) != before.end()) continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width > 100)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

std::vector<Window> top_windows(Display* display) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) windows.assign(children, children + count);
    if (children) XFree(children);
    return windows;
}

int start(Display* display, char** command) {
    const std::vector<Window> before = top_windows(display);
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    Window window = 0;
    std::optional<WindowReader> reader;
    double window_at = -1, picture_at = -1;
    while (seconds_since(started) < 10) {
        if (window == 0) {
            window = find_window(display, before).value_or(0);
            if (window != 0) {
                window_at = seconds_since(started);
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, window, &attributes);
                reader.emplace(display, window, attributes);
            }
        }
        if (window != 0) {
            const std::optional<bool> shows = reader->shows_something();
            if (!shows) {
                window = 0;  // replaced by another (SDL does that for OpenGL) or resized
                reader.reset();
                continue;
            }
            if (*shows) {
                picture_at = seconds_since(started);  // when the read that saw it is back
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("window after %.1f ms, first picture after %.1f ms; window 0x%lx, pid %d, resident %ld kB\n",
                window_at * 1000, picture_at * 1000, window, child, resident_kb(child));
    std::fflush(stdout);
    return 0;
}

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where `window` is on the screen.
Area area_of(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Window child = 0;
    Area area{0, 0, attributes.width, attributes.height};
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child);
    return area;
}

// The largest band of the screen beside `window` (left, right, above or below it).
Area beside(Display* display, const Area& window) {
    const int screen_w = DisplayWidth(display, DefaultScreen(display));
    const int screen_h = DisplayHeight(display, DefaultScreen(display));
    const Area bands[4] = {{0, 0, window.x, screen_h},
                           {window.x + window.w, 0, screen_w - window.x - window.w, screen_h},
                           {0, 0, screen_w, window.y},
                           {0, window.y + window.h, screen_w, screen_h - window.y - window.h}};
    return *std::max_element(std::begin(bands), std::end(bands),
                             [](const Area& a, const Area& b) { return long(a.w) * a.h < long(b.w) * b.h; });
}

// `where` is "over" or "beside" a window; the pointer runs a slow circle within that area.
int motion(Display* display, double hz, double seconds, pid_t pid, const std::string& where, Window window) {
    const Area over = area_of(display, window);
    const Area area = where == "beside" ? beside(display, over) : over;
    if (area.w < 8 || area.h < 8) {
        std::printf("no room %s the window\n", where.c_str());
        return 1;
    }
    const double cpu_before = cpu_seconds(pid);
    const long wakes_before = wake_ups(pid);
    const auto started = Clock::now();
    const auto period = std::chrono::duration<double>(1.0 / hz);
    long events = 0;
    for (auto next = started; seconds_since(started) < seconds; ++events) {
        // A new position every event, on an ellipse within the area.
        const double angle = double(events) * 0.01;
        XTestFakeMotionEvent(display, -1, int(area.x + area.w / 2 + std::cos(angle) * area.w * 0.4),
                             int(area.y + area.h / 2 + std::sin(angle) * area.h * 0.4), 0);
        XFlush(display);
        next += std::chrono::duration_cast<Clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
    const double used = cpu_seconds(pid) - cpu_before;
    const long woke = wake_ups(pid) - wakes_before;
    const double elapsed = seconds_since(started);
    std::printf("%ld motion events at %.0f Hz %s the window over %.1f s: %.2f%% of one core, %.0f wake-ups/s "
                "(pid %d, resident %ld kB)\n",
                events, hz, where.c_str(), elapsed, used / elapsed * 100, double(woke) / elapsed, pid, resident_kb(pid));
    return 0;
}

int cpu(double seconds, pid_t pid) {
    const double before = cpu_seconds(pid);
    const long wakes_before = wake_ups(pid);
    const auto started = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double used = cpu_seconds(pid) - before;
    std::printf("over %.1f s: %.2f%% of one core, %.0f wake-ups/s (pid %d, resident %ld kB)\n", seconds_since(started),
                used / seconds_since(started) * 100, double(wake_ups(pid) - wakes_before) / seconds_since(started), pid,
                resident_kb(pid));
    return 0;
}

void press(Display* display, KeyCode key) {
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    XFlush(display);
}

int keys(Display* display, Window window, int count, const char* first, const char* second) {
    const KeyCode codes[2] = {XKeysymToKeycode(display, XStringToKeysym(first)),
                              XKeysymToKeycode(display, XStringToKeysym(second))};
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Put the pointer over the window, where it stays.
    XWarpPointer(display, None, window, 0, 0, 0, 0, attributes.width - 2, attributes.height - 2);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Where both keys change the window: a small square around the first pixel that
    // each of them changes, so that a poll costs the same whatever else is redrawn.
    std::vector<int> changes(size_t(attributes.width) * size_t(attributes.height), 0);
    for (int k = 0; k < 2; ++k) {
        const Image before = grab(display, window, 0, 0, attributes.width, attributes.height);
        press(display, codes[k]);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const Image after = grab(display, window, 0, 0, attributes.width, attributes.height);
        for (size_t i = 0; i < after.pixels.size(); ++i)
            if (before.pixels[i] != after.pixels[i]) changes[i] |= 1 << k;
    }
    const auto both = std::find(changes.begin(), changes.end(), 3);
    if (both == changes.end()) {
        std::printf("the two keys change no pixel in common\n");
        return 1;
    }
    constexpr int side = 8;
    const int at = int(both - changes.begin());
    const int x0 = std::clamp(at % attributes.width - side / 2, 0, attributes.width - side);
    const int y0 = std::clamp(at / attributes.width - side / 2, 0, attributes.height - side);
    const int x1 = x0 + side, y1 = y0 + side;
    std::mt19937 random(1);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const Image before = grab(display, window, x0, y0, x1 - x0, y1 - y0);
        const auto pressed = Clock::now();
        press(display, codes[(i + 2) % 2]);
        while (grab(display, window, x0, y0, x1 - x0, y1 - y0) == before && seconds_since(pressed) < 1) {
        }
        ms.push_back(seconds_since(pressed) * 1000);
        // Irregular gaps, so presses land anywhere in the program's and display's cycles.
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + random() % 90));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("key to changed pixels over %d keys (polled at %d,%d): median %.2f ms, quartiles %.2f-%.2f ms, worst %.2f ms\n",
                count, x0, y0, ms[ms.size() / 2], ms[ms.size() / 4], ms[ms.size() * 3 / 4], ms.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 1;
    }
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "window_probe: the X server has no XTEST\n");
        return 1;
    }
    // A window that went away answers with an error; the caller looks again.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "start" && argc > 2) return start(display, argv + 2);
    if (what == "motion" && argc == 7 && (std::string(argv[5]) == "over" || std::string(argv[5]) == "beside"))
        return motion(display, std::atof(argv[2]), std::atof(argv[3]), std::atoi(argv[4]), argv[5],
                      Window(std::strtoul(argv[6], nullptr, 0)));
    if (what == "cpu" && argc == 4) return cpu(std::atof(argv[2]), std::atoi(argv[3]));
    if (what == "keys" && argc == 6) return keys(display, Window(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]), argv[4], argv[5]);
    std::fprintf(stderr, "usage: bench_window_probe start CMD... | motion HZ SECONDS PID over|beside WINDOW | cpu SECONDS PID | "
                         "keys WINDOW COUNT KEY1 KEY2\n");
    return 2;
}
