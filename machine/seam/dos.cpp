// dos.cpp: DOS services of the seam, forwarded to the machine's DOS.
#include "pc/dos.h"

#include "machine/machine.h"

namespace pc::dos {
namespace {
// Forwards the program's DOS calls to the DOS of the current machine. Every call except exit gets
// there through d(), which first services the machine and notes activity, so a program that does
// nothing but DOS calls still lets the machine do its pending work. Nothing is kept here between
// calls: the machine is looked up afresh each time.
machine::Dos& d() {
    auto& machine = machine::Machine::current();
    machine.service();
    machine.note_activity();
    return machine.dos();
}
}  // namespace

std::optional<Handle> open_for_reading(std::string_view path) { return d().open_for_reading(path); }
std::optional<Handle> create(std::string_view path) { return d().create(path); }
std::optional<TemporaryFile> create_replacement(std::string_view target) { return d().create_replacement(target); }
uint16_t read(Handle handle, std::span<uint8_t> buffer) { return d().read(handle, buffer); }
// Turns the far pointer into a span of host bytes, then reads as read() does. d() runs twice, so
// the machine is serviced before the lookup and again before the read.
uint16_t read_far(Handle handle, FarPtr buffer, uint16_t bytes) {
    auto block = d().block_bytes(buffer, bytes);
    // All or nothing: if 512 bytes are asked for and the block yields fewer, the file is not read
    // and the result is 0.
    if (block.size() != bytes) return 0;
    return d().read(handle, block);
}
uint16_t write(Handle handle, std::span<const uint8_t> data) { return d().write(handle, data); }
bool skip(Handle handle, uint32_t bytes) { return d().skip(handle, bytes); }
std::optional<uint32_t> length(Handle handle) { return d().length(handle); }
bool close(Handle handle) { return d().close(handle); }
bool exists(std::string_view path) { return d().exists(path); }
bool remove(std::string_view path) { return d().remove(path); }
bool replace(std::string_view from, std::string_view to) { return d().replace(from, to); }

uint8_t current_drive() { return d().current_drive(); }
void select_drive(uint8_t drive) { d().select_drive(drive); }
std::optional<std::string> current_directory(uint8_t drive) { return d().current_directory(drive); }
bool change_directory(std::string_view path) { return d().change_directory(path); }

uint8_t* transfer_area() { return d().transfer_area(); }
void set_transfer_area(uint8_t* area) { d().set_transfer_area(area); }
bool find_first(std::string_view pattern, uint8_t attributes) { return d().find_first(pattern, attributes); }
bool find_next() { return d().find_next(); }

std::optional<FarPtr> allocate(uint16_t paragraphs) { return d().allocate(paragraphs); }
bool free(FarPtr block) { return d().free(block); }
std::span<uint8_t> block_bytes(FarPtr block, size_t bytes) { return d().block_bytes(block, bytes); }

// Never returns: the exception unwinds the program's stack, running destructors on the way, and
// carries the status to whoever catches ProgramExit.
void exit(uint8_t status) { throw machine::ProgramExit{status}; }

}  // namespace pc::dos
