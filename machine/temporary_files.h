// temporary_files.h: finding and removing the temporaries (temporary_names.h) that
// runs killed mid-write left behind; never one a running process is still writing.
#pragma once

#include <filesystem>
#include <string_view>

namespace machine {

// True for a temporary name whose writer is gone: neither this process nor one
// that is still running.
bool is_stale_temporary(std::string_view host_name);

// Removes the stale temporaries directly in `directory` (files and links only);
// how many it removed.
size_t remove_stale_temporaries(const std::filesystem::path& directory);

}  // namespace machine
