// adapter_table.cpp: the five adapter variants in one table indexed by VideoAdapter.
#include <array>

#include "graphics/adapter_handlers.h"

namespace graphics {
namespace {

using HandlerTable = std::array<const AdapterHandlers*, adapter_count>;

constexpr HandlerTable make_table() {
    // Slots start out null and handlers_for follows the pointer unchecked, so each adapter needs
    // its own assignment here. Assigning by index keeps the table independent of the enum's order.
    HandlerTable table{};
    table[adapter_index(VideoAdapter::hercules)] = &hercules_handlers;
    table[adapter_index(VideoAdapter::cga)] = &cga_handlers;
    table[adapter_index(VideoAdapter::ega)] = &ega_handlers;
    table[adapter_index(VideoAdapter::tandy)] = &tandy_handlers;
    table[adapter_index(VideoAdapter::vga)] = &vga_handlers;
    return table;
}

constexpr HandlerTable handler_table = make_table();

}  // namespace

const AdapterHandlers& handlers_for(VideoAdapter adapter) {
    const size_t index = adapter_index(adapter);
    // An index outside the table, such as 5 with five adapters, falls back to the VGA record.
    return *handler_table[index < adapter_count ? index : adapter_index(VideoAdapter::vga)];
}

}  // namespace graphics
