// capture_files.cpp: the capture directories and the names of the files in them.
#include "hosts/window/capture_files.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace hosts {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> absolute_from_environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value || !fs::path(value).is_absolute()) return std::nullopt;
    return fs::path(value);
}

// The directory user-dirs.dirs gives `name` (lines such as XDG_PICTURES_DIR="$HOME/Pictures").
std::optional<fs::path> from_user_dirs(const fs::path& home, std::string_view name) {
    const fs::path config = absolute_from_environment("XDG_CONFIG_HOME").value_or(home / ".config");
    std::ifstream in(config / "user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name, 0) != 0 || line.size() < name.size() + 3 || line[name.size()] != '=') continue;
        std::string value = line.substr(name.size() + 1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) return home / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute()) return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> capture_directory(CaptureKind kind) {
    const char* variable = kind == CaptureKind::screenshot ? "XDG_PICTURES_DIR" : "XDG_MUSIC_DIR";
    if (auto direct = absolute_from_environment(variable)) return *direct / "Tangloo";
    const auto home = absolute_from_environment("HOME");
    if (!home) return std::nullopt;
    if (auto listed = from_user_dirs(*home, variable)) return *listed / "Tangloo";
    return *home / (kind == CaptureKind::screenshot ? "Pictures" : "Music") / "Tangloo";
}

fs::path new_capture_file(const fs::path& directory, CaptureKind kind, std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string extension = kind == CaptureKind::screenshot ? ".png" : ".wav";
    const std::string base = std::string("tangloo-") + stamp;
    fs::path file = directory / (base + extension);
    std::error_code ec;
    for (int n = 2; fs::exists(file, ec); ++n) file = directory / (base + "-" + std::to_string(n) + extension);
    return file;
}

}  // namespace hosts
