// file_handles.h: the process's file handle table: host files behind DOS handles
// 5 and up, at most 20 open at a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "machine/platform/host_files.h"
#include "pc/dos.h"

namespace machine {

class FileHandles {
public:
    static constexpr pc::dos::Handle first_handle = 5;  // 0-4 belong to the standard devices
    static constexpr size_t max_open_files = 20;

    bool full() const;
    // Takes an open host file; nothing when the table is full.
    std::optional<pc::dos::Handle> add(platform::HostFile file, bool writable);
    uint16_t read(pc::dos::Handle handle, std::span<uint8_t> buffer);
    uint16_t write(pc::dos::Handle handle, std::span<const uint8_t> data);
    bool skip(pc::dos::Handle handle, uint32_t bytes);
    std::optional<uint32_t> length(pc::dos::Handle handle);
    bool close(pc::dos::Handle handle);

private:
    struct OpenFile {
        platform::HostFile file;
        bool writable = false;
    };
    OpenFile* find(pc::dos::Handle handle);

    std::array<OpenFile, max_open_files> files_{};
};

}  // namespace machine
