// fuzz_machine.cpp: the fuzz targets' machine and its drive C:.
#include "fuzz/fuzz_machine.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace fuzz {
namespace fs = std::filesystem;

// Keeps one machine per process, built on first use over a host directory that serves as drive C:
// and is deleted at exit.
FuzzMachine& FuzzMachine::get() {
    static FuzzMachine machine;
    return machine;
}

fs::path FuzzMachine::scratch_directory() {
    std::error_code error;
    // Memory is quickest, where this user may write there (a container or chroot may
    // have /dev/shm and no right to it).
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

FuzzMachine::FuzzMachine() : drive_c_(scratch_directory() / ("tangloo-fuzz-" + std::to_string(getpid()))) {
    // A killed process with the same id may have left files here.
    fs::remove_all(drive_c_);
    fs::create_directories(drive_c_);
    machine::MachineConfig config;
    // Drives count from A: at 0, so 2 is C:.
    config.drives[2] = drive_c_;
    machine_ = std::make_unique<test_support::TestMachine>(config);
}

FuzzMachine::~FuzzMachine() {
    // The machine goes before the directory it uses.
    machine_.reset();
    std::error_code ignored;
    fs::remove_all(drive_c_, ignored);
}

void FuzzMachine::put_file(const char* name, const uint8_t* data, size_t size) const {
    std::ofstream out(drive_c_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzz
