/*
 * Turns a key script into queued keys and hands them out one per read, recording the model last
 * presented for an observer and optionally echoing it through a ScreenWriter. When the queue is
 * empty, read_key throws RunEnded.
 */
#include "console/script_terminal.h"

namespace console {

namespace {

struct NamedKey {
  std::string_view name;
  const Key& key;
};
const NamedKey named_keys[] = {
    {"<Up>", key_up},      {"<Down>", key_down},           {"<Enter>", key_enter},
    {"<Esc>", key_escape}, {"<Backspace>", key_backspace},
};

}  // namespace

void ScriptTerminal::type(std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char c = keys[i];
    if (c == '<') {
      const NamedKey* named = nullptr;
      for (const NamedKey& n : named_keys)
        if (keys.substr(i, n.name.size()) == n.name) named = &n;
      if (named != nullptr) {
        push(named->key);
        // The extra one is added back by the loop's own increment.
        i += named->name.size() - 1;
        continue;
      }
    }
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
  // The observer sees the screen as it was shown before this key takes effect.
  if (observer_ && last_model_ != nullptr) observer_(*last_model_);
  return k;
}

}  // namespace console
