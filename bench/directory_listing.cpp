// directory_listing.cpp: how long the file selector's work on a large directory
// takes in the machine's DOS: the two searches of one list (directories, then the
// files of the mask, each stopping after 500 names as the list does) and the opening
// of a file it found. Builds a directory of 50,000 files (a tenth with long names,
// so aliases are made) in the temporary directory, or lists the one given as the
// first argument. Prints the median and best of seven runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "machine/address_space.h"
#include "machine/config.h"
#include "machine/dos/dos.h"
#include "machine/video_card.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int file_count = 50000;
constexpr int runs = 7;
constexpr int list_limit = 500;

void fill(const fs::path& directory) {
    fs::create_directories(directory);
    for (int i = 0; i < file_count; ++i) {
        char name[64];
        if (i % 10 == 0) std::snprintf(name, sizeof name, "Picture number %05d.gif", i);
        else std::snprintf(name, sizeof name, "P%07d.GIF", i);
        std::ofstream(directory / name) << "GIF87a";
    }
    fs::create_directories(directory / "SUB");
}

// One list as the selector reads it, then the opening of the first file.
bool read_list_and_open(machine::Dos& dos, int& names) {
    names = 0;
    const uint8_t* record = dos.transfer_area();
    const auto attributes = [record] { return record[pc::dos::search_attribute_offset]; };
    for (bool found = dos.find_first("*.*", pc::dos::attribute::directory); found && names < list_limit;
         found = dos.find_next())
        if (attributes() == pc::dos::attribute::directory) ++names;
    std::string first;
    for (bool found = dos.find_first("*.*", 0); found && names < list_limit; found = dos.find_next()) {
        if (first.empty()) first = reinterpret_cast<const char*>(record + pc::dos::search_name_offset);
        if (attributes() != pc::dos::attribute::directory) ++names;
    }
    const auto handle = dos.open_for_reading(first);
    if (!handle) return false;
    dos.close(*handle);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path directory;
    bool made = false;
    if (argc > 1) {
        directory = argv[1];
    } else {
        std::random_device random;
        directory = fs::temp_directory_path() / ("tangloo_listing_" + std::to_string(random()));
        fill(directory);
        made = true;
    }
    machine::MachineConfig config;
    config.drives[2] = directory;
    machine::VideoCard video;
    machine::AddressSpace memory(video);
    std::vector<double> ms;
    int names = 0;
    bool opened = true;
    for (int run = 0; run < runs; ++run) {
        // A fresh DOS each run: the first list of a directory, as when the selector opens.
        machine::Dos dos(config, memory, [] {});
        const auto start = Clock::now();
        opened = read_list_and_open(dos, names) && opened;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("directory of %zu entries: list of %d names and one file opened: median %.1f ms, best %.1f ms%s\n",
                size_t(std::distance(fs::directory_iterator(directory), fs::directory_iterator())), names,
                ms[ms.size() / 2], ms.front(), opened ? "" : " (the file did not open)");
    if (made) fs::remove_all(directory);
    return opened ? 0 : 1;
}
