#pragma once
// A write-fault hook for the record files that counts the writes a key script
// makes and fails the one with a chosen index: with EIO, with ENOSPC, or as a
// short write of half the record.
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>

#include "store/record_file.h"

namespace testing_support {

enum class Fault { Eio, NoSpace, ShortWrite };

struct WriteCounter {
  int fail_at = -1;  // which write fails, from 0; -1 none
  Fault fault = Fault::Eio;
  int count = 0;
  bool failed = false;
  int operator()(const std::string&, std::size_t bytes) {
    int index = count++;
    if (index != fail_at) return 0;
    failed = true;
    switch (fault) {
      case Fault::Eio: return EIO;
      case Fault::NoSpace: return ENOSPC;
      case Fault::ShortWrite: return -static_cast<int>(bytes / 2);
    }
    return 0;
  }
};

// The hook to give a RecordFile or DataFiles; the counter stays shared.
inline store::WriteFaultHook hook_for(const std::shared_ptr<WriteCounter>& counter) {
  return [counter](const std::string& path, std::size_t bytes) { return (*counter)(path, bytes); };
}

}  // namespace testing_support
