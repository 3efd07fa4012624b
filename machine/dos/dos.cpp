// dos.cpp: the machine's DOS: resolves DOS paths on the drives and serves files,
// directories, directory search and memory blocks.
#include "machine/dos/dos.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <system_error>

#include "machine/dos/directory_listings.h"
#include "machine/dos/directory_search.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/drive_table.h"
#include "machine/dos/file_handles.h"
#include "machine/dos/host_directory.h"
#include "machine/dos/memory_blocks.h"
#include "machine/dos/short_names.h"
#include "machine/dos/unsaved_files.h"
#include "machine/dos/wildcard.h"
#include "machine/platform/host_files.h"
#include "machine/platform/processes.h"
#include "machine/temporary_names.h"

namespace machine {
namespace fs = std::filesystem;
namespace {

using platform::HostDirectory;
using platform::HostKind;

constexpr size_t max_directory_chars = 63;
constexpr int temporary_name_tries = 1000;
constexpr size_t default_transfer_area_bytes = 128;

// Whether a failing disk check goes through the critical-error vector.
enum class Report : uint8_t { critical_error, quiet };

// A directory reached on a drive.
struct Place {
    uint8_t drive = 0;
    fs::path root;
    DriveDirectory directory;
    fs::path host_path() const {
        fs::path path = root;
        for (const std::string& name : directory.host_names) path /= name;
        return path;
    }
};

// The last component of a file path and the directory it lives in.
struct FileTarget {
    Place place;
    std::string name;                // upper case, as given
    std::optional<HostEntry> entry;  // the entry of that name, if there is one
    const std::string& host_name() const { return entry ? entry->host_name : name; }
    fs::path host_path() const { return place.host_path() / host_name(); }
    // The full DOS name, as the player would look for it.
    std::string dos_name() const {
        std::string text = std::string(1, char('A' + place.drive)) + ":\\";
        for (const std::string& directory : place.directory.short_names) text += directory + "\\";
        return text + name;
    }
};

// The reason the host's last call failed, in words.
std::string host_error() { return errno ? std::strerror(errno) : "the host gave no reason"; }

// `path` (which exists) opened as a directory of the drive at `root`: the links a
// listing showed are resolved first and must still lead inside, and then the walk
// from the root follows none, so nothing swapped in meanwhile can lead elsewhere.
std::optional<HostDirectory> open_inside(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error) return std::nullopt;
    const fs::path relative = real.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    std::vector<std::string> names;
    for (const fs::path& part : relative)
        if (part != ".") names.push_back(part.string());
    return HostDirectory::open(root, names);
}

// A file of the drive at `root` and the directory it lies in, with the links a
// listing showed resolved (for reading only: a write never goes through a link).
struct RealFile {
    HostDirectory directory;
    std::string name;
};
std::optional<RealFile> resolve_inside(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error || !real.has_parent_path()) return std::nullopt;
    auto directory = open_inside(root, real.parent_path());
    if (!directory) return std::nullopt;
    return RealFile{std::move(*directory), real.filename().string()};
}

// The DOS name of a temporary file: eight hexadecimal digits.
std::string temporary_name(uint32_t number) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", number);
    return text;
}

// The directory part of a DOS path as it was given: up to the last separator, or
// the drive, or nothing.
std::string_view directory_part(std::string_view path) {
    const size_t last = path.find_last_of("\\/");
    if (last != std::string_view::npos) return path.substr(0, last + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return {};
}

// A save's new contents, written under a host name of its own (temporary_names.h)
// that no listing shows; DOS knows it by its DOS name alone.
struct Temporary {
    std::string host_name;
    fs::path root;
    fs::path directory;
    UnsavedFile target;  // what it is to replace
};

}  // namespace

struct Dos::State {
    State(const MachineConfig& config, AddressSpace& memory_space, std::function<void()> on_critical_error)
        : drives(config),
          memory(memory_space),
          critical_error(std::move(on_critical_error)),
          blocks(first_free_segment, end_of_conventional_segment) {}

    DriveTable drives;
    AddressSpace& memory;
    std::function<void()> critical_error;
    FileHandles files;
    DirectorySearch search;
    DirectoryListings listings;
    MemoryBlocks blocks;
    UnsavedFiles unsaved;
    std::array<uint8_t, default_transfer_area_bytes> own_transfer_area{};
    uint8_t* transfer_area = own_transfer_area.data();
    bool read_ahead = false;
    uint32_t next_temporary = 0;
    std::map<std::string, Temporary> temporaries;  // by DOS name, while they are there

