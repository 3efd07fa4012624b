// fuzz_machine.h: the emulated PC a fuzz target runs program code on: one per
// process, current for its whole life, with drive C: on a private host directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "tests/support/test_machine.h"

namespace fuzz {

class FuzzMachine {
public:
    // Made on first use; its directory goes when the process ends normally.
    static FuzzMachine& get();
    ~FuzzMachine();

    const std::filesystem::path& drive_c() const { return drive_c_; }
    // Where the targets keep host files: memory when the system offers it, since DOS
    // flushes every file it puts in place to the disk.
    static std::filesystem::path scratch_directory();
    machine::Machine& pc() { return machine_->pc(); }
    // Puts `size` bytes into drive C:'s root as `name` (replacing what was there).
    void put_file(const char* name, const uint8_t* data, size_t size) const;

private:
    FuzzMachine();
    std::filesystem::path drive_c_;
    std::unique_ptr<test_support::TestMachine> machine_;
};

}  // namespace fuzz
