// unsaved_report.cpp: names the player's loss in the player's words: the high
// scores by name, any other file by its place on the host.
#include "hosts/kit/unsaved_report.h"

#include <string_view>

namespace hosts {
namespace {

constexpr std::string_view score_file = "HISCORES";

std::string_view base_name(std::string_view dos_name) {
    const auto separator = dos_name.find_last_of("\\:");
    return separator == std::string_view::npos ? dos_name : dos_name.substr(separator + 1);
}

}  // namespace

void report_unsaved(const std::vector<machine::UnsavedFile>& files, std::ostream& out) {
    bool scores_told = false;
    for (const machine::UnsavedFile& file : files) {
        const std::string_view name = base_name(file.dos_name);
        const bool scores = name == score_file;
        if (scores && scores_told) continue;
        out << "tangloo: " << (scores ? "the high scores were" : file.dos_name + " was") << " not saved: ";
        out << (file.host_path.empty() ? file.dos_name : file.host_path) << ": " << file.reason << "\n";
        scores_told = scores_told || scores;
    }
}

}  // namespace hosts
