#pragma once
// The system date as the records store it: "mm-dd-yyyy".
#include <string>

namespace console {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string today() const = 0;
};

class SystemClock : public Clock {
 public:
  std::string today() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::string date) : date_(std::move(date)) {}
  std::string today() const override { return date_; }

 private:
  std::string date_;
};

}  // namespace console
