// directory_search.h: find first / find next over a snapshot of matching entries,
// each delivered as the 43-byte search record in the transfer area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

struct SearchMatch {
    std::string short_name;
    uint8_t attributes = 0;
    uint16_t dos_time = 0;
    uint16_t dos_date = 0;
    uint32_t size_bytes = 0;
};

// DOS rules: read-only and archive entries are always found; hidden, system and
// directory entries only when their bit is in the search attributes.
bool search_admits(uint8_t search_attributes, uint8_t entry_attributes);

class DirectorySearch {
public:
    // Starts a new search over `matches`; the first record goes out at once.
    bool start(std::vector<SearchMatch> matches, uint8_t drive, uint8_t* record);
    // The next record; keeps failing once the matches are used up.
    bool next(uint8_t* record);

private:
    void write_record(const SearchMatch& match, uint8_t* record) const;

    std::vector<SearchMatch> matches_;
    size_t next_ = 0;
    uint8_t drive_ = 0;
};

}  // namespace machine
