// dos_fixture.h: a DOS on temporary host directories, with a critical-error
// handler that counts its calls, and helpers to build trees and list searches.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "machine/address_space.h"
#include "machine/config.h"
#include "machine/dos/dos.h"
#include "machine/video_card.h"

namespace dos_test {

namespace fs = std::filesystem;

// One search hit cut down to its name and attribute byte. The defaulted equality lets a test
// compare a whole listing, order included, in one EXPECT_EQ.
struct Found {
    std::string name;
    uint8_t attributes = 0;
    friend bool operator==(const Found&, const Found&) = default;
};

// GoogleTest prints mismatching listings through this operator. The cast to int is needed because
// a uint8_t would print as a character; {"SUB", 0x10} comes out as SUB/10.
inline std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.name << "/" << std::hex << int(found.attributes);
}

class DosTest : public ::testing::Test {
protected:
    DosTest() {
        std::random_device random;
        // The random suffix keeps test processes that run at the same time out of each other's
        // trees.
        base_ = fs::temp_directory_path() / ("tangloo_dos_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(base_ / "c");
        // Drives are indexed from 0 = A, so index 2 makes this directory C:.
        config_.drives[2] = base_ / "c";
    }
    ~DosTest() override {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code error;
        fs::remove_all(base_, error);
    }

    // Maps a drive (0 = A) to a fresh directory below the test's base.
    fs::path map_drive(uint8_t drive) {
        const fs::path path = base_ / std::string(1, char('a' + drive));
        fs::create_directories(path);
        config_.drives[drive] = path;
        return path;
    }

    // The DOS is built on the first call, so a test can still set config_ and map drives before
    // it. Later calls return the same object, which keeps current directories, open handles and
    // searches between calls.
    machine::Dos& dos() {
        if (!dos_)
            dos_ = std::make_unique<machine::Dos>(config_, memory_, [this] { ++critical_errors_; });
        return *dos_;
    }

    fs::path c() const { return base_ / "c"; }

    static void write_file(const fs::path& path, const std::string& content = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // A missing file gives "<absent>", which a test can tell from an empty file's "".
    static std::string read_host(const fs::path& path) {
        std::error_code error;
        const auto size = fs::file_size(path, error);
        if (error) return "<absent>";
        std::string text(size, '\0');
        std::ifstream(path, std::ios::binary).read(text.data(), std::streamsize(text.size()));
        return text;
    }

    // Every match of a search, in the order DOS gives them.
    std::vector<Found> search(std::string_view pattern, uint8_t attributes) {
        std::vector<Found> found;
        for (bool more = dos().find_first(pattern, attributes); more; more = dos().find_next()) {
            // The name is copied into a std::string here, before find_next moves the search on.
            const uint8_t* record = dos().transfer_area();
            found.push_back({reinterpret_cast<const char*>(record + pc::dos::search_name_offset),
                             record[pc::dos::search_attribute_offset]});
        }
        return found;
    }

    std::vector<std::string> names(std::string_view pattern, uint8_t attributes) {
        std::vector<std::string> result;
        for (const Found& f : search(pattern, attributes)) result.push_back(f.name);
        return result;
    }

    // Makes a single read of at most 256 bytes, so longer files come back cut short. Any failure
    // to open, whatever its cause, gives "<absent>".
    std::string read_dos(std::string_view path) {
        const auto handle = dos().open_for_reading(path);
        if (!handle) return "<absent>";
        std::string text(256, '\0');
        const uint16_t got = dos().read(*handle, std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
        dos().close(*handle);
        text.resize(got);
        return text;
    }

    fs::path base_;
    machine::MachineConfig config_;
    // Must stay above memory_, which is constructed from it: members are initialised in the order
    // of declaration.
    machine::VideoCard video_;
    machine::AddressSpace memory_{video_};
    int critical_errors_ = 0;

private:
    // Declared last so that it is destroyed first, while the memory and the error counter it was
    // given still exist.
    std::unique_ptr<machine::Dos> dos_;
};

}  // namespace dos_test
