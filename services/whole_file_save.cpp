// whole_file_save.cpp: a new file beside the target, written completely, then
// renamed over it.
#include "services/whole_file_save.h"

#include "pc/dos.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace services {

SaveOutcome save_whole_file(std::string_view path, const std::function<bool(const WriteBytes&)>& write_contents) {
    const auto temporary = pc::dos::create_replacement(path);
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
