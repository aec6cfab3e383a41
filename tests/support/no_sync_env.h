#pragma once
// The system's files without the trip to the disk: every operation goes to
// the real files at once, only a file's sync and a folder's sync return at
// once without waiting for the disk. The scripted screen runs work on it;
// nothing they check depends on the disk having the data before a power cut
// (the power-cut and racing runs keep the real env).
#include <memory>

#include "store/env.h"

namespace testing_support {

std::shared_ptr<store::Env> no_sync_env();

}  // namespace testing_support
