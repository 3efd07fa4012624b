// documentation_printer.cpp: GAMEDOCS.DOC sent byte for byte to LPT1-LPT3 through
// the BIOS printer service, with one retry after a time-out and Esc to stop.
#include "data/messages.h"
#include "pc/system_bios.h"
#include "services/documentation.h"
#include "services/services_state.h"
#include "ui/dos_helpers.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace services {


namespace {

// Sends the documentation to a printer port byte by byte. print_documentation loads the text,
// settles the port, shows a progress box and passes the bytes to print_text, then frees the block
// however printing ended. The two share ui::state.critical_error_flag: it is cleared before the
// first byte, print_text sets it when the printer fails, and a nonzero value afterwards brings up
// the error box.
constexpr uint8_t failure_bits = pc::system_bios::printer_bits::time_out | pc::system_bios::printer_bits::io_error |
                                 pc::system_bios::printer_bits::out_of_paper;
constexpr int retry_pause_ticks = 180;  // about ten seconds for the printer to come back
constexpr uint8_t page_eject[] = {0x0D, 0x0A, 0x0C};
constexpr int cancel_button = 4;

void show_progress_screen() {
    ui::fill_backdrop(ui::state.work_image, 0x4C);
    ui::draw_shadow_box(20, 9, 40, 6, 0x7E, &ui::state.work_image);
    ui::put_text(28, 11, 0x7F, "Printing Tangloo", &ui::state.work_image);
    ui::put_text(30, 12, 0x7F, "Documentation ....", &ui::state.work_image);
    ui::mouse_hide();
    ui::present_screen(ui::state.work_image);
    ui::mouse_show();
}

}  // namespace

void print_text(uint32_t count, int port, const uint8_t* text, uint16_t& flag) {
    bool retry_allowed = true;
    for (uint32_t i = 0; i < count;) {
        const uint8_t status = pc::system_bios::print_character(uint8_t(port), text[i]) & failure_bits;
        // Leaving i alone sends the same byte again after the pause. A second time-out on that
        // byte falls through to the failure below, while a byte that gets through restores the
        // retry for the next.
        if ((status & pc::system_bios::printer_bits::time_out) && retry_allowed) {
            retry_allowed = false;
            ui::wait_ticks(retry_pause_ticks);
            continue;
        }
        if (status != 0) {
            flag = 1;
            return;
        }
        retry_allowed = true;
        ++i;
        if (flag) {
            flag = 1;
            return;
        }
        // Esc ejects the page and leaves flag at 0, so the caller reports no error.
        if (ui::key_ready() && (ui::read_key() & 0xFF) == ui::char_escape) {
            for (const uint8_t byte : page_eject) pc::system_bios::print_character(uint8_t(port), byte);
            return;
        }
    }
}

bool print_documentation() {
    uint32_t size = 0;
    const pc::FarPtr block = load_documentation(size);
    if (block.is_null()) return false;
    int port = state.printer_port;
    // Buttons count from 1: the first gives port 0, while Cancel gives 3 and is turned away below
    // before the port is stored, so the next call asks again.
    if (port < 0) port = ui::message_box(data::which_printer_port, data::printer_port_buttons) - 1;
    if (port < 0 || port >= cancel_button - 1) {
        ui::dos_free(block);
        return false;
    }
    show_progress_screen();
    state.printer_port = int16_t(port);
    ui::state.critical_error_flag = 0;
    if (const uint8_t* text = ui::far_bytes(block, size)) print_text(size, port, text, ui::state.critical_error_flag);
    if (ui::state.critical_error_flag) ui::message_box(data::printer_error, data::oops_button);
    ui::dos_free(block);
    return true;
}

}  // namespace services