    // A temporary of that DOS name, as the entry a lookup would have found. It
    // stands in front of a host file of the same 8.3 name for the moment it lives
    // (a save only writes, replaces or removes it), and that file stays untouched.
    std::optional<HostEntry> temporary_entry(const std::string& dos_name) const {
        const auto temporary = temporaries.find(dos_name);
        if (temporary == temporaries.end()) return std::nullopt;
        const size_t name_at = dos_name.find_last_of('\\') + 1;
        return HostEntry{temporary->second.host_name, dos_name.substr(name_at), pc::dos::attribute::archive};
    }

    // The drive a path names (its own letter or the current drive) with the disk in
    // it; a drive without a disk raises the critical error first.
    std::optional<Place> start_place(const DosPath& path, Report report) {
        const uint8_t drive = path.drive.value_or(drives.current());
        switch (drives.status(drive)) {
            case DriveStatus::missing: return std::nullopt;
            case DriveStatus::no_disk:
                if (report == Report::critical_error && critical_error) critical_error();
                return std::nullopt;
            case DriveStatus::ready: break;
        }
        Place place{drive, *drives.root(drive), {}};
        if (!path.absolute) place.directory = drives.directory(drive);
        return place;
    }

    // Walks `components` from `place`; every one must be a directory. ".." at the
    // root stays at the root, so no path leaves the drive.
    bool walk(Place& place, std::span<const std::string> components) {
        for (const std::string& name : components) {
            DriveDirectory& directory = place.directory;
            if (name == ".") continue;
            if (name == "..") {
                if (!directory.host_names.empty()) {
                    directory.host_names.pop_back();
                    directory.short_names.pop_back();
                }
                continue;
            }
            const auto entry = listings.find(place.root, place.host_path(), name);
            if (!entry || !entry->is_directory()) return false;
            directory.host_names.push_back(entry->host_name);
            directory.short_names.push_back(entry->short_name);
        }
        return true;
    }

    std::optional<Place> locate_directory(std::string_view text, Report report) {
        const auto path = parse_dos_path(text);
        if (!path) return std::nullopt;
        auto place = start_place(*path, report);
        if (!place || !walk(*place, path->components)) return std::nullopt;
        return place;
    }

    std::optional<FileTarget> locate_file(std::string_view text, Report report) {
        const auto path = parse_dos_path(text);
        if (!path) return std::nullopt;
        auto place = start_place(*path, report);
        if (!place || path->components.empty() || path->trailing_separator) return std::nullopt;
        const std::string& name = path->components.back();
        if (name == "." || name == "..") return std::nullopt;
        if (!walk(*place, std::span(path->components).first(path->components.size() - 1))) return std::nullopt;
        FileTarget target{std::move(*place), name, std::nullopt};
        target.entry = temporary_entry(target.dos_name());
        if (!target.entry) target.entry = listings.find(target.place.root, target.place.host_path(), name);
        return target;
    }

    // The host path of a file to be written: an existing file of that name, or a new
    // upper-case host name that nothing on the host uses yet.
    static std::optional<fs::path> writable_file(const FileTarget& target) {
        if (target.entry) {
            // DOS denies access to directories and to files marked read-only.
            const uint8_t refused = pc::dos::attribute::directory | pc::dos::attribute::read_only;
            if (target.entry->attributes & refused) return std::nullopt;
            return target.host_path();
        }
        const fs::path path = target.host_path();
        if (host_name_taken(path)) return std::nullopt;
        return path;
    }

    // The directory of a file about to be written, with the name there a plain file
    // or nothing: a link is never written through nor replaced. When the name is
    // the obstacle errno is 0; otherwise it says why the directory did not open.
    static std::optional<HostDirectory> write_directory(const FileTarget& target) {
        auto directory = open_inside(target.place.root, target.place.host_path());
        if (!directory) return std::nullopt;
        const HostKind kind = directory->kind(target.host_name());
        if (kind != HostKind::missing && kind != HostKind::regular) {
            errno = 0;
            return std::nullopt;
        }
        return directory;
    }

