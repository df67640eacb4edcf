#pragma once
// Base of the typed persistent values: a value (or record, or list) bound to a store and a key.
// It is inert until Init(sb, key), which reads the stored state; after that every change is
// written at once, and Save() asks the store to flush.
#include <string>

#include "OrinBasic/Common/StorageBase.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::Common {

class SBase {
public:
    virtual ~SBase() = default;

    void Init(StorageBase* store, std::string k);
    const std::string& Key() const { return key; }
    void Save();

    virtual void OnInit() { Read(); }
    virtual void Write() = 0;
    virtual void Read() = 0;
    virtual void Delete() = 0;

    static void Reflect(Engine::TypeBuilder<SBase>& t) { t.Name("SBase"); }

protected:
    StorageBase* sb = nullptr;
    std::string key;
};

}  // namespace OrinBasic::Common
