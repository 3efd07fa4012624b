// program_entry.h: where the PC starts the program.
#pragma once

namespace shell {

// The program's main: argv[1], when present, starts with the adapter letter. It
// ends inside confirm_quit through DOS's exit.
int program_main(int argc, char** argv);

}  // namespace shell
