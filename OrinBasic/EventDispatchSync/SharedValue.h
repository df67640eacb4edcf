#pragma once
// One shared instance per type: `sData()` creates a T with its parameterless constructor on
// first use and returns that same instance ever after. Used as a base of T itself:
//   struct ScoreChanged : EventData<ScoreChanged> { int score = 0; };
//   ScoreChanged::sData().score = 3;
#include <memory>

namespace EventDispatchSync {

template <class T>
class SharedValue {
public:
    static T& sData() {
        if (!t) t = std::make_unique<T>();
        return *t;
    }

protected:
    SharedValue() = default;
    virtual ~SharedValue() = default;

    static inline std::unique_ptr<T> t;
};

}  // namespace EventDispatchSync
