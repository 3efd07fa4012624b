// whole_file_writing.cpp: a file written under a temporary beside it and renamed into place.
#include "hosts/kit/whole_file_writing.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "machine/platform/processes.h"
#include "machine/temporary_files.h"
#include "machine/temporary_names.h"

namespace hosts {
namespace fs = std::filesystem;

bool write_whole_file(const fs::path& file, std::string_view contents, std::string_view purpose,
                      ExistingFile existing) {
    static std::atomic<uint64_t> next_number{1};  // two threads writing at once take two names
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return false;
    machine::remove_stale_temporaries(file.parent_path());
    if (existing == ExistingFile::keep && (fs::exists(file, ec) || ec)) return !ec;
    const fs::path part = file.parent_path() / machine::temporary_names::make(machine::platform::own_process_id(),
                                                                              purpose, next_number++);
    bool written = false;
    {
        std::ofstream out(part, std::ios::trunc);
        written = out && out.write(contents.data(), std::streamsize(contents.size())) && out.flush();
    }
    // Another copy starting at once may have put its file there meanwhile.
    const bool keep_theirs = written && existing == ExistingFile::keep && fs::exists(file, ec);
    if (written && !keep_theirs) {
        fs::rename(part, file, ec);
        if (!ec) return true;
        written = false;
    }
    fs::remove(part, ec);
    return written;
}

}  // namespace hosts