    // A new file under `name`. DOS truncates a file it creates anew; here the old
    // file's name is taken away and a new file made, so a second name of the old
    // file (a hard link) keeps what it had.
    std::optional<pc::dos::Handle> create_in(const HostDirectory& directory, const std::string& name, bool replace) {
        if (files.full()) {
            errno = EMFILE;
            return std::nullopt;
        }
        listings.forget();
        if (replace && directory.kind(name) == HostKind::regular && !directory.remove(name)) return std::nullopt;
        auto file = directory.create_new(name);
        if (!file) return std::nullopt;
        return files.add(std::move(*file), true);
    }

    // Why writable_file refused `target`.
    static std::string refusal(const FileTarget& target) {
        if (!target.entry) return "an entry of that name on the host cannot be used from DOS";
        if (target.entry->is_directory()) return "a directory of that name is in the way";
        return "the file is read-only";
    }

    // A file name that could not be reached at all, as the program gave it, and why.
    void unreachable(std::string_view text) {
        const auto path = parse_dos_path(text);
        const uint8_t drive = path && path->drive ? *path->drive : drives.current();
        std::string name = std::string(text);
        if (!path || !path->drive) name = std::string(1, char('A' + drive)) + ":" + name;
        std::string reason = "the path does not lead to a directory of drive " + name.substr(0, 2);
        if (!path) reason = "it is not a DOS file name";
        else if (drives.status(drive) != DriveStatus::ready) reason = "drive " + name.substr(0, 2) + " is not ready (its host directory is gone)";
        unsaved.failed(name, {}, reason);
    }
};

Dos::Dos(const MachineConfig& config, AddressSpace& memory, std::function<void()> critical_error)
    : state_(std::make_unique<State>(config, memory, std::move(critical_error))) {}

Dos::~Dos() {
    // A save still under way when the run ends never finished: its new contents go.
    state_->files = FileHandles{};
    for (const auto& [dos_name, temporary] : state_->temporaries)
        if (const auto directory = open_inside(temporary.root, temporary.directory)) directory->remove(temporary.host_name);
}

std::optional<pc::dos::Handle> Dos::open_for_reading(std::string_view path) {
    const auto target = state_->locate_file(path, Report::critical_error);
    if (!target || !target->entry || target->entry->is_directory() || state_->files.full()) return std::nullopt;
    auto real = resolve_inside(target->place.root, target->host_path());
    if (!real) return std::nullopt;
    auto file = real->directory.open_for_reading(real->name);
    if (!file) return std::nullopt;
    return state_->files.add(std::move(*file), false);
}

std::optional<pc::dos::Handle> Dos::create(std::string_view path) {
    const auto target = state_->locate_file(path, Report::critical_error);
    if (!target) {
        state_->unreachable(path);
        return std::nullopt;
    }
    const auto host = State::writable_file(*target);
    if (!host) {
        state_->unsaved.failed(target->dos_name(), target->host_path().string(), State::refusal(*target));
        return std::nullopt;
    }
    errno = 0;
    const auto directory = State::write_directory(*target);
    const auto handle = directory ? state_->create_in(*directory, target->host_name(), true) : std::nullopt;
    if (!handle) {
        const std::string reason = !directory && errno == 0 ? "a link of that name is in the way"
                                   : errno == EMFILE        ? "too many files are open"
                                                            : host_error();
        state_->unsaved.failed(target->dos_name(), host->string(), reason);
        return std::nullopt;
    }
    state_->unsaved.opened(*handle, target->dos_name(), host->string());
    return handle;
}

std::optional<pc::dos::TemporaryFile> Dos::create_replacement(std::string_view target_path) {
    State& s = *state_;
    const auto target = s.locate_file(target_path, Report::critical_error);
    if (!target) {
        s.unreachable(target_path);
        return std::nullopt;
    }
    errno = 0;
    const auto directory = open_inside(target->place.root, target->place.host_path());
    if (!directory) {
        s.unsaved.failed(target->dos_name(), target->host_path().string(), host_error());
        return std::nullopt;
    }
    for (int tries = 0; tries < temporary_name_tries; ++tries) {
        const uint32_t number = s.next_temporary++;
        FileTarget temporary{target->place, temporary_name(number), std::nullopt};
        const std::string host_name = temporary_names::make(platform::own_process_id(), "save", number);
        if (s.temporaries.contains(temporary.dos_name()) || directory->kind(host_name) != HostKind::missing) continue;
        errno = 0;
        const auto handle = s.create_in(*directory, host_name, false);
        if (!handle) {
            if (errno == EEXIST) continue;
            s.unsaved.failed(target->dos_name(), target->host_path().string(),
                             errno == EMFILE ? "too many files are open" : host_error());
            return std::nullopt;
        }
        s.unsaved.opened(*handle, target->dos_name(), target->host_path().string(), UnsavedFiles::Kind::replacement);
        s.temporaries[temporary.dos_name()] = {host_name, temporary.place.root, temporary.place.host_path(),
                                               {target->dos_name(), target->host_path().string(), {}}};
        return pc::dos::TemporaryFile{*handle, std::string(directory_part(target_path)) + temporary.name};
    }
    s.unsaved.failed(target->dos_name(), target->host_path().string(), "no temporary file name was free");
    return std::nullopt;
}

