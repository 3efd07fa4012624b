// file_selector.cpp: the file selector dialog: drives, directories and files of the
// DOS drives, chosen with keys and the mouse. It moves the current drive and
// directory as the user does and leaves them there.
#include "ui/file_selector/file_selector.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/system_bios.h"
#include "ui/file_selector/file_selector_draw.h"
#include "ui/file_selector/file_selector_state.h"
#include "ui/input.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace ui {

namespace {

namespace layout = selector_layout;

// Set by the dialog's own critical-error handler while it is open.

void note_disk_error(pc::InterruptFrame& frame) {
    // The handler receives no dialog pointer, so the error travels through the shared `state`. It
    // stays set until run() clears it, and current_path() and check_disk() look at it after DOS
    // calls.
    state.selector_disk_error = true;
    frame.al = 0;  // ignore: the DOS call fails and returns to us
}

constexpr uint8_t alt_flag = 0x08;
constexpr uint16_t mouse_x_full = 632;
constexpr uint16_t mouse_y_full = 192;
constexpr uint16_t thumb_mouse_x = 384;
constexpr uint16_t thumb_mouse_y_min = 48;
constexpr uint16_t thumb_mouse_y_max = 104;

// The US keyboard's letters and digits by scan code, for Alt keys (which carry no character).
char alt_key_letter(uint8_t scan) {
    // Each range is one keyboard row, indexed from its first scan code: 0x18 - 0x10 = 8 picks 'O',
    // and 0x2E - 0x2C = 2 picks 'C'.
    if (scan >= 0x02 && scan <= 0x0B) return "1234567890"[scan - 0x02];
    if (scan >= 0x10 && scan <= 0x19) return "QWERTYUIOP"[scan - 0x10];
    if (scan >= 0x1E && scan <= 0x26) return "ASDFGHJKL"[scan - 0x1E];
    if (scan >= 0x2C && scan <= 0x32) return "ZXCVBNM"[scan - 0x2C];
    // The BIOS reports Alt with a top-row digit under these separate codes.
    if (scan >= 0x78 && scan <= 0x81) return "1234567890"[scan - 0x78];
    return 0;
}

// An extended key, or its keypad digit when NumLock is on.
bool is_key(uint16_t key, uint8_t scan, char keypad_digit) {
    const uint8_t ch = uint8_t(key & 0xFF);
    // The low byte is 0 for a plain extended key and 0xE0 for the separate cursor keys of enhanced
    // keyboards. The scan code must match as well, so an '8' from the top row is still typed as
    // text while the keypad's '8' moves up. A keypad_digit of 0 turns the digit case off.
    return (key >> 8) == scan && (ch == 0 || ch == 0xE0 || (keypad_digit != 0 && ch == uint8_t(keypad_digit)));
}

// One showing of the selector, driven by polling. run() loops until result_ leaves `none`, and in
// each pass it rereads the list if list_valid is false, redraws if redraw_needed is set, then
// takes mouse and keys. Handlers mostly change state_ and set those flags instead of drawing. The
// drive and directory being browsed are DOS's own current ones, not copies kept here. result_ is
// never reset, so an object serves one run.
class Dialog {
public:
    explicit Dialog(const char* mask) {
        std::size_t n = 0;
        // A mask longer than the name field is cut to its width.
        while (n < name_field_chars && mask[n] != '\0') {
            state_.mask[n] = mask[n];
            ++n;
        }
    }

    FileSelectorResult run(char* path);

private:
    enum class Result { none, ok, cancel, disk_error };

    bool build_drive_entries();
    bool current_path(std::string& path);  // "D:\DIR"; false on a disk error
    void read_list();
    void redraw();
    void refresh_name_field();
    void take_mouse();
    void take_keys();
    void take_key(uint16_t key);
    void activate(int index);
    void select_by_key(int index);
    void set_top(int top);
    void scroll_click(int row);
    void drag_thumb();
    void press(SelectorButton button, Result result);
    void finish(Result result) { result_ = result; }
    // Turns the handler's flag into a result that ends the loop, and returns true while no error
    // has been seen. Multi-step DOS work calls it between steps to stop at the first failure.
    bool check_disk() {
        if (state.selector_disk_error) result_ = Result::disk_error;
        return !state.selector_disk_error;
    }

