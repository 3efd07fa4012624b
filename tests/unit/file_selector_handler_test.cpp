// file_selector_handler_test.cpp: the file selector puts back the critical-error
// handler and the transfer area it found, whether it is cancelled or meets a drive
// without a disk, so the program's own disk-error flag works afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "machine/keymap.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_machine.h"
#include "ui/file_selector/file_selector.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace {

namespace fs = std::filesystem;

struct SelectorMachine {
    explicit SelectorMachine(const std::string& name) : scratch("selector-" + name), directory(scratch.path()) {
        std::ofstream(directory / "ONE.TXT") << "1";
    }

    machine::MachineConfig config() const {
        machine::MachineConfig c;
        c.drives[2] = directory;
        return c;
    }

    // Types the keys one at a time whenever the program waits for input.
    static void type_on_waits(test_support::TestMachine& m, std::vector<const char*> keys) {
        auto next = std::make_shared<size_t>(0);
        m.host().on_sleep = [&m, keys, next](machine::SleepReason reason) {
            if (reason == machine::SleepReason::waiting_for_input && *next < keys.size())
                m.host().input.push_back(*machine::parse_key(keys[(*next)++]));
        };
    }

    test_support::ScratchDirectory scratch;
    fs::path directory;
};

TEST(FileSelectorHandler, CancelAndDiskErrorPutTheProgramHandlerBack) {
    struct Case {
        std::vector<const char*> keys;
        ui::FileSelectorResult expected;
    } cases[] = {
        {{"Esc"}, ui::FileSelectorResult::cancel},
        {{"Down", "Enter"}, ui::FileSelectorResult::disk_error},  // [A] has no disk
        {{"Down", "Down", "Down", "Down", "Enter"}, ui::FileSelectorResult::ok},  // ONE.TXT
    };
    for (const auto& c : cases) {
        SelectorMachine setup("handler");
        test_support::TestMachine m(setup.config());
        ui::install_critical_error_handler(ui::state.critical_error_flag);
        const pc::FarPtr program_handler = pc::get_vector(pc::vector::critical_error);
        uint8_t area[64] = {};
        pc::dos::set_transfer_area(area);
        SelectorMachine::type_on_waits(m, c.keys);

        char path[ui::file_path_bytes];
        EXPECT_EQ(ui::choose_file("*.*", path), c.expected);
        char chosen[ui::file_path_bytes + 1];
        const bool named = ui::take_chosen_path(path, chosen);
        if (c.expected == ui::FileSelectorResult::ok) {
            EXPECT_STREQ(chosen, "C:\\ONE.TXT");
        } else {
            EXPECT_FALSE(named);
        }
        EXPECT_EQ(pc::get_vector(pc::vector::critical_error), program_handler);
        EXPECT_EQ(pc::dos::transfer_area(), area);
        EXPECT_EQ(pc::dos::current_drive(), 2);

        ui::state.critical_error_flag = 0;
        EXPECT_FALSE(pc::dos::open_for_reading("A:\\ANY.TXT"));
        EXPECT_EQ(ui::state.critical_error_flag, 1);  // the program's flag, not the dialog's
    }
}

}  // namespace
