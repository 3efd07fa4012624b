// menu_loop.h: the loop a game menu and its option menus follow around run_menu.
#pragma once

#include <cstdint>
#include <functional>

#include "data/menu_texts.h"

namespace ui {

enum class AfterItem : uint8_t { stay, leave };

// For a menu that no item leaves by itself.
constexpr int no_leave_item = 0;

// How a menu loop shows its menu and treats the Ok button.
struct MenuLoopStyle {
    // Draws and presents the menu (e.g. a colour menu with its samples); show_menu
    // when empty.
    std::function<void()> show;
    // Releases the Ok button after every answer, before the item is carried out or
    // the loop left; otherwise carry_out releases it after the dialogs it opens.
    bool release_ok_after_every_answer = false;
};

// Shows `menu` with its remembered highlight and runs it until Esc, Ok with nothing
// highlighted, `leave_item`, or an item whose `carry_out` answers leave.
// Every other item is carried out by `carry_out`, which redraws the menu itself
// after a sub-screen (show_menu). On leaving, Esc gives back the highlight shown
// before it, the highlight is remembered, and the caller's menu_choice is put back;
// the caller redraws its own screen.
void run_menu_loop(data::MenuId menu, int leave_item, int16_t& remembered_highlight,
                   const std::function<AfterItem(int item)>& carry_out, const MenuLoopStyle& style = {});

}  // namespace ui
