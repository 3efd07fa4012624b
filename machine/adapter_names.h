// adapter_names.h: the names the adapters are chosen by, and what choosing one sets.
#pragma once

#include <optional>
#include <string_view>

#include "machine/config.h"

namespace machine {

// "hercules", "cga", "ega", "tandy" or "vga".
std::optional<AdapterKind> adapter_named(std::string_view name);

// The machine reports `kind`, as such a machine would (a Tandy carries its name in ROM).
void choose_adapter(MachineConfig& config, AdapterKind kind);

}  // namespace machine
