// adapter_names.cpp: the adapters' names and the machine each makes.
#include "machine/adapter_names.h"

#include <array>
#include <utility>

namespace machine {

// The match is exact and case-sensitive: "vga" is found, "VGA" and an empty name give nothing.
std::optional<AdapterKind> adapter_named(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, AdapterKind>, 5> names{{
        {"hercules", AdapterKind::hercules},
        {"cga", AdapterKind::cga},
        {"ega", AdapterKind::ega},
        {"tandy", AdapterKind::tandy},
        {"vga", AdapterKind::vga},
    }};
    for (const auto& [known, kind] : names)
        if (name == known) return kind;
    return std::nullopt;
}

// Only the Tandy replaces rom_text; every other kind leaves the text the config already had.
void choose_adapter(MachineConfig& config, AdapterKind kind) {
    config.adapter = kind;
    if (kind == AdapterKind::tandy) config.rom_text = "Tandy 1000 compatible BIOS (C) 1987";
}

}  // namespace machine
