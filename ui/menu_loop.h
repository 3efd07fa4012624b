// menu_loop.h: the loop a game menu and its option menus follow around run_menu.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

enum class AfterItem : uint8_t { stay, leave };

// Shows `menu` with its remembered highlight (through `show` when given, e.g. a
// colour menu's samples; show_menu otherwise) and runs it until Esc, Ok with nothing
// highlighted, `leave_item`, or an item whose `carry_out` answers leave. Every other
// item is carried out by `carry_out`, which redraws the menu itself after a sub-screen
// (show_menu) and calls release_ok_button after a dialog. On leaving, Esc gives back
// the highlight shown before it, the highlight is remembered, and the caller's
// menu_choice is put back; the caller redraws its own screen.
void run_menu_loop(int menu, int leave_item, int16_t& remembered_highlight,
                   const std::function<AfterItem(int item)>& carry_out,
                   const std::function<void()>& show = nullptr);

}  // namespace ui
