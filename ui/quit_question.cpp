// quit_question.cpp: "Quit?", asked from every menu that has a "[Q]uit Tangloo" item.
#include "ui/quit_question.h"

#include "data/messages.h"
#include "ui/message_box.h"

namespace ui {

bool quit_confirmed() { return message_box(data::quit_question, data::yes_no_buttons) == 1; }

}  // namespace ui
