#pragma once
// An event that stays set until it is reset: Wait returns at once while it is set.
#include <condition_variable>
#include <mutex>

namespace OrinBasic {

class ManualResetEvent {
public:
    void Set();
    void Reset();
    void Wait();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

}  // namespace OrinBasic