void Dos::host_files_changed() { state_->listings.forget(); }

uint16_t Dos::read(pc::dos::Handle handle, std::span<uint8_t> buffer) { return state_->files.read(handle, buffer); }

uint16_t Dos::write(pc::dos::Handle handle, std::span<const uint8_t> data) {
    state_->listings.forget();  // a size or time stamp a search would report changes
    errno = 0;
    const uint16_t written = state_->files.write(handle, data);
    if (written < data.size()) state_->unsaved.write_failed(handle, host_error());
    return written;
}

bool Dos::skip(pc::dos::Handle handle, uint32_t bytes) { return state_->files.skip(handle, bytes); }

std::optional<uint32_t> Dos::length(pc::dos::Handle handle) { return state_->files.length(handle); }

bool Dos::close(pc::dos::Handle handle) {
    errno = 0;
    const bool closed = state_->files.close(handle);
    state_->unsaved.closed(handle, closed, closed ? std::string{} : host_error());
    return closed;
}

bool Dos::exists(std::string_view path) {
    const auto target = state_->locate_file(path, Report::critical_error);
    return target && target->entry && !target->entry->is_directory();
}

bool Dos::remove(std::string_view path) {
    const auto target = state_->locate_file(path, Report::critical_error);
    if (!target || !target->entry || !State::writable_file(*target)) return false;
    const auto directory = open_inside(target->place.root, target->place.host_path());
    if (!directory || directory->kind(target->host_name()) == HostKind::directory) return false;
    state_->listings.forget();
    if (!directory->remove(target->host_name())) return false;
    // A save given up keeps the reason it failed for, under the target's name.
    state_->temporaries.erase(target->dos_name());
    return true;
}

bool Dos::replace(std::string_view from, std::string_view to) {
    const auto source = state_->locate_file(from, Report::critical_error);
    if (!source || !source->entry || source->entry->is_directory()) return false;
    const auto target = state_->locate_file(to, Report::critical_error);
    if (!target) {
        state_->unreachable(to);
        return false;
    }
    UnsavedFiles& unsaved = state_->unsaved;
    if (target->place.drive != source->place.drive) {
        unsaved.failed(target->dos_name(), target->host_path().string(), "its new contents are on another drive");
        return false;
    }
    const auto host = State::writable_file(*target);
    if (!host) {
        unsaved.failed(target->dos_name(), target->host_path().string(), State::refusal(*target));
        return false;
    }
    errno = 0;
    const auto source_directory = open_inside(source->place.root, source->place.host_path());
    if (!source_directory || source_directory->kind(source->host_name()) != HostKind::regular) return false;
    const auto target_directory = State::write_directory(*target);
    if (!target_directory) {
        unsaved.failed(target->dos_name(), host->string(), errno ? host_error() : "a link of that name is in the way");
        return false;
    }
    // The new contents reach the disk before the rename, and the rename itself is
    // one step: whoever looks, even after a power cut, finds the old file or the new
    // one, never neither.
    auto contents = source_directory->open_for_reading(source->host_name());
    if (!contents || !contents->sync()) {
        unsaved.failed(target->dos_name(), host->string(), host_error());
        return false;
    }
    contents->close();
    state_->listings.forget();
    if (!HostDirectory::rename(*source_directory, source->host_name(), *target_directory, target->host_name())) {
        unsaved.failed(target->dos_name(), host->string(), host_error());
        return false;
    }
    target_directory->sync();
    unsaved.saved(target->dos_name());
    state_->temporaries.erase(source->dos_name());
    return true;
}

uint8_t Dos::current_drive() const { return state_->drives.current(); }

void Dos::select_drive(uint8_t drive) { state_->drives.select(drive); }

