#pragma once
// A lazily created plain object, one per process:
//
//   class Scores : public Singletion<Scores> { friend Singletion<Scores>; ... };
//   Scores::Instance().Add(3);
//
// The first access constructs the T and calls its Init().
#include <memory>

namespace OrinBasic::Common {

template <class T>
class Singletion {
public:
    static T& Instance() {
        if (!m_instance) {
            m_instance.reset(new T());
            static_cast<Singletion*>(m_instance.get())->Init();
        }
        return *m_instance;
    }

    virtual ~Singletion() = default;

protected:
    virtual void Init() {}

private:
    static inline std::unique_ptr<T> m_instance;
};

}  // namespace OrinBasic::Common
