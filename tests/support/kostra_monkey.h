#pragma once
// The main program as a subject of the random-key test: a KostraRun started
// again from start-up each time it ends.
#include "tests/support/kostra_run.h"
#include "tests/support/monkey.h"

namespace testing_support {

class KostraMonkeySubject : public MonkeySubject {
 public:
  explicit KostraMonkeySubject(KostraRun& run) : run_(run) {}
  console::ScriptTerminal& terminal() override { return run_.keys(); }
  const DataFolder& folder() const override { return run_.folder(); }
  void run_from_start_up() override { run_.run(); }
  std::map<std::string, std::size_t> record_files() const override {
    return {{"LOCDTA.CFG", 76}, {"INV.DTA", 73},    {"RECIPE2.DTA", 152},
            {"MENU2.DTA", 131}, {"DEPART.DTA", 60}, {"IDEPT.DTA", 48}};
  }

 private:
  KostraRun& run_;
};

}  // namespace testing_support
