// quit_question.cpp: "Quit?", asked from every menu that has a "[Q]uit Tangloo" item.
#include "ui/quit_question.h"

#include "data/messages.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"

namespace ui {
namespace {

// While the question is open Ctrl+Break asks nothing more: the open question is the answer.
class QuestionOpen {
public:
    QuestionOpen() { state.quit_question_open = true; }
    ~QuestionOpen() {
        state.quit_question_open = false;
        state.quit_requested = false;
    }
    QuestionOpen(const QuestionOpen&) = delete;
    QuestionOpen& operator=(const QuestionOpen&) = delete;
};

}  // namespace

bool quit_confirmed() {
    const QuestionOpen open;
    return message_box(data::quit_question, data::yes_no_buttons) == 1;
}

}  // namespace ui
