// quit_question.h: "Quit?", asked from every menu that has a "[Q]uit Tangloo" item.
#pragma once

namespace ui {

// "Quit?|Are you sure?" with Yes and No; true on Yes. On No the caller calls
// release_ok_button when the question came from a menu with an Ok button.
bool quit_confirmed();

}  // namespace ui
