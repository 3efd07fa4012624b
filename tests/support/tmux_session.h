// tmux_session.h: a tmux server of the test's own with one pane, for running the
// real program in a terminal: keys and raw bytes in, the pane's text and colours
// and tmux's view of the terminal modes out.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// One cell of the pane as capture-pane -e shows it.
struct PaneCell {
    std::string glyph = " ";  // UTF-8
    uint32_t foreground = 0xFFFFFFFF;  // 0xFFFFFFFF: the terminal's default
    uint32_t background = 0xFFFFFFFF;
};

class TmuxSession {
public:
    static bool available();
    TmuxSession(const std::string& name, int columns, int rows);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Runs `shell_command` in the pane with `sh -c`; the pane stays after it ends.
    void start(const std::string& shell_command);
    void keys(const std::vector<std::string>& names);  // tmux key names: "Down", "C-c", "Enter"
    void bytes(std::string_view raw);                   // as if the terminal sent them
    void resize(int columns, int rows);
    std::string text();                                 // capture-pane -p
    std::vector<std::vector<PaneCell>> cells();         // capture-pane -e, parsed
    std::string format(const std::string& tmux_format);  // display -p
    // Polls until `done` holds (true) or the time is up (false).
    bool wait_until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));

private:
    std::string tmux(const std::string& arguments);
    std::string socket_;
    int columns_;
    int rows_;
};

}  // namespace test_support
