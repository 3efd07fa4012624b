// adapter_names.cpp: the adapters' names and the machine each makes.
#include "machine/adapter_names.h"

namespace machine {

// One table links each option name to its title and kind; adapter_named searches it for an exact
// match, case included, so "VGA" finds nothing, and choose_adapter puts a kind into a
// configuration.
std::span<const AdapterName> adapter_names() {
    // Static, because the returned span points into it after the call ends.
    static constexpr AdapterName names[] = {
        {"vga", "VGA", AdapterKind::vga},     {"ega", "EGA", AdapterKind::ega},
        {"cga", "CGA", AdapterKind::cga},     {"tandy", "Tandy", AdapterKind::tandy},
        {"hercules", "Hercules", AdapterKind::hercules},
    };
    return names;
}

std::optional<AdapterKind> adapter_named(std::string_view name) {
    for (const AdapterName& known : adapter_names())
        if (name == known.name) return known.kind;
    return std::nullopt;
}

void choose_adapter(MachineConfig& config, AdapterKind kind) {
    config.adapter = kind;
    if (kind == AdapterKind::tandy) config.rom_text = "Tandy 1000 compatible BIOS (C) 1987";
}

}  // namespace machine
