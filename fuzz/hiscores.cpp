// hiscores.cpp: fuzz target for HISCORES read through the emulated DOS at start-up:
// any file gives tables the dialog can show; the bytes a file holds, up to its 660th,
// are what the save at quit writes back, and the save through DOS writes them.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"
#include "services/high_score_table.h"
#include "services/high_scores.h"
#include "services/hiscores_file.h"
#include "services/services_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzMachine& pc = fuzz::FuzzMachine::get();
    services::state.high_score_table = services::built_in_high_scores();
    pc.put_file(services::hiscores_file_name, data, size);
    services::load_high_scores();
    const auto bytes = services::encode_high_scores(services::state.high_score_table);
    fuzz::check(std::equal(data, data + std::min(size, bytes.size()), bytes.begin()), "what a file holds reads back unchanged");
    services::save_high_scores();
    std::ifstream saved(pc.drive_c() / services::hiscores_file_name, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    fuzz::check(std::equal(file.begin(), file.end(), bytes.begin(), bytes.end()), "the save writes the tables");
    for (const services::HighScoreEntry& entry : services::state.high_score_table) {
        fuzz::check(entry.name[services::name_length] == '\0', "every name ends inside its field");
        char text[10];
        services::format_time(text, entry.score);
        services::format_number(text, entry.score);
    }
    return 0;
}
