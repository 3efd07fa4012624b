// import_command.cpp: parses the import's options and imports each photo in turn.
#include "hosts/import/import_command.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "hosts/kit/game_directory.h"
#include "machine/dos/drive_bounds.h"

namespace import {
namespace {

// Accepts the text only if the number uses all of it and lies within low and high, both included.
// For "50%" the conversion yields 50 but stops at the percent sign, short of the end, so the
// result is empty. Empty text, a leading space or a plus sign fail in from_chars itself.
std::optional<int> whole_number(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The game shows a link of its directory only when it leads to a place inside it; the
// import writes nowhere the game would not show.
bool pictures_on_the_drive(const std::filesystem::path& game, const std::filesystem::path& pictures) {
    std::error_code error;
    // symlink_status looks at the link itself, where status would follow it. A real directory, or
    // a name that does not exist yet, passes here without further checks.
    if (std::filesystem::symlink_status(pictures, error).type() != std::filesystem::file_type::symlink) return true;
    // The game directory may itself be reached through a link, so it is resolved first and the
    // comparison starts from its real place.
    const std::filesystem::path root = std::filesystem::canonical(game, error);
    return !error && machine::leads_inside(root, pictures);
}

}  // namespace

std::string import_usage_text() {
    return "usage: tangloo import [options] PHOTO...\n"
           "Makes 320 x 200 GIF pictures for the Jigsaw of PNG, JPEG, WebP, BMP, TIFF and GIF\n"
           "photos, in the game directory's PICTURES, each under a new 8.3 name.\n"
           "  --dir PATH            game directory (as for the game)\n"
           "  --fit crop|letterbox  fill the screen, cutting off the edges (the default),\n"
           "                        or show the whole photo on black\n"
           "  --colours N           palette entries, 2 to 256 (default 256)\n"
           "  --dither PERCENT      dithering strength, 0 to 100 (default 100)\n"
           "  --resized-png FILE    also save the resized true-colour picture (one photo only)\n"
           "  --help                this text\n";
}

// Stops at the first bad argument and returns its message, leaving in the command whatever was
// filled in before it. A repeated option overwrites its earlier value, while photos add up in the
// order given.
std::optional<std::string> parse_import_command(const std::vector<std::string>& args, ImportCommand& command) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            command.show_help = true;
        } else if (arg == "--dir" || arg == "--fit" || arg == "--colours" || arg == "--colors" || arg == "--dither" ||
                   arg == "--resized-png") {
            if (!has_value) return arg + " needs a value";
            // Advancing i here keeps the loop from reading the value again as an argument of its
            // own. The value is taken even when it begins with dashes.
            const std::string& value = args[++i];
            if (arg == "--dir") {
                if (value.empty()) return "--dir needs a directory, not an empty name";
                command.game_directory = value;
            } else if (arg == "--fit") {
                if (value == "crop") command.options.fit = Fit::crop;
                else if (value == "letterbox") command.options.fit = Fit::letterbox;
                else return "--fit is crop or letterbox, not '" + value + "'";
            } else if (arg == "--dither") {
                const auto percent = whole_number(value, 0, 100);
                if (!percent) return "--dither is a percentage from 0 to 100, not '" + value + "'";
                // Stored as a fraction, so 50 becomes 0.5.
                command.options.dithering = *percent / 100.0;
            } else if (arg == "--resized-png") {
                command.options.resized_png = value;
            } else {
                // Both spellings of the colour option end here, and the message repeats the one
                // that was typed.
                const auto colours = whole_number(value, 2, 256);
                if (!colours) return arg + " is a number from 2 to 256, not '" + value + "'";
                command.options.colours = *colours;
            }
        } else if (arg.starts_with("--")) {
            return "unknown option " + arg;
        } else {
            // Only a double dash marks an unknown option, so a name with a single dash, other than
            // -h, counts as a photo.
            command.photos.push_back(arg);
        }
    }
    // Help waives the checks below, so it can be asked for without a photo. An argument rejected
    // in the loop still wins over it.
    if (command.show_help) return std::nullopt;
    if (command.photos.empty()) return "no photo named";
    if (!command.options.resized_png.empty() && command.photos.size() > 1) return "--resized-png takes one photo only";
    return std::nullopt;
}

// Returns 2 when the directories rule out any import, before the first photo is touched. Once the
// loop starts, the result is 0 if all photos succeeded and 1 if at least one failed.
int run_import(const ImportCommand& command, const char* argv0, std::ostream& out, std::ostream& errors) {
    namespace fs = std::filesystem;
    std::string game = command.game_directory;
    if (game.empty()) {
        std::string fallback_reason;
        game = hosts::default_game_directory(argv0, fallback_reason);
        if (!fallback_reason.empty()) errors << "tangloo: " << fallback_reason << "\n";
    }
    std::error_code error;
    // The error_code form reports a missing or unreachable directory as false instead of throwing,
    // so both cases get the message below.
    if (!fs::is_directory(game, error)) {
        errors << "tangloo: the game directory '" << game << "' does not exist or is not a directory\n";
        return 2;
    }
    const fs::path pictures = fs::path(game) / hosts::pictures_directory_name;
    if (!pictures_on_the_drive(game, pictures)) {
        errors << "tangloo: cannot import into " << pictures.string()
               << ": it is a link that leads out of the game directory or to nothing, which the game does not follow "
                  "(make it a directory in the game directory)\n";
        return 2;
    }
    int failed = 0;
    for (const std::string& photo : command.photos) {
        // A failed photo is reported and counted, and the loop goes on with the next. Ending each
        // report with endl flushes it, so progress shows photo by photo and the two streams stay
        // in step.
        const ImportResult result = import_photo(photo, pictures, command.options);
        if (result.ok) {
            out << "tangloo: imported " << photo << " as " << (pictures / result.name).string() << std::endl;
        } else {
            errors << "tangloo: cannot import " << photo << ": " << result.reason << std::endl;
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace import
