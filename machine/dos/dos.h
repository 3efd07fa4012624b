// dos.h: the machine's DOS: drives A: to E: backed by host directories, file
// handles, directory search in 8.3 names, memory blocks in conventional memory,
// and the critical-error path for drives without a disk.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/address_space.h"
#include "machine/config.h"
#include "machine/dos/unsaved_files.h"
#include "pc/dos.h"

namespace machine {

class Dos {
public:
    // `critical_error` raises interrupt 24h; the program's handler decides what happens
    // and the failing call then fails.
    Dos(const MachineConfig& config, AddressSpace& memory, std::function<void()> critical_error);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    std::optional<pc::dos::Handle> open_for_reading(std::string_view path);
    std::optional<pc::dos::Handle> create(std::string_view path);
    std::optional<pc::dos::TemporaryFile> create_replacement(std::string_view target);
    uint16_t read(pc::dos::Handle handle, std::span<uint8_t> buffer);
    uint16_t write(pc::dos::Handle handle, std::span<const uint8_t> data);
    bool skip(pc::dos::Handle handle, uint32_t bytes);
    std::optional<uint32_t> length(pc::dos::Handle handle);
    bool close(pc::dos::Handle handle);
    bool exists(std::string_view path);
    bool remove(std::string_view path);
    bool replace(std::string_view from, std::string_view to);

    uint8_t current_drive() const;
    void select_drive(uint8_t drive);
    std::optional<std::string> current_directory(uint8_t drive);
    bool change_directory(std::string_view path);

    uint8_t* transfer_area();
    void set_transfer_area(uint8_t* area);
    bool find_first(std::string_view pattern, uint8_t attributes);
    bool find_next();

    std::optional<pc::FarPtr> allocate(uint16_t paragraphs);
    bool free(pc::FarPtr block);
    std::span<uint8_t> block_bytes(pc::FarPtr block, size_t bytes);

    // The host put files on a drive behind the program's back (the page's pictures):
    // no directory listing kept may be trusted, whatever the directory's time stamp
    // says (some hosts stamp in whole seconds).
    void host_files_changed();

    // The program waits for the player: the current directory is read ahead (once
    // a run), so that the first file list of a large one is ready when it opens.
    void waiting_for_player();

    // Files the program created, or put in place, that did not reach the disk and
    // were not written successfully later (for the host to tell the player).
    std::vector<UnsavedFile> unsaved_files() const;

    // The host path a DOS path leads to (for tools and tests), if it resolves.
    std::optional<std::string> host_path(std::string_view path);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace machine
