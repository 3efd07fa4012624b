// file_handles.cpp: DOS handles over host files.
#include "machine/dos/file_handles.h"

#include <algorithm>
#include <limits>

namespace machine {

// Keeps open host files in a fixed array, where the index plus first_handle is the DOS handle. A
// slot is free when its file is not open, so there is no separate flag: add() fills the first such
// slot, and its number can be handed out again once the file is closed. Reading, writing,
// skipping, measuring and closing go through find(), so a handle without an open file gives 0,
// false or nothing.
bool FileHandles::full() const {
    return std::none_of(files_.begin(), files_.end(), [](const OpenFile& f) { return !f.file.is_open(); });
}

std::optional<pc::dos::Handle> FileHandles::add(platform::HostFile file, bool writable) {
    auto slot = std::find_if(files_.begin(), files_.end(), [](const OpenFile& f) { return !f.file.is_open(); });
    if (slot == files_.end()) return std::nullopt;  // too many open files
    slot->file = std::move(file);
    slot->writable = writable;
    // Index 0 gives handle 5 and index 19 gives handle 24.
    return pc::dos::Handle(first_handle + (slot - files_.begin()));
}

FileHandles::OpenFile* FileHandles::find(pc::dos::Handle handle) {
    // Must come before the subtraction below, which would index outside files_ for a handle under
    // 5 or over 24.
    if (handle < first_handle || handle >= first_handle + max_open_files) return nullptr;
    OpenFile& open_file = files_[handle - first_handle];
    return open_file.file.is_open() ? &open_file : nullptr;
}

uint16_t FileHandles::read(pc::dos::Handle handle, std::span<uint8_t> buffer) {
    OpenFile* open_file = find(handle);
    if (!open_file) return 0;
    // The count is returned in 16 bits: a buffer of 70000 bytes is cut to 65535 here, as the
    // result could otherwise wrap.
    const size_t count = std::min<size_t>(buffer.size(), std::numeric_limits<uint16_t>::max());
    return uint16_t(open_file->file.read(buffer.first(count)));
}

uint16_t FileHandles::write(pc::dos::Handle handle, std::span<const uint8_t> data) {
    OpenFile* open_file = find(handle);
    if (!open_file || !open_file->writable) return 0;
    const size_t count = std::min<size_t>(data.size(), std::numeric_limits<uint16_t>::max());
    // Writes go straight to the host, so a full disk shows in the count of the very
    // call that hit it.
    return uint16_t(open_file->file.write(data.first(count)));
}

bool FileHandles::skip(pc::dos::Handle handle, uint32_t bytes) {
    OpenFile* open_file = find(handle);
    return open_file && open_file->file.skip(bytes);
}

std::optional<uint32_t> FileHandles::length(pc::dos::Handle handle) {
    OpenFile* open_file = find(handle);
    if (!open_file) return std::nullopt;
    const auto bytes = open_file->file.length();
    if (!bytes) return std::nullopt;
    // A file of 4 GiB or more reports FFFFFFFFh instead of its length modulo 2^32.
    return uint32_t(std::min<uint64_t>(*bytes, std::numeric_limits<uint32_t>::max()));
}

bool FileHandles::close(pc::dos::Handle handle) {
    OpenFile* open_file = find(handle);
    if (!open_file) return false;
    open_file->writable = false;
    return open_file->file.close();
}

}  // namespace machine
