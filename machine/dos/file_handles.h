// file_handles.h: the process's file handle table: host files behind DOS handles
// 5 and up, at most 20 open at a time.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "pc/dos.h"

namespace machine {

class FileHandles {
public:
    static constexpr pc::dos::Handle first_handle = 5;  // 0-4 belong to the standard devices
    static constexpr size_t max_open_files = 20;

    enum class Mode : uint8_t { read, create };  // create truncates and allows reading too

    std::optional<pc::dos::Handle> open(const std::filesystem::path& host_path, Mode mode);
    uint16_t read(pc::dos::Handle handle, std::span<uint8_t> buffer);
    uint16_t write(pc::dos::Handle handle, std::span<const uint8_t> data);
    bool skip(pc::dos::Handle handle, uint32_t bytes);
    std::optional<uint32_t> length(pc::dos::Handle handle);
    bool close(pc::dos::Handle handle);

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    enum class LastAccess : uint8_t { none, read, write };
    struct OpenFile {
        std::unique_ptr<std::FILE, CloseFile> file;
        bool writable = false;
        LastAccess last = LastAccess::none;
    };
    OpenFile* find(pc::dos::Handle handle);
    // C streams need a seek between reading and writing.
    static void switch_access(OpenFile& open_file, LastAccess next);

    std::array<OpenFile, max_open_files> files_{};
};

}  // namespace machine
