// documentation_file.cpp: GAMEDOCS.DOC read whole into a DOS memory block, for the
// pager and for printing.
#include "data/messages.h"
#include "pc/dos.h"
#include "services/documentation.h"
#include "ui/dos_helpers.h"
#include "ui/message_box.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace services {
namespace {
constexpr const char* documentation_file_name = "GAMEDOCS.DOC";
constexpr const char* missing_documentation = "Can't find the GAMEDOCS.DOC file!";
// One read of a 16-bit count takes the whole text; a longer file is cut here.
constexpr uint32_t largest_document_bytes = 0xFFFF;

pc::FarPtr report_disk_error() {
    ui::message_box(data::serious_disk_error, data::oops_button);
    return {};
}
}  // namespace

pc::FarPtr load_documentation(uint32_t& size) {
    size = 0;
    ui::state.critical_error_flag = 0;
    if (!pc::dos::exists(documentation_file_name)) {
        ui::message_box(missing_documentation, data::oops_button);
        return {};
    }
    if (ui::state.critical_error_flag) return report_disk_error();
    const auto handle = pc::dos::open_for_reading(documentation_file_name);
    if (!handle) return report_disk_error();
    if (ui::state.critical_error_flag) {
        pc::dos::close(*handle);
        return report_disk_error();
    }
    const auto length = pc::dos::length(*handle);
    if (!length) {
        pc::dos::close(*handle);
        return report_disk_error();
    }
    const uint32_t wanted = *length < largest_document_bytes ? *length : largest_document_bytes;
    const pc::FarPtr block = ui::dos_alloc(wanted);
    if (block.is_null()) {
        pc::dos::close(*handle);
        return {};
    }
    const uint16_t got = pc::dos::read_far(*handle, block, uint16_t(wanted));
    pc::dos::close(*handle);
    if (ui::state.critical_error_flag) {
        ui::dos_free(block);
        return report_disk_error();
    }
    size = got;  // a file that shrank under us is shown as far as it was read
    return block;
}

}  // namespace services
