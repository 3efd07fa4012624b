// file_selector_list.cpp: the sorted entry list and the scroll arithmetic.
#include "ui/file_selector/file_selector_list.h"

#include <algorithm>

namespace ui {

// Keeps all entries in one array and tells drives, directories and files apart purely by position,
// using the three group counts. A new name is placed by comparing it within its own group and
// shifting everything behind it. Since the padding sorts above the NUL, a name shorter than 12
// characters compares below its own stored copy, so a duplicate goes in front of it. The scroll
// functions turn the entry count into list tops and thumb positions.
int compare_entry_name(const char* name, const EntryText& entry) {
    for (int i = 0; i < entry_chars; ++i) {
        const int a = static_cast<signed char>(name[i]);
        const int b = static_cast<signed char>(entry[size_t(i)]);
        if (a != b) return a < b ? -1 : 1;
        if (a == 0) return 0;
    }
    return 0;
}

// With 3 drives and 2 directories, indices 0 to 2 are drives, 3 and 4 directories, and 5 onwards
// files.
EntryKind EntryList::kind(int index) const {
    if (index < drive_count_) return EntryKind::drive;
    if (index < drive_count_ + directory_count_) return EntryKind::directory;
    return EntryKind::file;
}

void EntryList::name(int index, char* out) const {
    const EntryText& entry = text(index);
    int n = 0;
    while (n < entry_chars && entry[size_t(n)] != ' ' && entry[size_t(n)] != '\0') {
        out[n] = entry[size_t(n)];
        ++n;
    }
    out[n] = '\0';
}

void EntryList::clear() {
    // The drive count must drop first, because the call below blanks the slots from drive_count_
    // on.
    drive_count_ = 0;
    clear_directory_groups();
}

void EntryList::clear_directory_groups() {
    directory_count_ = 0;
    file_count_ = 0;
    for (int i = drive_count_; i < max_list_entries; ++i) entries_[size_t(i)].fill(' ');
}

// Appends behind all present entries, so drives have to be added while the directory and file
// groups are empty. The entry index then also fits drive_numbers_.
void EntryList::add_drive(uint8_t drive) {
    if (drive_count_ >= max_drive_entries || full()) return;
    EntryText& entry = entries_[size_t(count())];
    entry.fill(' ');
    entry[0] = '[';
    entry[1] = char('A' + drive);
    entry[2] = ']';
    drive_numbers_[size_t(drive_count_)] = drive;
    ++drive_count_;
}

bool EntryList::insert_directory(const char* name) { return insert(name, drive_count_, directory_count_); }

bool EntryList::insert_file(const char* name) {
    return insert(name, drive_count_ + directory_count_, file_count_);
}

// `group_count` refers to the member count of the chosen group, so raising it also shifts the
// start of the groups behind.
bool EntryList::insert(const char* name, int group_first, int& group_count) {
    if (full()) return false;
    char bounded[entry_chars + 1] = {};
    for (int i = 0; i < entry_chars && name[i] != '\0'; ++i) bounded[i] = name[i];
    int at = group_first;
    const int group_end = group_first + group_count;
    while (at < group_end && compare_entry_name(bounded, entries_[size_t(at)]) >= 0) ++at;
    // Everything from the insertion point on moves down one slot.
    const int total = count();
    // Runs from the end backwards so that no entry is overwritten before it is copied; the full()
    // test guarantees the free slot.
    for (int i = total; i > at; --i) entries_[size_t(i)] = entries_[size_t(i - 1)];
    EntryText& entry = entries_[size_t(at)];
    entry.fill(' ');
    for (int i = 0; i < entry_chars && bounded[i] != '\0'; ++i) entry[size_t(i)] = bounded[i];
    ++group_count;
    return true;
}

int last_top(int count) { return std::max(0, count - visible_entries); }

// With 30 entries the last top is 20: top 5 gives thumb 2, and top 20 gives 8, which is held to 7.
// A list that fits on the screen returns early, avoiding a division by zero.
int thumb_for_top(int top, int count) {
    const int n = last_top(count);
    if (n == 0) return 0;
    return std::min(7, 8 * top / n);
}

// Rounds down: with 30 entries thumb 2 gives top 5 and thumb 7 gives 17.
int top_for_thumb(int thumb, int count) {
    const int n = last_top(count);
    return std::clamp(n * thumb / 8, 0, n);
}

}  // namespace ui
