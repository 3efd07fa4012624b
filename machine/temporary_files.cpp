// temporary_files.cpp: stale temporaries told by their writer's process number.
#include "machine/temporary_files.h"

#include <string>
#include <system_error>

#include "machine/platform/processes.h"
#include "machine/temporary_names.h"

namespace machine {
namespace fs = std::filesystem;

// Takes the number out of the name: ".tangloo-812-save-3.tmp" gives 812, stale only if 812 is
// neither this process nor running. Any other name is never stale.
bool is_stale_temporary(std::string_view host_name) {
    const auto owner = temporary_names::owner(host_name);
    return owner && *owner != platform::own_process_id() && !platform::process_running(*owner);
}

size_t remove_stale_temporaries(const fs::path& directory) {
    size_t removed = 0;
    std::error_code error;
    // A directory that cannot be opened gives 0; a failed step ends the walk with the count so
    // far.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::string name;
        try {
            name = it->path().filename().string();
        } catch (const std::system_error&) {
            continue;  // a name the narrow encoding cannot carry is none of these
        }
        if (!is_stale_temporary(name)) continue;
        // Separate from `error`, so one failing entry does not stop the loop.
        std::error_code kind_error;
        // Judges a link itself, not its target.
        const fs::file_type kind = it->symlink_status(kind_error).type();
        if (kind != fs::file_type::regular && kind != fs::file_type::symlink) continue;
        if (fs::remove(it->path(), kind_error)) ++removed;
    }
    return removed;
}

}  // namespace machine
