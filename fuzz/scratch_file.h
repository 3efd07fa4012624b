// scratch_file.h: a file of this fuzzing process's own in the temporary directory,
// for readers that take a path: each input is written to it whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <set>
#include <system_error>

#include "machine/platform/processes.h"

namespace fuzz {

inline std::filesystem::path scratch_file(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tangloo-fuzz-" + std::to_string(machine::platform::own_process_id()) + "-" + name);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Gone when the process ends (one per name, however many inputs it was given).
    static struct Written {
        std::set<std::filesystem::path> files;
        ~Written() {
            for (const auto& written : files) {
                std::error_code error;
                std::filesystem::remove(written, error);
            }
        }
    } written;
    written.files.insert(file);
    return file;
}

}  // namespace fuzz
