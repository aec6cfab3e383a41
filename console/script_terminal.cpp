#include "console/script_terminal.h"

namespace console {

void ScriptTerminal::type(std::string_view keys) {
  for (char c : keys) {
    if (c == '\x01')
      push(key_up);
    else if (c == '\x02')
      push(key_down);
    else if (c == '\n')
      push(key_enter);
    else
      push(std::string(1, c));
  }
}

void ScriptTerminal::present(const ScreenModel& model) {
  last_model_ = &model;
  if (writer_ != nullptr) writer_->present(model);
}

Key ScriptTerminal::read_key() {
  if (keys_.empty()) throw RunEnded("key script ended");
  Key k = keys_.front();
  keys_.pop_front();
  ++keys_read_;
  if (observer_ && last_model_ != nullptr) observer_(*last_model_);
  return k;
}

}  // namespace console
