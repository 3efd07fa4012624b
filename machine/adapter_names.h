// adapter_names.h: the names the adapters are chosen by, and what choosing one sets.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "machine/config.h"

namespace machine {

struct AdapterName {
    std::string_view name;   // what options and settings say: "vga"
    std::string_view title;  // what a player reads: "VGA"
    AdapterKind kind;
};

// Every adapter, the default (the most capable) first.
std::span<const AdapterName> adapter_names();

// "hercules", "cga", "ega", "tandy" or "vga".
std::optional<AdapterKind> adapter_named(std::string_view name);

// The machine reports `kind`, as such a machine would (a Tandy carries its name in ROM).
void choose_adapter(MachineConfig& config, AdapterKind kind);

}  // namespace machine