    SelectorState state_;
    Result result_ = Result::none;
    int buttons_held_ = 0;  // as the last mouse read saw them
};

bool Dialog::current_path(std::string& path) {
    const auto directory = pc::dos::current_directory(0);
    // A refused query is recorded as a disk error too, so callers need only check_disk() to end
    // the dialog. `path` is left untouched on failure.
    if (state.selector_disk_error || !directory) {
        state.selector_disk_error = true;
        return false;
    }
    path.clear();
    path += char('A' + pc::dos::current_drive());
    path += ":\\";
    path += *directory;
    return true;
}

bool Dialog::build_drive_entries() {
    state_.list.clear();
    state_.list.add_drive(0);
    // Bits 6 and 7 of the BIOS equipment word hold the number of diskette drives less one, so any
    // nonzero value means that there is a second drive. The first is listed without a test.
    if ((pc::system_bios::equipment_word() & 0xC0) != 0) state_.list.add_drive(1);
    const uint8_t opening_drive = pc::dos::current_drive();
    for (uint8_t drive = 2; drive <= 4; ++drive) {
        pc::dos::select_drive(drive);
        // Selecting a drive that does not exist leaves the current one in place, so reading it
        // back shows whether C, D or E is there.
        if (pc::dos::current_drive() == drive) state_.list.add_drive(drive);
    }
    // This exit leaves the probed drive current; the error path in run() selects the opening drive
    // again.
    if (!check_disk()) return false;
    pc::dos::select_drive(opening_drive);
    return check_disk();
}

// Refills the directories and files for the current directory and the mask. The drives were added
// once when the dialog opened and are not added again here. It relies on run() having set the
// transfer area, since DOS writes each search result there.
void Dialog::read_list() {
    state_.top = 0;
    state_.thumb = 0;
    state_.selection = no_selection;
    state_.list.clear_directory_groups();
    state_.name.home_cursor();
    const uint8_t* record = pc::dos::transfer_area();
    char name[entry_chars + 1] = {};
    const auto name_of = [record, &name] {
        // The next search call overwrites the record, so the name is copied out and terminated
        // first.
        std::memcpy(name, record + pc::dos::search_name_offset, entry_chars);
        name[entry_chars] = '\0';
        return static_cast<const char*>(name);
    };
    const auto attribute_of = [record] { return record[pc::dos::search_attribute_offset]; };

    // Only plain directories: not read-only, hidden, system or archived ones.
    for (bool found = pc::dos::find_first("*.*", pc::dos::attribute::directory); found && !state_.list.full();
         found = pc::dos::find_next())
        if (attribute_of() == pc::dos::attribute::directory) state_.list.insert_directory(name_of());
    // Both searches use the same transfer area, so the directory search must be over before this
    // one starts.
    for (bool found = pc::dos::find_first(state_.mask.data(), 0); found && !state_.list.full();
         found = pc::dos::find_next())
        if (attribute_of() != pc::dos::attribute::directory) state_.list.insert_file(name_of());
    state_.list_valid = true;
    // The redraw that follows calls current_path(), which is also where an error raised during
    // these searches is noticed.
    state_.redraw_needed = true;
}

void Dialog::redraw() {
    state_.redraw_needed = false;
    std::string path;
    if (!current_path(path)) {
        check_disk();
        return;
    }
    // The thumb is derived from `top` on every redraw, so code that scrolls only has to change
    // `top`.
    state_.thumb = thumb_for_top(state_.top, state_.list.count());
    // The pointer is hidden while cells are written; otherwise the mouse driver could later put
    // back the old contents of the cell beneath it.
    ui::mouse_hide();
    draw_entry_list(state_);
    draw_name_field(state_);
    draw_path_line(path.c_str());
    draw_scroll_column(state_.thumb);
    ui::mouse_show();
}

void Dialog::refresh_name_field() {
    ui::mouse_hide();
    draw_name_field(state_);
    ui::mouse_show();
}

// Does no range check: callers keep `top` between 0 and the last useful position.
void Dialog::set_top(int top) {
    if (top == state_.top) return;
    state_.top = top;
    state_.redraw_needed = true;
}

// Selecting by key or page key puts a file's name in the field, and empties it otherwise.
void Dialog::select_by_key(int index) {
    state_.selection = index;
    if (state_.list.kind(index) == EntryKind::file) {
        char name[entry_chars + 1];
        state_.list.name(index, name);
        state_.name.set(name);
    } else {
        state_.name.clear();
    }
    state_.redraw_needed = true;
}

// Opens an entry. A file ends the dialog, with its name taken from the name field; a drive or
// directory changes DOS's current place and marks the list stale, so that run() reads the new one.
void Dialog::activate(int index) {
    const EntryKind kind = state_.list.kind(index);
    if (kind == EntryKind::file) {
        finish(Result::ok);
        return;
    }
    if (kind == EntryKind::drive) {
        const std::string old_root = std::string(1, char('A' + pc::dos::current_drive())) + ":\\";
        // DOS remembers a directory for each drive. The drive being left is put back to its root
        // before the switch, and the new one is opened at its root as well.
        pc::dos::change_directory(old_root);
        if (!check_disk()) return;
        const uint8_t drive = state_.list.drive_number(index);
        pc::dos::select_drive(drive);
        if (!check_disk()) return;
        pc::dos::change_directory(std::string(1, char('A' + drive)) + ":\\");
        if (!check_disk()) return;
    } else {
        std::string path;
        if (!current_path(path)) {
            check_disk();
            return;
        }
        char name[entry_chars + 1];
        state_.list.name(index, name);
        if (name[0] == '.') {
            // To the parent; the root keeps its backslash.
            if (path.size() > 3 && path.back() == '\\') path.pop_back();
            const std::size_t last = path.rfind('\\');
            // The last backslash of "C:\DIR\SUB" is at 6, leaving "C:\DIR". For "C:\DIR" it is at
            // 2, so the cut falls at 3 and leaves "C:\", which a further step up does not change.
            if (last != std::string::npos) path.erase(last <= 2 ? 3 : last);
        } else {
            // Only a root path already ends in a backslash, so adding one without the test would
            // double it there.
            if (path.back() != '\\') path += '\\';
            path += name;
        }
        pc::dos::change_directory(path);  // a refusal leaves the directory as it was
        if (!check_disk()) return;
    }
    state_.name.clear();
    state_.list_valid = false;
}

// Does not wait for the button to be released; run() does that after the loop, so the button stays
// drawn as pressed meanwhile.
void Dialog::press(SelectorButton button, Result result) {
    ui::mouse_hide();
    draw_button_pressed(button);
    ui::mouse_show();
    finish(result);
}

// Handles the scroll column apart from its arrows. A click on the thumb starts a drag, and one
// above or below it moves a page that way. Selection and name are dropped first, even when nothing
// scrolls.
void Dialog::scroll_click(int row) {
    const int count = state_.list.count();
    state_.selection = no_selection;
    state_.name.clear();
    state_.redraw_needed = true;
    if (row < layout::thumb_first_row || row > layout::thumb_last_row) return;
    const int thumb_row = layout::thumb_first_row + state_.thumb;
    if (row == thumb_row) {
        drag_thumb();
        return;
    }
    if (count <= visible_entries) return;  // a short list never scrolls
    const int n = last_top(count);
    // If a full page would carry the thumb past the clicked row, `top` is worked out from that row
    // instead, so the thumb does not overshoot the pointer.
    if (row > thumb_row) {
        if (state_.top + visible_entries < count) state_.top = std::min(state_.top + visible_entries, n);
        if (layout::thumb_first_row + thumb_for_top(state_.top, count) > row)
            state_.top = top_for_thumb(std::min(7, row + 1 - layout::thumb_first_row), count);
    } else {
        state_.top = std::max(state_.top - visible_entries, 0);
        if (layout::thumb_first_row + thumb_for_top(state_.top, count) < row)
            state_.top = top_for_thumb(std::min(7, row + 1 - layout::thumb_first_row), count);
    }
}

void Dialog::drag_thumb() {
    // Pins the pointer to the thumb's track during the drag. The full range must be restored
    // afterwards, or the mouse could not reach the rest of the screen.
    ui::mouse_set_limits(thumb_mouse_x, thumb_mouse_x, thumb_mouse_y_min, thumb_mouse_y_max);
    int thumb = state_.thumb;
    for (;;) {
        int column = 0, row = 0, buttons = 0;
        ui::mouse_read(column, row, buttons);
        if ((buttons & ui::button_left) == 0) break;
        const int wanted = std::clamp(row, layout::thumb_first_row, layout::thumb_last_row) - layout::thumb_first_row;
        // Only the scroll column follows the drag, and only when the thumb changes row; the list
        // itself moves once, after the release.
        if (wanted != thumb) {
            thumb = wanted;
            ui::mouse_hide();
            draw_scroll_column(thumb);
            ui::mouse_show();
        }
    }
    ui::mouse_set_limits(0, mouse_x_full, 0, mouse_y_full);
    state_.top = top_for_thumb(thumb, state_.list.count());
    state_.redraw_needed = true;
}

// Tests the areas in turn: buttons, scroll arrows, rest of the scroll column, list. The arrows
// must come before the general column test, which would otherwise treat them as a click that drops
// the selection.
void Dialog::take_mouse() {
    int column = 0, row = 0, buttons = 0;
    ui::mouse_read(column, row, buttons);
    buttons_held_ = buttons;
    // Requires the left button alone; with another one held as well, the click is ignored.
    if (buttons != ui::button_left) return;
    const int count = state_.list.count();
    if (row == layout::button_row && column >= layout::ok_first_column && column <= layout::ok_last_column) {
        press(SelectorButton::ok, Result::ok);
        return;
    }
    if (row == layout::button_row && column >= layout::cancel_first_column && column <= layout::cancel_last_column) {
        press(SelectorButton::cancel, Result::cancel);
        return;
    }
    if (column == layout::scroll_column && (row == layout::scroll_up_row || row == layout::scroll_down_row)) {
        // Holding the button keeps scrolling: no wait for the release.
        if (row == layout::scroll_up_row && state_.top > 0) set_top(state_.top - 1);
        if (row == layout::scroll_down_row && state_.top + visible_entries < count) set_top(state_.top + 1);
        // Draws here instead of leaving it to run(), so each step is visible before the pause that
        // limits the repeat speed.
        if (state_.redraw_needed) redraw();
        ui::wait_ticks(2);
        return;
    }
    // The rest of the scroll column, whatever the row, drops the selection and the name.
    if (column == layout::scroll_column) {
        scroll_click(row);
        ui::wait_mouse_release();
        return;
    }
    if (row >= layout::list_first_row && row < layout::list_first_row + visible_entries &&
        column >= layout::list_text_column && column <= layout::list_text_last_column) {
        // With `top` at 5, a click on the third list row gives 5 + 2 = 7.
        const int index = state_.top + row - layout::list_first_row;
        if (index >= count) {
            state_.selection = no_selection;
        } else if (index == state_.selection) {
            // A second click on the selected entry opens it, however long after the first.
            activate(index);
        } else {
            state_.selection = index;
            // A click on a drive or directory leaves the typed name alone.
            if (state_.list.kind(index) == EntryKind::file) {
                char name[entry_chars + 1];
                state_.list.name(index, name);
                state_.name.set(name);
            }
        }
        state_.redraw_needed = true;
        // Without this wait the next poll would see the same press, find the entry selected and
        // open it at once.
        ui::wait_mouse_release();
    }
}

// The Alt state is polled on every pass so that the marks follow the key even when no other key is
// pressed.
void Dialog::take_keys() {
    const bool alt = (ui::shift_state() & alt_flag) != 0;
    if (alt != state_.alt_shown) {
        state_.alt_shown = alt;
        ui::mouse_hide();
        draw_alt_marks(alt);
        ui::mouse_show();
    }
    // A key is read only when one is waiting, so the loop keeps serving the mouse.
    if (ui::key_ready() == 0) return;
    const uint16_t key = ui::read_key();
    if (alt) {
        // With Alt held, O and C act as the two buttons and other keys are discarded, so none
        // reaches the name field.
        const char letter = alt_key_letter(uint8_t(key >> 8));
        if (letter == 'O') finish(Result::ok);
        if (letter == 'C') finish(Result::cancel);
        return;
    }
    take_key(key);
}

// The order of the tests matters: navigation comes before typing, so that keypad digits move the
// selection instead of entering the name.
void Dialog::take_key(uint16_t key) {
    const int count = state_.list.count();
    const uint8_t ch = uint8_t(key & 0xFF);
    if (ch == ui::char_enter) {
        // Enter has three meanings, in this order: a name with wildcards becomes the new mask,
        // another name is accepted, and with an empty field the selected entry is opened.
        if (state_.name.has_wildcard()) {
            // Clearing first removes the tail of a longer old mask: "*.TXT" written over
            // "README.*" would otherwise read "*.TXTE.*".
            state_.mask.fill('\0');
            std::memcpy(state_.mask.data(), state_.name.text(), std::size_t(state_.name.length()));
            state_.name.clear();
            state_.list_valid = false;
        } else if (!state_.name.empty()) {
            finish(Result::ok);
        } else if (state_.selection != no_selection) {
            activate(state_.selection);
        }
        return;
    }
    if (ch == ui::char_escape) {
        // The first Escape empties a filled name field; only one pressed on an empty field
        // cancels.
        if (state_.name.empty()) {
            finish(Result::cancel);
        } else {
            state_.selection = no_selection;
            state_.name.clear();
            state_.redraw_needed = true;
        }
        return;
    }
    if (is_key(key, ui::scan::up, '8')) {
        if (state_.selection == no_selection) {
            select_by_key(state_.top);
        } else if (state_.selection > 0) {
            select_by_key(state_.selection - 1);
            // One step is enough to bring the entry back into view when the selection has just
            // left the top row.
            if (state_.selection < state_.top) set_top(state_.top - 1);
        }
        return;
    }
    if (is_key(key, ui::scan::down, '2')) {
        if (state_.selection == no_selection) {
            select_by_key(state_.top);
        } else if (state_.selection + 1 < count) {
            select_by_key(state_.selection + 1);
            if (state_.selection >= state_.top + visible_entries) set_top(state_.top + 1);
        }
        return;
    }
    if (is_key(key, ui::scan::page_down, 0)) {
        if (state_.top + visible_entries < count) {
            // The last page is held at last_top(), so it stays filled instead of running past the
            // end.
            set_top(std::min(state_.top + visible_entries, last_top(count)));
            select_by_key(state_.top);
        }
        return;
    }
    if (is_key(key, ui::scan::page_up, 0)) {
        set_top(std::max(state_.top - visible_entries, 0));
        select_by_key(state_.top);
        return;
    }
    if (is_key(key, ui::scan::right, '6')) {
        state_.name.cursor_right();
        refresh_name_field();
        return;
    }
    if (is_key(key, ui::scan::left, '4')) {
        state_.name.cursor_left();
        refresh_name_field();
        return;
    }
    if (ch == ui::char_backspace) {
        state_.name.backspace();
        refresh_name_field();
        return;
    }
    if (is_key(key, ui::scan::del, 0)) {
        state_.name.remove_at_cursor();
        refresh_name_field();
        return;
    }
    // Keys without a character are passed over. A typed character drops the selection, so the
    // field no longer stands for a list entry; the full redraw is needed only to remove a
    // highlight.
    if (ch != 0 && state_.name.type(ch)) {
        const bool had_selection = state_.selection != no_selection;
        state_.selection = no_selection;
        if (had_selection) state_.redraw_needed = true;
        else refresh_name_field();
    }
}

// Saves everything it borrows (the covered cells, the critical-error vector and the transfer
// area), runs the loop, then puts it all back on the single way out. An early return in between
// would leave DOS pointing at this function's local search record.
FileSelectorResult Dialog::run(char* path) {
    // The result is a field padded with spaces, not a C string; take_chosen_path() converts it.
    std::memset(path, ' ', file_path_bytes);
    CoveredCells covered;
    ui::mouse_hide();
    save_covered_cells(covered);
    ui::mouse_show();

    const pc::FarPtr previous_handler = pc::get_vector(pc::vector::critical_error);
    // The handler has to be in place before build_drive_entries() first touches the drives.
    pc::set_vector(pc::vector::critical_error, pc::routine_address(note_disk_error));
    uint8_t* const previous_area = pc::dos::transfer_area();
    std::array<uint8_t, pc::dos::search_record_bytes> search_record{};
    pc::dos::set_transfer_area(search_record.data());
    state.selector_disk_error = false;
    const uint8_t opening_drive = pc::dos::current_drive();

    ui::mouse_hide();
    draw_selector_frame();
    ui::mouse_show();
    if (build_drive_entries()) {
        while (result_ == Result::none) {
            if (!state_.list_valid) read_list();
            if (state_.redraw_needed) redraw();
            // A redraw can itself end the dialog with a disk error, and then no more input is
            // taken.
            if (result_ != Result::none) break;
            take_mouse();
            if (result_ == Result::none) take_keys();
        }
    }

    std::string chosen;
    // OK with an empty name still returns ok but leaves the path blank, which take_chosen_path()
    // reports as false.
    if (result_ == Result::ok && !state_.name.empty()) {
        if (current_path(chosen)) {
            if (chosen.back() != '\\') chosen += '\\';
            chosen += state_.name.text();
        } else {
            result_ = Result::disk_error;
        }
    }
    if (result_ != Result::disk_error) {
        // Only a button seen held is waited for; a key that closes the dialog needs no extra poll.
        while (buttons_held_ != 0) {
            int column = 0, row = 0;
            ui::mouse_read(column, row, buttons_held_);
        }
    } else {
        // A drive without a disk must not stay current, or the dialog could never open again.
        state.selector_disk_error = false;
        if (pc::dos::current_drive() != opening_drive) pc::dos::select_drive(opening_drive);
        chosen.clear();
    }
    ui::mouse_hide();
    restore_covered_cells(covered);
    ui::mouse_show();
    // A longer path is cut to the field, and a shorter one keeps the spaces after it. No NUL is
    // added.
    std::memcpy(path, chosen.data(), std::min(chosen.size(), file_path_bytes));

    pc::dos::set_transfer_area(previous_area);
    pc::set_vector(pc::vector::critical_error, previous_handler);
    switch (result_) {
    case Result::ok: return FileSelectorResult::ok;
    case Result::disk_error: return FileSelectorResult::disk_error;
    default: return FileSelectorResult::cancel;
    }
}

}  // namespace

// Each call builds a new Dialog, so mask, selection and name start afresh; only DOS's current
// drive and directory carry over.
FileSelectorResult choose_file(const char* mask, char* path) {
    Dialog dialog(mask);
    return dialog.run(path);
}

bool take_chosen_path(const char* path, char* out) {
    size_t n = 0;
    // The path ends at the first space or NUL, or at the full field width, so `out` needs room for
    // file_path_bytes + 1 characters.
    while (n < file_path_bytes && path[n] != ' ' && path[n] != '\0') {
        out[n] = path[n];
        ++n;
    }
    out[n] = '\0';
    return n > 0;
}

}  // namespace ui
