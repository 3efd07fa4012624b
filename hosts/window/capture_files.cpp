// capture_files.cpp: the capture directories and the names of the files in them.
#include "hosts/window/capture_files.h"

#include <system_error>

#include "hosts/kit/platform/player_folders.h"

namespace hosts {
namespace fs = std::filesystem;
std::optional<fs::path> capture_directory(CaptureKind kind) {
    return platform::player_folder(kind == CaptureKind::screenshot ? platform::PlayerFolder::screenshots
                                                                   : platform::PlayerFolder::recordings);
}

fs::path new_capture_file(const fs::path& directory, CaptureKind kind, std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    // The two platforms' calls take their arguments in opposite order, and both fill the caller's
    // own struct rather than a shared one.
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    // Eight digits, a dash and six digits make 15 characters plus the terminator, well within the
    // buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string extension = kind == CaptureKind::screenshot ? ".png" : ".wav";
    const std::string base = std::string("tangloo-") + stamp;
    fs::path file = directory / (base + extension);
    std::error_code ec;
    // With `ec` given, a failed check counts as "no such file" and ends the loop instead of
    // throwing. The name is only looked up, not reserved.
    for (int n = 2; fs::exists(file, ec); ++n) file = directory / (base + "-" + std::to_string(n) + extension);
    return file;
}

}  // namespace hosts
