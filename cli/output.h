#pragma once
// A command's output is part of its result: after the command, what it wrote
// to standard output must have reached it whole.
#include <ostream>
#include <string_view>

namespace cli {

// Flushes out and gives the command's exit status, or 1 when its output
// could not be written: then err says so, naming where the output went and
// why ("kostra: standard output: Broken pipe; the output is not whole").
int checked_output(int status, std::ostream& out, std::ostream& err, std::string_view program);

}  // namespace cli
