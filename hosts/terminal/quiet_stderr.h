// quiet_stderr.h: runs a step whose libraries may complain on stderr (a sound
// driver finding no card) without letting the complaint reach the player.
#pragma once

#include <functional>

namespace terminal {

void without_stderr(const std::function<void()>& step);

}  // namespace terminal
