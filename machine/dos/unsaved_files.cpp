// unsaved_files.cpp: bookkeeping of writes that did not reach the disk.
#include "machine/dos/unsaved_files.h"

#include <algorithm>

namespace machine {

void UnsavedFiles::failed(const std::string& dos_name, const std::string& host_path, const std::string& reason) {
    // Dropping the older entry first keeps at most one per DOS name in `failures_`.
    saved(dos_name);  // the latest reason is the one that counts
    failures_.push_back({dos_name, host_path, reason});
}

void UnsavedFiles::opened(pc::dos::Handle handle, const std::string& dos_name, const std::string& host_path,
                          Kind kind) {
    // Assignment replaces whatever record the handle number still had, so a reused handle starts
    // with no failure.
    writing_[handle] = {dos_name, host_path, {}, kind};
}

void UnsavedFiles::write_failed(pc::dos::Handle handle, const std::string& reason) {
    const auto it = writing_.find(handle);
    // The first reason sticks; handles that `opened` never recorded are ignored.
    if (it != writing_.end() && it->second.failure.empty()) it->second.failure = reason;
}

void UnsavedFiles::closed(pc::dos::Handle handle, bool ok, const std::string& reason) {
    const auto it = writing_.find(handle);
    if (it == writing_.end()) return;
    // Moved out before the erase, because the calls below take references to these strings.
    const Writing writing = std::move(it->second);
    writing_.erase(it);
    // A failed write outranks a close that went well: the file still counts as unsaved. A
    // replacement that closes cleanly changes nothing in `failures_`, so an earlier failure of its
    // target stands until `saved` is called.
    if (!writing.failure.empty()) failed(writing.dos_name, writing.host_path, writing.failure);
    else if (!ok) failed(writing.dos_name, writing.host_path, reason);
    else if (writing.kind == Kind::file) saved(writing.dos_name);
}

void UnsavedFiles::saved(const std::string& dos_name) {
    std::erase_if(failures_, [&](const UnsavedFile& file) { return file.dos_name == dos_name; });
}

std::vector<UnsavedFile> UnsavedFiles::list() const {
    // Works on a copy, so calling this leaves the records unchanged.
    std::vector<UnsavedFile> all = failures_;
    // A file still open when the program ended was never finished.
    for (const auto& [handle, writing] : writing_)
        all.push_back({writing.dos_name, writing.host_path,
                       writing.failure.empty() ? "the program ended before it closed the file" : writing.failure});
    return all;
}

}  // namespace machine
