// terminal_device_posix.cpp: the terminal through termios, poll and a signal pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "hosts/terminal/terminal_device.h"

namespace terminal {
namespace {

// What a signal handler needs to give the terminal back: plain data, written once
// before the handlers are installed.
int restore_fd = -1;
// Read once, at the first enter() that succeeds in reading them. Raw mode is built from this copy
// each time, so a second enter() cannot take raw settings for the original ones.
struct termios saved_settings;
bool settings_saved = false;
// A fixed array, so that a crash handler touches no std::string and allocates nothing;
// set_sequences() cuts a longer sequence at 512 bytes.
char leave_bytes[512];
size_t leave_length = 0;
volatile sig_atomic_t in_raw_mode = 0;
// Shared by all PosixTerminal objects: the first one creates it and no destructor closes it, since
// the handlers stay installed.
int signal_pipe[2] = {-1, -1};

// Runs from leave(), suspend(), atexit and the crash handler. The flag is cleared before anything
// else, so a later call, or a crash in the middle of this one, does not write the sequence twice.
void give_terminal_back() {
    if (!in_raw_mode) return;
    in_raw_mode = 0;
    if (leave_length > 0) {
        ssize_t ignored = ::write(restore_fd, leave_bytes, leave_length);
        (void)ignored;
    }
    // TCSAFLUSH lets the leave sequence drain first and throws away unread input, so late terminal
    // answers do not end up at the shell's prompt.
    if (settings_saved) tcsetattr(restore_fd, TCSAFLUSH, &saved_settings);
}

// Only passes the signal's number on as one byte; wait() reads it and does the real work outside
// the handler. errno is put back because the interrupted code may be about to look at it.
void on_signal(int number) {
    const int saved_errno = errno;
    const char byte = char(number);
    if (signal_pipe[1] >= 0) {
        ssize_t ignored = ::write(signal_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

// Raising the signal again under its default action keeps the exit status, and a core dump if
// enabled, as they would be without this handler.
void on_crash(int number) {
    give_terminal_back();
    signal(number, SIG_DFL);
    raise(number);
}

constexpr std::array watched_signals = {SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGQUIT};
constexpr std::array crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

Signal signal_of(int number) {
    switch (number) {
        case SIGWINCH: return Signal::resized;
        case SIGINT: case SIGQUIT: return Signal::interrupt;
        case SIGTERM: return Signal::terminate;
        case SIGHUP: return Signal::hang_up;
        case SIGTSTP: return Signal::suspend;
        default: return Signal::none;
    }
}

class PosixTerminal final : public TerminalDevice {
public:
    PosixTerminal(int fd, bool owns) : fd_(fd), owns_(owns) {
        if (pipe(wake_pipe_) == 0) {
            fcntl(wake_pipe_[0], F_SETFL, O_NONBLOCK);
            fcntl(wake_pipe_[1], F_SETFL, O_NONBLOCK);
        }
        // Non-blocking at both ends: a handler must not hang on a full pipe, and wait() reads
        // until the pipe is empty.
        if (signal_pipe[0] < 0 && pipe(signal_pipe) == 0) {
            fcntl(signal_pipe[0], F_SETFL, O_NONBLOCK);
            fcntl(signal_pipe[1], F_SETFL, O_NONBLOCK);
        }
    }
    // leave() comes first because it still writes through fd_. Standard input is not owned and
    // stays open.
    ~PosixTerminal() override {
        leave();
        for (int fd : wake_pipe_)
            if (fd >= 0) close(fd);
        if (owns_) close(fd_);
    }

    void set_sequences(const std::string& enter_sequence, const std::string& leave_sequence) override {
        enter_sequence_ = enter_sequence;
        in_raw_mode = 0;  // the handlers must not read the bytes while they change
        leave_length = std::min(leave_sequence.size(), sizeof leave_bytes);
        std::copy_n(leave_sequence.data(), leave_length, leave_bytes);
        // Before enter() raw_ is 0, so storing sequences early does not make the handlers act;
        // afterwards this arms them again.
        in_raw_mode = raw_;
    }

    // The order matters: the bytes, descriptor and settings that the handlers use are in place
    // before the handlers are installed and raw mode begins.
    void enter(const std::string& enter_sequence, const std::string& leave_sequence) override {
        set_sequences(enter_sequence, leave_sequence);
        restore_fd = fd_;
        if (!settings_saved && tcgetattr(fd_, &saved_settings) == 0) settings_saved = true;
        install_handlers();
        take_terminal();
    }

    void leave() override {
        raw_ = 0;
        give_terminal_back();
        restore_stderr();
    }

    // raise() returns only after the process has been continued. The default action set for the
    // stop is then replaced by install_handlers(), and take_terminal() writes the enter sequence
    // anew.
    void suspend() override {
        give_terminal_back();
        restore_stderr();
        // Stop as the terminal's own Ctrl+Z would; the shell's fg sends SIGCONT.
        signal(SIGTSTP, SIG_DFL);
        raise(SIGTSTP);
        install_handlers();
        take_terminal();
    }

    bool write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                // A full terminal buffer is no failure: wait up to 100 ms for room, then try the
                // remaining bytes again.
                if (errno == EAGAIN) {
                    pollfd out{fd_, POLLOUT, 0};
                    poll(&out, 1, 100);
                    continue;
                }
                return false;
            }
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }

    Signal wait(int timeout_ms, std::string& bytes) override {
        pollfd fds[3] = {{fd_, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        const int ready = poll(fds, 3, timeout_ms);
        // A signal can interrupt poll() itself, giving -1 here. Its byte stays in the pipe, so the
        // next wait() returns at once and reports it.
        if (ready <= 0) return Signal::none;
        char buffer[4096];
        if (fds[2].revents & POLLIN)
            while (read(wake_pipe_[0], buffer, sizeof buffer) > 0) {}
        if (fds[0].revents & POLLIN) {
            // One read per call; input beyond 4096 bytes stays with the terminal and makes the
            // next poll() ready immediately.
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) bytes.append(buffer, size_t(n));
            else if (n == 0) return Signal::hang_up;
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            return Signal::hang_up;
        }
        Signal first = Signal::none;
        if (fds[1].revents & POLLIN) {
            char numbers[64];
            ssize_t n = 0;
            while ((n = read(signal_pipe[0], numbers, sizeof numbers)) > 0)
                for (ssize_t i = 0; i < n; ++i) {
                    // SIGWINCH followed by SIGTERM gives terminate; SIGTERM followed by SIGWINCH
                    // gives terminate too.
                    const Signal s = signal_of(numbers[i]);
                    // A resize matters less than anything else that came with it.
                    if (first == Signal::none || first == Signal::resized) first = s;
                }
        }
        return first;
    }

    void wake() override {
        const char byte = 1;
        // If the pipe is full this write fails harmlessly, as the bytes already there end the
        // wait().
        ssize_t ignored = ::write(wake_pipe_[1], &byte, 1);
        (void)ignored;
    }

    TerminalSize size() const override {
        winsize w{};
        TerminalSize s;
        // A failed call or a zero size leaves the 80 by 25 default with no pixel size.
        if (ioctl(fd_, TIOCGWINSZ, &w) == 0 && w.ws_col > 0 && w.ws_row > 0) {
            s.columns = w.ws_col;
            s.rows = w.ws_row;
            s.pixel_width = w.ws_xpixel;
            s.pixel_height = w.ws_ypixel;
        }
        return s;
    }

private:
    void install_handlers() {
        struct sigaction action{};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : watched_signals) sigaction(s, &action, nullptr);
        struct sigaction crash{};
        crash.sa_handler = on_crash;
        sigemptyset(&crash.sa_mask);
        crash.sa_flags = SA_RESETHAND;
        for (int s : crash_signals) sigaction(s, &crash, nullptr);
        // suspend() comes through here again, but atexit must be registered just once.
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(give_terminal_back);
        }
    }

    void take_terminal() {
        if (settings_saved) {
            struct termios raw = saved_settings;
            raw.c_iflag &= tcflag_t(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR));
            raw.c_oflag &= tcflag_t(~OPOST);
            raw.c_cflag |= CS8;
            // Without ISIG, Ctrl+C and Ctrl+Z arrive as input bytes instead of signals; without
            // ICANON and ECHO, keys come at once and unseen.
            raw.c_lflag &= tcflag_t(~(ECHO | ICANON | IEXTEN | ISIG));
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            tcsetattr(fd_, TCSAFLUSH, &raw);
        }
        // Messages of libraries (a sound driver's) must not land on the screen.
        if (isatty(STDERR_FILENO) && saved_stderr_ < 0) {
            saved_stderr_ = dup(STDERR_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDERR_FILENO);
                close(null);
            }
        }
        in_raw_mode = 1;
        raw_ = 1;
        write(enter_sequence_);
    }

    void restore_stderr() {
        if (saved_stderr_ < 0) return;
        dup2(saved_stderr_, STDERR_FILENO);
        close(saved_stderr_);
        saved_stderr_ = -1;
    }

    int fd_;
    bool owns_;
    int wake_pipe_[2] = {-1, -1};
    int saved_stderr_ = -1;
    sig_atomic_t raw_ = 0;
    std::string enter_sequence_;
};

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open(std::string& error) {
    if (isatty(STDIN_FILENO)) return std::make_unique<PosixTerminal>(STDIN_FILENO, false);
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "no terminal to play in (standard input is not one and /dev/tty cannot be opened)";
        return nullptr;
    }
    return std::make_unique<PosixTerminal>(fd, true);
}

}  // namespace terminal
