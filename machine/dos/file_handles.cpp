// file_handles.cpp: DOS handles over host files.
#include "machine/dos/file_handles.h"

#include <algorithm>
#include <limits>

namespace machine {

std::optional<pc::dos::Handle> FileHandles::open(const std::filesystem::path& host_path, Mode mode) {
    auto slot = std::find_if(files_.begin(), files_.end(), [](const OpenFile& f) { return !f.file; });
    if (slot == files_.end()) return std::nullopt;  // too many open files
    std::FILE* file = std::fopen(host_path.c_str(), mode == Mode::read ? "rb" : "w+b");
    if (!file) return std::nullopt;
    // Unbuffered writes report a full disk in the count of the very call that hit it.
    if (mode == Mode::create) std::setvbuf(file, nullptr, _IONBF, 0);
    slot->file.reset(file);
    slot->writable = mode == Mode::create;
    slot->last = LastAccess::none;
    return pc::dos::Handle(first_handle + (slot - files_.begin()));
}

FileHandles::OpenFile* FileHandles::find(pc::dos::Handle handle) {
    if (handle < first_handle || handle >= first_handle + max_open_files) return nullptr;
    OpenFile& open_file = files_[handle - first_handle];
    return open_file.file ? &open_file : nullptr;
}

void FileHandles::switch_access(OpenFile& open_file, LastAccess next) {
    if (open_file.last != LastAccess::none && open_file.last != next) std::fseek(open_file.file.get(), 0, SEEK_CUR);
    open_file.last = next;
}

uint16_t FileHandles::read(pc::dos::Handle handle, std::span<uint8_t> buffer) {
    OpenFile* open_file = find(handle);
    if (!open_file) return 0;
    switch_access(*open_file, LastAccess::read);
    const size_t count = std::min<size_t>(buffer.size(), std::numeric_limits<uint16_t>::max());
    const size_t got = std::fread(buffer.data(), 1, count, open_file->file.get());
    std::clearerr(open_file->file.get());  // the next read tries again
    return uint16_t(got);
}

uint16_t FileHandles::write(pc::dos::Handle handle, std::span<const uint8_t> data) {
    OpenFile* open_file = find(handle);
    if (!open_file || !open_file->writable) return 0;
    switch_access(*open_file, LastAccess::write);
    const size_t count = std::min<size_t>(data.size(), std::numeric_limits<uint16_t>::max());
    const size_t put = std::fwrite(data.data(), 1, count, open_file->file.get());
    std::clearerr(open_file->file.get());
    return uint16_t(put);
}

bool FileHandles::skip(pc::dos::Handle handle, uint32_t bytes) {
    OpenFile* open_file = find(handle);
    if (!open_file) return false;
    open_file->last = LastAccess::none;  // a seek is the switch between reading and writing
    return std::fseek(open_file->file.get(), long(bytes), SEEK_CUR) == 0;
}

std::optional<uint32_t> FileHandles::length(pc::dos::Handle handle) {
    OpenFile* open_file = find(handle);
    if (!open_file) return std::nullopt;
    std::FILE* file = open_file->file.get();
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
    const long end = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    open_file->last = LastAccess::none;
    if (end < 0) return std::nullopt;
    return uint32_t(std::min<long>(end, long(std::numeric_limits<uint32_t>::max())));
}

bool FileHandles::close(pc::dos::Handle handle) {
    OpenFile* open_file = find(handle);
    if (!open_file) return false;
    const bool closed = std::fclose(open_file->file.release()) == 0;
    open_file->writable = false;
    open_file->last = LastAccess::none;
    return closed;
}

}  // namespace machine
