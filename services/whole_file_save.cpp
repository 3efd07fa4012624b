// whole_file_save.cpp: a new file beside the target, written completely, then
// renamed over it.
#include "services/whole_file_save.h"

#include <optional>
#include <string>

#include "pc/dos.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace services {
namespace {

// The directory part of a DOS path, as DOS's temporary-file call takes it: up to
// the last backslash, or the drive, or nothing for the current directory.
std::string_view directory_of(std::string_view path) {
    const size_t last = path.find_last_of("\\/");
    if (last != std::string_view::npos) return path.substr(0, last + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return {};
}

std::optional<pc::dos::TemporaryFile> create_new_file(std::string_view directory, std::string_view new_name) {
    if (new_name.empty()) return pc::dos::create_temporary(directory);
    std::string path = std::string(directory) + std::string(new_name);
    const auto handle = pc::dos::create(path);
    if (!handle) return std::nullopt;
    return pc::dos::TemporaryFile{*handle, std::move(path)};
}

}  // namespace

SaveOutcome save_whole_file(std::string_view path, const std::function<bool(const WriteBytes&)>& write_contents,
                            std::string_view new_name) {
    const auto temporary = create_new_file(directory_of(path), new_name);
    if (!temporary) return SaveOutcome::not_created;
    bool all_written = ui::state.critical_error_flag == 0;
    const WriteBytes write = [&](std::span<const uint8_t> bytes) {
        const bool written = all_written && pc::dos::write(temporary->handle, bytes) == bytes.size();
        all_written = written && ui::state.critical_error_flag == 0;
        return all_written;
    };
    const bool finished = write_contents(write);
    const bool closed = pc::dos::close(temporary->handle);
    const bool complete = finished && all_written && closed && ui::state.critical_error_flag == 0;
    if (complete && pc::dos::replace(temporary->path, path)) return SaveOutcome::saved;
    pc::dos::remove(temporary->path);
    // A complete file that could not take the target's place: the target is one
    // that cannot be written.
    return complete ? SaveOutcome::not_created : SaveOutcome::not_written;
}

}  // namespace services
