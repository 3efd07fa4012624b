// gamepad.h: the window's game controllers: the kit's, fed from the window's own SDL
// event wait, with Start as the window's pause.
#pragma once

#include "hosts/kit/gamepad.h"

namespace window {

using hosts::Gamepads;
using hosts::stick_step;

}  // namespace window
