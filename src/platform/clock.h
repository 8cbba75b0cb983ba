#pragma once

#include <chrono>

namespace orlavin::platform {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
    // Time that only moves forward, for measuring how long something took.
    virtual std::chrono::milliseconds elapsed() = 0;
};

class SystemClock final : public Clock {
  public:
    LocalTime now() override;
    std::chrono::milliseconds elapsed() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

}  // namespace orlavin::platform