std::optional<std::string> Dos::current_directory(uint8_t drive) {
    const uint8_t which = drive == 0 ? state_->drives.current() : uint8_t(drive - 1);
    switch (state_->drives.status(which)) {
        case DriveStatus::missing: return std::nullopt;
        case DriveStatus::no_disk:
            if (state_->critical_error) state_->critical_error();
            return std::nullopt;
        case DriveStatus::ready: break;
    }
    return state_->drives.directory(which).text();
}

bool Dos::change_directory(std::string_view path) {
    const auto parsed = parse_dos_path(path);
    if (!parsed || (!parsed->absolute && parsed->components.empty())) return false;
    const auto place = state_->locate_directory(path, Report::critical_error);
    if (!place || place->directory.text().size() > max_directory_chars) return false;
    state_->drives.directory(place->drive) = place->directory;
    return true;
}

uint8_t* Dos::transfer_area() { return state_->transfer_area; }

void Dos::set_transfer_area(uint8_t* area) {
    state_->transfer_area = area ? area : state_->own_transfer_area.data();
}

bool Dos::find_first(std::string_view pattern, uint8_t attributes) {
    State& s = *state_;
    s.search.start({}, 0, s.transfer_area);  // a failed search leaves nothing to continue
    const auto path = parse_dos_path(pattern, LastComponent::pattern);
    if (!path || path->components.empty() || path->trailing_separator) return false;
    auto place = s.start_place(*path, Report::critical_error);
    if (!place) return false;
    if (!s.walk(*place, std::span(path->components).first(path->components.size() - 1))) return false;
    const auto wanted = dos_names::padded_pattern(path->components.back());
    if (!wanted) return false;

    std::vector<SearchMatch> matches;
    const bool at_root = place->directory.host_names.empty();
    const uint8_t directory = pc::dos::attribute::directory;
    if (!at_root && search_admits(attributes, directory)) {
        for (const char* dots : {".", ".."})
            if (dos_names::matches(*wanted, dos_names::padded_name(dots))) matches.push_back({dots, directory});
    }
    for (const HostEntry& entry : s.listings.entries(place->root, place->host_path())) {
        if (!search_admits(attributes, entry.attributes)) continue;
        if (!dos_names::matches(*wanted, dos_names::padded_name(entry.short_name))) continue;
        matches.push_back({entry.short_name, entry.attributes, entry.dos_time, entry.dos_date, entry.size_bytes});
    }
    return s.search.start(std::move(matches), place->drive, s.transfer_area);
}

bool Dos::find_next() { return state_->search.next(state_->transfer_area); }

std::optional<pc::FarPtr> Dos::allocate(uint16_t paragraphs) {
    const auto segment = state_->blocks.allocate(paragraphs);
    if (!segment) return std::nullopt;
    return pc::FarPtr{*segment, 0};
}

bool Dos::free(pc::FarPtr block) { return block.offset == 0 && state_->blocks.free(block.segment); }

std::span<uint8_t> Dos::block_bytes(pc::FarPtr block, size_t bytes) {
    if (bytes == 0 || !state_->blocks.holds(block.linear(), bytes)) return {};
    return state_->memory.ram(block.linear(), bytes);
}

void Dos::waiting_for_player() {
    State& s = *state_;
    if (s.read_ahead) return;
    s.read_ahead = true;
    const uint8_t drive = s.drives.current();
    if (s.drives.status(drive) != DriveStatus::ready) return;
    const Place place{drive, *s.drives.root(drive), s.drives.directory(drive)};
    s.listings.read_ahead(place.root, place.host_path());
}

std::vector<UnsavedFile> Dos::unsaved_files() const {
    std::vector<UnsavedFile> files = state_->unsaved.list();
    // New contents written but not yet in place when the program ended.
    for (const auto& [dos_name, temporary] : state_->temporaries) {
        const std::string& target = temporary.target.dos_name;
        if (std::any_of(files.begin(), files.end(), [&](const UnsavedFile& file) { return file.dos_name == target; }))
            continue;
        files.push_back(temporary.target);
        files.back().reason = "the program ended before its new contents took its place";
    }
    return files;
}

std::optional<std::string> Dos::host_path(std::string_view path) {
    if (const auto target = state_->locate_file(path, Report::quiet)) return target->host_path().string();
    if (const auto place = state_->locate_directory(path, Report::quiet)) return place->host_path().string();
    return std::nullopt;
}

}  // namespace machine
