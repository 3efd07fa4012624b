// window_state.cpp: fuzz target for the window's remembered place: any file gives
// nothing or a placement of a positive size, which, written back, reads the same.
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_file.h"
#include "hosts/window/window_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto placement = hosts::read_window_state(fuzz::scratch_file("window.ini", data, size));
    if (!placement) return 0;
    fuzz::check(placement->width > 0 && placement->height > 0, "a remembered window has a size");
    const std::filesystem::path again = fuzz::scratch_file("window-again.ini", nullptr, 0);
    fuzz::check(hosts::write_window_state(again, *placement), "a placement read can be written");
    fuzz::check(hosts::read_window_state(again) == placement, "what is written reads back the same");
    return 0;
}
