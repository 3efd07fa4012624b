// web_main.cpp: the page's entry into the program: the machine on the browser's
// game directory, and the functions the page's event handlers call.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/kit/option_table.h"
#include "hosts/kit/session.h"
#include "hosts/web/browser.h"
#include "hosts/web/key_codes.h"
#include "hosts/web/web_host.h"
#include "machine/cp437.h"
#include "machine/machine.h"
#include "shell/program_entry.h"

namespace {

// Where the page mounts the game directory kept in the browser's storage, and
// where the printer's output waits for the page to hand it to the player.
constexpr const char* game_directory = "/tangloo";
constexpr const char* print_file = "/print/LPT1.TXT";

web::WebHost* running_host = nullptr;
machine::Machine* running_machine = nullptr;

void push(const machine::InputEvent& event) {
    if (running_host) running_host->push_input(event);
}

}  // namespace

extern "C" {

// A key went down. `modifier_bits`: 1 left Shift, 2 right Shift, 4 Ctrl, 8 Alt.
// Returns whether the PC has the key (the page then keeps it from the browser).
EMSCRIPTEN_KEEPALIVE int web_key(const char* code, unsigned character, int modifier_bits, int num_lock) {
    const web::Modifiers modifiers{(modifier_bits & 1) != 0, (modifier_bits & 2) != 0, (modifier_bits & 4) != 0,
                                   (modifier_bits & 8) != 0};
    push(machine::ShiftFlags{modifiers.flags()});
    if (modifiers.ctrl && std::string(code) == "Pause") {
        // Ctrl+Break, as on a PC's keyboard: the program asks whether to quit.
        push(machine::CtrlBreak{});
        return 1;
    }
    const auto stroke = web::stroke_of(code, char32_t(character), modifiers, num_lock != 0);
    if (!stroke) return 0;
    push(*stroke);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void web_modifiers(int modifier_bits) {
    push(machine::ShiftFlags{web::Modifiers{(modifier_bits & 1) != 0, (modifier_bits & 2) != 0,
                                            (modifier_bits & 4) != 0, (modifier_bits & 8) != 0}
                                 .flags()});
}

// The pointer as a fraction (0 .. 1) of the canvas in each direction.
EMSCRIPTEN_KEEPALIVE void web_pointer(double x, double y) {
    auto fraction = [](double f) { return uint16_t(f <= 0 ? 0 : f >= 1 ? 65535 : f * 65535.0 + 0.5); };
    push(machine::PointerAt{fraction(x), fraction(y)});
}

EMSCRIPTEN_KEEPALIVE void web_buttons(int mask) { push(machine::Buttons{uint8_t(mask & 7)}); }

// The page's pause (the gamepad's Start, the bar's Pause): the machine's clock stops.
EMSCRIPTEN_KEEPALIVE void web_pause(int paused) {
    if (running_host) running_host->set_paused(paused != 0);
}

// The page wrote into the game directory (pictures, the first visit's files).
EMSCRIPTEN_KEEPALIVE void web_files_changed() {
    if (running_machine) running_machine->dos().host_files_changed();
}

EMSCRIPTEN_KEEPALIVE void web_sound_ready(int rate_hz) {
    if (running_host && rate_hz > 0) running_host->sound_ready(uint32_t(rate_hz));
}

// Fills `count` samples; 0 once the page may stop its sound output.
EMSCRIPTEN_KEEPALIVE int web_render_sound(float* out, int count) {
    if (!running_host || count <= 0) return 0;
    return running_host->render_sound(out, size_t(count)) ? 1 : 0;
}

// The Unicode character of a code page 437 byte (the printer's text).
EMSCRIPTEN_KEEPALIVE unsigned web_cp437(int byte) { return unsigned(machine::cp437_to_unicode(uint8_t(byte))); }

}  // extern "C"

// Arguments from the page: the options of the table the page takes (the machine's
// adapter and mouse); the rest go to the program (the adapter letter).
int main(int argc, char** argv) {
    hosts::Options options;
    machine::MachineConfig& config = options.machine;
    config.drives[2] = game_directory;
    config.printers[0].target = machine::PrinterConfig::Target::file;
    config.printers[0].destination = print_file;
    if (const auto error = hosts::apply_arguments({argv + 1, argv + argc}, options, true))
        std::fprintf(stderr, "tangloo: %s\n", error->c_str());
    web::WebHost host;
    running_host = &host;
    hosts::Session session(options, shell::program_main);
    session.run(host, [](machine::Machine& pc) { running_machine = &pc; }, [](machine::Machine&) { running_machine = nullptr; });
    running_host = nullptr;
    // The player's loss in the DOS names the player knows (no streams: they would
    // weigh a quarter of the page).
    std::string unsaved;
    for (const machine::UnsavedFile& file : session.unsaved())
        unsaved += file.dos_name + " was not saved: " + file.reason + ". ";
    const int status = session.exit_status();
    web::browser::program_ended(status, unsaved);
    return status;
}
