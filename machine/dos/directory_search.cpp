// directory_search.cpp: the search state and the search record layout.
#include "machine/dos/directory_search.h"

#include <algorithm>
#include <cstring>

#include "pc/dos.h"

namespace machine {
namespace {

// Hands out a prepared list of matches as DOS search records, one per call. Starting a search
// takes over the list, rewinds the position and falls into the same step that serves later calls,
// so first and following records are built alike. The caller passes the buffer each time, so it
// may differ between calls.
constexpr size_t time_offset = 22;
constexpr size_t date_offset = 24;
constexpr size_t size_offset = 26;
constexpr size_t name_field_bytes = 13;  // 12 characters and a NUL

void put16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

}  // namespace

bool search_admits(uint8_t search_attributes, uint8_t entry_attributes) {
    namespace attribute = pc::dos::attribute;
    const uint8_t special = attribute::hidden | attribute::system | attribute::directory | attribute::volume_label;
    // What remains are special bits the search did not ask for: a hidden directory searched with
    // only the directory bit leaves hidden, so it is refused.
    return (entry_attributes & special & ~search_attributes) == 0;
}

bool DirectorySearch::start(std::vector<SearchMatch> matches, uint8_t drive, uint8_t* record) {
    matches_ = std::move(matches);
    next_ = 0;
    drive_ = drive;
    return next(record);
}

bool DirectorySearch::next(uint8_t* record) {
    // With no matches left, or none at all, the record stays untouched.
    if (next_ >= matches_.size()) return false;
    write_record(matches_[next_++], record);
    return true;
}

void DirectorySearch::write_record(const SearchMatch& match, uint8_t* record) const {
    // Clearing first also supplies the NUL after the name, which is copied without one.
    std::memset(record, 0, pc::dos::search_record_bytes);
    record[0] = uint8_t(drive_ + 1);  // the reserved part: DOS keeps its own notes here
    record[pc::dos::search_attribute_offset] = match.attributes;
    put16(record + time_offset, match.dos_time);
    put16(record + date_offset, match.dos_date);
    put16(record + size_offset, uint16_t(match.size_bytes));
    // Low word first: size 0x00012345 is stored as 45 23 01 00.
    put16(record + size_offset + 2, uint16_t(match.size_bytes >> 16));
    const size_t name_bytes = std::min(match.short_name.size(), name_field_bytes - 1);
    std::memcpy(record + pc::dos::search_name_offset, match.short_name.data(), name_bytes);
}

}  // namespace machine
