// dos.cpp: placeholder.
#include "machine/dos/dos.h"

namespace machine {

struct Dos::State {
    uint8_t* dta = nullptr;
};

Dos::Dos(const MachineConfig&, AddressSpace&, std::function<void()>) : state_(std::make_unique<State>()) {}
Dos::~Dos() = default;
std::optional<pc::dos::Handle> Dos::open_for_reading(std::string_view) { return std::nullopt; }
std::optional<pc::dos::Handle> Dos::create(std::string_view) { return std::nullopt; }
uint16_t Dos::read(pc::dos::Handle, std::span<uint8_t>) { return 0; }
uint16_t Dos::write(pc::dos::Handle, std::span<const uint8_t>) { return 0; }
bool Dos::skip(pc::dos::Handle, uint32_t) { return false; }
std::optional<uint32_t> Dos::length(pc::dos::Handle) { return std::nullopt; }
bool Dos::close(pc::dos::Handle) { return false; }
bool Dos::exists(std::string_view) { return false; }
bool Dos::remove(std::string_view) { return false; }
bool Dos::replace(std::string_view, std::string_view) { return false; }
uint8_t Dos::current_drive() const { return 2; }
void Dos::select_drive(uint8_t) {}
std::optional<std::string> Dos::current_directory(uint8_t) { return std::string{}; }
bool Dos::change_directory(std::string_view) { return false; }
uint8_t* Dos::transfer_area() { return state_->dta; }
void Dos::set_transfer_area(uint8_t* area) { state_->dta = area; }
bool Dos::find_first(std::string_view, uint8_t) { return false; }
bool Dos::find_next() { return false; }
std::optional<pc::FarPtr> Dos::allocate(uint16_t) { return std::nullopt; }
bool Dos::free(pc::FarPtr) { return false; }
std::span<uint8_t> Dos::block_bytes(pc::FarPtr, size_t) { return {}; }
std::optional<std::string> Dos::host_path(std::string_view) { return std::nullopt; }

}  // namespace machine
