#include "cli/command_line.h"

#include "cli/version.h"
#include "store/status.h"

namespace cli {

std::string to_text(const Problem& p) {
  std::string out;
  if (!p.file.empty()) {
    out = p.file;
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += ": ";
  }
  return out + p.what;
}

void report(std::ostream& err, const std::vector<Problem>& problems) {
  for (const Problem& p : problems) err << to_text(p) << '\n';
}

Program::Program(std::string name, std::string description)
    : app_(std::make_unique<CLI::App>(std::move(description), std::move(name))) {
  app_->set_version_flag("--version", app_->get_name() + " " + program_version, "Show the version and end");
  app_->require_subcommand(1);
  app_->fallthrough(false);
}

CLI::App& Program::add_command(const std::string& name, const std::string& description, std::function<int()> run) {
  CLI::App* command = app_->add_subcommand(name, description);
  commands_.emplace_back(command, std::move(run));
  return *command;
}

int Program::run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  try {
    app_->parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    app_->exit(e, out, err);
    return exit_ok;
  } catch (const CLI::CallForAllHelp& e) {
    app_->exit(e, out, err);
    return exit_ok;
  } catch (const CLI::CallForVersion& e) {
    app_->exit(e, out, err);
    return exit_ok;
  } catch (const CLI::ParseError& e) {
    // The hint names the program, or the command that was being read.
    err << app_->get_name() << ": " << e.what() << '\n';
    err << "Run with --help for more information.\n";
    return exit_bad_usage;
  }
  for (auto& [command, run] : commands_) {
    if (!command->parsed()) continue;
    try {
      return run();
    } catch (const store::ReadFailure& failure) {
      // A record the disk could not read is never taken for an empty one:
      // the command stops before it writes anything more.
      err << failure.status().message() << " (the disk could not be read; nothing more was written)\n";
      return exit_bad_input;
    }
  }
  return exit_bad_usage;
}

void add_data_option(CLI::App& command, std::optional<std::string>& data) {
  command.add_option("--data", data,
                     "Data location for this run (a folder, or a drive and path such as C:\\KOSTRA\\DATA\\); "
                     "otherwise the one LOCDTA.CFG in the current folder names");
}

}  // namespace cli
