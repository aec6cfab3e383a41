#include "vendix/commands/commands.h"

namespace vendix::commands {

int run(int argc, const char* const* argv, const cli::CommandIo& io) {
  cli::Program program("vendix",
                       "VENDIX sales mix. Without a command the screens start; with one, the command runs and the "
                       "program ends.");
  return program.run(argc, argv, io.out, io.err);
}

}  // namespace vendix::commands
