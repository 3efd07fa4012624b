// session.cpp: the seam's session calls: the program telling its host it is ending.
#include "machine/machine.h"
#include "pc/session.h"

namespace pc {

void program_ending() { machine::Machine::current().program_ending(); }

}  // namespace pc
