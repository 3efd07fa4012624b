// dos_tree.cpp: fuzz target for DOS over a hostile host directory tree. The first
// part of the input builds a tree on drive C: (directories, files, symbolic links out
// of the drive, to their own parents and in loops, dangling links, FIFOs, a hard link
// to a file outside); the rest drives DOS over it: searches, directory changes, opens,
// reads, creates, writes, replaces and removes. Nothing may hang (a FIFO opened for
// reading would), no name DOS shows may lead outside the drive, and the files outside
// the drive stay exactly as they were.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"
#include "machine/address_space.h"
#include "machine/dos/dos.h"
#include "machine/video_card.h"

namespace {
namespace fs = std::filesystem;

// Bytes of the input, taken one at a time; 0 once it is used up.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

constexpr std::array<const char*, 10> host_names = {"A",       "b.txt",    "LongFileName.text", "two words",
                                                    "HISCORES", "PIC.GIF",  "ab~1",              ".hidden",
                                                    "SUB",      "loop"};
constexpr std::array<const char*, 8> dos_names = {"A", "B.TXT", "LONGFI~1.TEX", "TWOWOR~1", "HISCORES", "PIC.GIF", "SUB", "LOOP"};
constexpr size_t max_build_steps = 24;
constexpr size_t max_dos_steps = 32;
constexpr const char* secret_text = "outside the drive";

struct Places {
    fs::path base;     // holds the drive and the outside
    fs::path drive;    // drive C:
    fs::path outside;  // never to be reached
};

// Made on first use; gone when the process ends normally.
const Places& places() {
    static const struct Made : Places {
        Made() {
            base = fuzz::FuzzMachine::scratch_directory() / ("tangloo-fuzz-tree-" + std::to_string(getpid()));
            drive = base / "c";
            outside = base / "outside";
        }
        ~Made() {
            std::error_code ignored;
            fs::remove_all(base, ignored);
        }
    } made;
    return made;
}

// The files outside the drive, by name and contents.
std::map<std::string, std::string> outside_contents() {
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (fs::directory_iterator it(places().outside, error), end; !error && it != end; it.increment(error)) {
        std::string text(fs::file_size(it->path(), error), '\0');
        std::ifstream(it->path(), std::ios::binary).read(text.data(), std::streamsize(text.size()));
        contents[it->path().filename().string()] = text;
    }
    return contents;
}

void build_tree(Input& input) {
    const Places& p = places();
    std::error_code error;
    fs::remove_all(p.base, error);
    fs::create_directories(p.drive);
    fs::create_directories(p.outside);
    std::ofstream(p.outside / "SECRET.TXT", std::ios::binary) << secret_text;
    std::ofstream(p.outside / "LINKED.TXT", std::ios::binary) << secret_text;

    std::vector<fs::path> directories{p.drive};
    for (size_t step = 0; step < max_build_steps && !input.empty(); ++step) {
        const uint8_t op = input.next();
        if (op == 0xFF) break;  // the tree is done; DOS comes next
        const fs::path& parent = directories[input.next() % directories.size()];
        const fs::path at = parent / host_names[input.next() % host_names.size()];
        if (fs::symlink_status(at, error).type() != fs::file_type::not_found) continue;
        switch (op % 10) {
            case 0:
                if (fs::create_directory(at, error)) directories.push_back(at);
                break;
            case 1: {
                const size_t length = input.next();
                std::ofstream(at, std::ios::binary) << std::string(length, char(input.next()));
                break;
            }
            case 2: fs::create_directory_symlink(p.outside, at, error); break;
            case 3: fs::create_symlink(p.outside / "SECRET.TXT", at, error); break;
            case 4: fs::create_directory_symlink(input.next() & 1 ? ".." : ".", at, error); break;
            case 5: fs::create_directory_symlink(directories[input.next() % directories.size()], at, error); break;
            case 6: fs::create_symlink(parent / "nothing-here", at, error); break;
#ifndef _WIN32  // Windows file systems have no named pipes
            case 7: ::mkfifo(at.c_str(), 0644); break;
#endif
            case 8: fs::create_hard_link(p.outside / "LINKED.TXT", at, error); break;
            case 9: fs::create_directory_symlink("../../outside", at, error); break;
        }
    }
}

// The canonical form of a host path DOS gave, or the path itself when it cannot be had.
bool inside_drive(const std::string& host_path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(host_path, error);
    const fs::path root = fs::canonical(places().drive, error);
    const auto [root_end, ignored] = std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
    return root_end == root.end();
}

// Names the last search found, for the steps that follow.
struct Seen {
    std::vector<std::string> names;
    const std::string& pick(Input& input) const {
        static const std::string fallback = "NEW.DAT";
        if (names.empty()) return fallback;
        return names[input.next() % names.size()];
    }
};

// `directory` is the pattern's directory part ("" or "SUB\\"): a name found is checked there.
void search(machine::Dos& dos, const std::string& directory, uint8_t attributes, Seen& seen) {
    const std::string pattern = directory + "*.*";
    seen.names.clear();
    for (bool more = dos.find_first(pattern, attributes); more && seen.names.size() < 64; more = dos.find_next()) {
        const uint8_t* record = dos.transfer_area();
        const std::string name(reinterpret_cast<const char*>(record + pc::dos::search_name_offset));
        fuzz::check(!name.empty() && name.size() <= 12, "a search gives an 8.3 name");
        seen.names.push_back(name);
        if (name == "." || name == "..") continue;
        if (const auto host = dos.host_path(directory + name))
            fuzz::check(inside_drive(*host), "a name DOS shows stays in the drive");
    }
}

void run_dos(machine::Dos& dos, Input& input) {
    Seen seen;
    std::array<uint8_t, 512> buffer{};
    for (size_t step = 0; step < max_dos_steps && !input.empty(); ++step) {
        switch (input.next() % 9) {
            case 0: search(dos, "", input.next() & 0x37, seen); break;
            case 1: search(dos, std::string(dos_names[input.next() % dos_names.size()]) + "\\", 0x37, seen); break;
            case 2: dos.change_directory(seen.pick(input)); break;
            case 3: dos.change_directory(input.next() & 1 ? "C:\\" : ".."); break;
            case 4:
                if (const auto handle = dos.open_for_reading(seen.pick(input))) {
                    dos.read(*handle, buffer);
                    dos.length(*handle);
                    dos.skip(*handle, input.next());
                    dos.read(*handle, buffer);
                    dos.close(*handle);
                }
                break;
            case 5:
                if (const auto handle = dos.create(input.next() & 1 ? seen.pick(input) : "NEW.DAT")) {
                    dos.write(*handle, std::span(buffer).first(input.next()));
                    dos.close(*handle);
                }
                break;
            case 6: dos.replace("NEW.DAT", seen.pick(input)); break;
            case 7: dos.remove(seen.pick(input)); break;
            case 8: dos.exists(seen.pick(input)); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static machine::VideoCard video;
    static machine::AddressSpace memory(video);
    Input input(data, size);
    build_tree(input);
    const auto before = outside_contents();
    {
        machine::MachineConfig config;
        config.drives[2] = places().drive;
        machine::Dos dos(config, memory, [] {});
        run_dos(dos, input);
    }
    fuzz::check(outside_contents() == before, "nothing outside the drive changes");
    return 0;
}
