// dos_byte_reader.cpp: block reads through DOS behind the byte source.
#include "graphics/dos_byte_reader.h"

namespace graphics {

bool DosByteReader::open(const char* path) {
    close();
    handle_ = pc::dos::open_for_reading(path);
    end_of_file_ = false;
    set_window(buffer_.data(), buffer_.data());
    return handle_.has_value();
}

void DosByteReader::close() {
    if (handle_) pc::dos::close(*handle_);
    handle_.reset();
    set_window(buffer_.data(), buffer_.data());
}

// A short block marks the end of the file; a failed read counts as no bytes.
int DosByteReader::refill() {
    if (!handle_ || end_of_file_) return -1;
    const uint16_t got = pc::dos::read(*handle_, buffer_);
    if (got < block_bytes) end_of_file_ = true;
    if (got == 0) return -1;
    set_window(buffer_.data() + 1, buffer_.data() + got);
    return buffer_[0];
}

}  // namespace graphics
