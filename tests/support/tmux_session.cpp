// tmux_session.cpp: tmux through its command line; capture-pane -e through a small
// SGR reader.
#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace test_support {
namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quoted(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// Returns what the command wrote to stdout. The exit status is dropped and a failed popen gives an
// empty string, so callers cannot tell failure from no output.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Applies the SGR parameters of capture-pane -e to a cell's colours.
void apply_sgr(std::string_view params, PaneCell& pen) {
    std::vector<int> p;
    std::stringstream in{std::string(params)};
    std::string part;
    while (std::getline(in, part, ';')) p.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    // ESC[m without parameters is a reset, the same as ESC[0m.
    if (p.empty()) p.push_back(0);
    for (size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) pen.foreground = pen.background = 0xFFFFFFFF;
        else if (v == 39) pen.foreground = 0xFFFFFFFF;
        else if (v == 49) pen.background = 0xFFFFFFFF;
        else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
            // The parameters 38;2;255;128;0 give 0xFF8000. The top byte stays 0 for components up
            // to 255, which keeps RGB apart from palette entries and the default.
            const uint32_t rgb = uint32_t(p[i + 2]) << 16 | uint32_t(p[i + 3]) << 8 | uint32_t(p[i + 4]);
            (v == 38 ? pen.foreground : pen.background) = rgb;
            // Steps over the mode and the three components, so that a component such as 0 or 39 is
            // not taken for a code of its own.
            i += 4;
        } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? pen.foreground : pen.background) = 0xFF000000u | uint32_t(p[i + 2]);  // a palette index
            // Steps over the mode and the index. Index 255 is stored as 0xFF0000FF, so no index
            // from 0 to 255 collides with the default colour.
            i += 2;
        }
    }
}

}  // namespace

bool TmuxSession::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& name, int columns, int rows)
    : socket_("tangloo-" + std::to_string(getpid()) + "-" + name), columns_(columns), rows_(rows) {}

// Ends the server and with it the pane; if none was started, tmux's complaint goes to /dev/null.
TmuxSession::~TmuxSession() { tmux("kill-server"); }

// The private socket keeps this server apart from one the user is running, and the empty
// configuration keeps personal settings out of the results.
std::string TmuxSession::tmux(const std::string& arguments) {
    return run("tmux -f /dev/null -L " + shell_quoted(socket_) + " " + arguments + " 2>/dev/null");
}

// The session is detached because the test has no terminal to give it. The sleep holds the pane
// open for ten minutes after the command, so its last screen can still be captured.
void TmuxSession::start(const std::string& shell_command) {
    tmux("new-session -d -s t -x " + std::to_string(columns_) + " -y " + std::to_string(rows_) + " " +
         shell_quoted(shell_command + "; sleep 600"));
}

void TmuxSession::keys(const std::vector<std::string>& names) {
    std::string arguments = "send-keys -t t";
    for (const auto& n : names) arguments += " " + shell_quoted(n);
    tmux(arguments);
}

// Sends each byte as two hex digits, so control bytes are not looked up as key names: ESC goes out
// as 1b.
void TmuxSession::bytes(std::string_view raw) {
    std::string arguments = "send-keys -t t -H";
    char hex[4];
    for (char c : raw) {
        // Without the cast a byte from 80h up could be sign-extended where char is signed, and its
        // digits would no longer fit the buffer.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        arguments += std::string(" ") + hex;
    }
    tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
    tmux("resize-window -t t -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxSession::text() { return tmux("capture-pane -t t -p"); }

// tmux ends its answer with a newline; it is removed so that callers can compare the value
// directly.
std::string TmuxSession::format(const std::string& tmux_format) {
    std::string out = tmux("display-message -t t -p " + shell_quoted(tmux_format));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::vector<std::vector<PaneCell>> TmuxSession::cells() {
    const std::string captured = tmux("capture-pane -t t -p -e -N");
    std::vector<std::vector<PaneCell>> rows;
    std::vector<PaneCell> row;
    // The pen lives across rows, because a colour stays in force until a later sequence changes
    // it.
    PaneCell pen;
    for (size_t i = 0; i < captured.size();) {
        const char c = captured[i];
        if (c == '\n') {
            rows.push_back(std::move(row));
            // A moved-from vector has no promised contents, so it is emptied before the next row.
            row.clear();
            ++i;
        } else if (c == '\x1B' && i + 1 < captured.size() && captured[i + 1] == '[') {
            // Finds the letter that ends the sequence. Only m changes the pen; other sequences are
            // skipped, and one without an end stops the parsing.
            const size_t end = captured.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
            if (end == std::string::npos) break;
            if (captured[end] == 'm') apply_sgr(std::string_view(captured).substr(i + 2, end - i - 2), pen);
            i = end + 1;
        } else {
            // The first byte of a UTF-8 character tells its length: E2h, as in box-drawing
            // characters, means three bytes, which together become one cell.
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(c);
            if (lead >= 0xF0) length = 4;
            else if (lead >= 0xE0) length = 3;
            else if (lead >= 0xC0) length = 2;
            PaneCell cell = pen;
            cell.glyph = captured.substr(i, length);
            row.push_back(cell);
            i += length;
        }
    }
    // Keeps a last row that had no newline after it.
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

// The steady clock keeps the limit independent of changes to the system time. The check after the
// loop means that even a limit of zero asks once.
bool TmuxSession::wait_until(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

}  // namespace test_support
