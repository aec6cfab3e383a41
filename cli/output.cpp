/*
 * Flushes a command's output. When the stream has failed, it says on err where the output went and
 * why, and turns success into a failing status.
 */
#include "cli/output.h"

#include <cstring>
#include <string>

#include "cli/command_line.h"
#include "console/standard_output.h"

namespace cli {

int checked_output(int status, std::ostream& out, std::ostream& err, std::string_view program) {
  out.flush();
  if (out.good()) return status;
  std::string where = "standard output", why = "the write failed";
  if (const auto* buffer = dynamic_cast<const console::StandardOutputBuffer*>(out.rdbuf())) {
    where = buffer->name();
    if (buffer->error() != 0) why = std::strerror(buffer->error());
  }
  err << program << ": " << where << ": " << why << "; the output is not whole\n";
  // A failure status the command already had is kept.
  return status == exit_ok ? exit_bad_input : status;
}

}  // namespace cli
