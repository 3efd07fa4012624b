// directory_listing.cpp: how long the machine's DOS takes on a large directory
// against a small one: a fresh DOS opening HISCORES and looking for a name the
// directory lacks (what a start does), the file selector's first list (the two
// searches of one list, each stopping after 500 names as the list does, and the
// opening of a file it found), the first list when the program waited for the
// player a moment before (as the main menu does), and the same list again more
// than 2 s later.
// Builds directories of 10 and of 50,000 files (a tenth with long names, so aliases
// are made) in the temporary directory, or measures the ones given as arguments.
// Prints the median and best of seven runs of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "machine/address_space.h"
#include "machine/config.h"
#include "machine/dos/dos.h"
#include "machine/video_card.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int runs = 7;
constexpr int list_limit = 500;
constexpr auto later = std::chrono::milliseconds(2100);  // past a kept listing's two seconds
constexpr auto menu_wait = std::chrono::milliseconds(300);

void fill(const fs::path& directory, int file_count) {
    fs::create_directories(directory);
    for (int i = 0; i < file_count; ++i) {
        char name[64];
        if (i % 10 == 0) std::snprintf(name, sizeof name, "Picture number %05d.gif", i);
        else std::snprintf(name, sizeof name, "P%07d.GIF", i);
        std::ofstream(directory / name) << "GIF87a";
    }
    std::ofstream(directory / "HISCORES") << std::string(660, ' ');
    fs::create_directories(directory / "SUB");
}

// One list as the selector reads it, then the opening of the first file.
bool read_list_and_open(machine::Dos& dos) {
    int names = 0;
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

struct Figures {
    std::vector<double> ms;
    void add(Clock::time_point start) { ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count()); }
    void print(const char* what) {
        std::sort(ms.begin(), ms.end());
        std::printf("  %-44s median %7.2f ms, best %7.2f ms\n", what, ms[ms.size() / 2], ms.front());
    }
};

bool measure(const fs::path& directory) {
    machine::MachineConfig config;
    config.drives[2] = directory;
    machine::VideoCard video;
    machine::AddressSpace memory(video);
    Figures start, missing, first_list, after_menu, again;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        {
            machine::Dos dos(config, memory, [] {});
            auto at = Clock::now();
            const auto handle = dos.open_for_reading("HISCORES");
            start.add(at);
            if (handle) dos.close(*handle);
            at = Clock::now();
            ok = !dos.exists("NOSUCH.TXT") && ok;
            missing.add(at);
        }
        {
            machine::Dos dos(config, memory, [] {});
            dos.waiting_for_player();
            std::this_thread::sleep_for(menu_wait);
            const auto at = Clock::now();
            ok = read_list_and_open(dos) && ok;
            after_menu.add(at);
        }
        // A fresh DOS: the first list of a directory, as when the selector first opens.
        machine::Dos dos(config, memory, [] {});
        auto at = Clock::now();
        ok = read_list_and_open(dos) && ok;
        first_list.add(at);
        std::this_thread::sleep_for(later);
        at = Clock::now();
        ok = read_list_and_open(dos) && ok;
        again.add(at);
    }
    const size_t entries = size_t(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
    std::printf("directory of %zu entries:\n", entries);
    start.print("a fresh DOS opens HISCORES");
    missing.print("and looks for a name the directory lacks");
    first_list.print("first list of 500 names and a file opened");
    after_menu.print("first list after a 0.3 s wait for the player");
    again.print("the same list again, 2.1 s later");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> directories(argv + 1, argv + argc);
    std::vector<fs::path> made;
    if (directories.empty()) {
        std::random_device random;
        const fs::path base = fs::temp_directory_path() / ("tangloo_listing_" + std::to_string(random()));
        for (const int count : {10, 50000}) {
            made.push_back(base / std::to_string(count));
            fill(made.back(), count);
        }
        directories = made;
    }
    bool ok = true;
    for (const fs::path& directory : directories) ok = measure(directory) && ok;
    if (!made.empty()) fs::remove_all(made.front().parent_path());
    if (!ok) std::printf("a file did not open, or a missing name was found\n");
    return ok ? 0 : 1;
}
