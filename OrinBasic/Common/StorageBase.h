#pragma once
// The store under the typed persistent values (SInt, SFloat, SString, SStruct, SLinkList): int,
// float and string values under string keys; a Get returns `def` when the key is absent.
#include <string>

namespace Engine {
class KeyValueStore;
}

namespace OrinBasic::Common {

class StorageBase {
public:
    virtual ~StorageBase() = default;

    virtual void SetInt(const std::string& key, int v) = 0;
    virtual void SetFloat(const std::string& key, float v) = 0;
    virtual void SetSrting(const std::string& key, const std::string& v) = 0;
    virtual int GetInt(const std::string& key, int def) = 0;
    virtual float GetFloat(const std::string& key, float def) = 0;
    virtual std::string GetSrting(const std::string& key, const std::string& def) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void Save() = 0;

    // The key-value store whose transaction scopes make a change of several keys whole (see
    // KeyValueStore::Scope); null for a store without transactions.
    virtual Engine::KeyValueStore* transactions() { return nullptr; }
};

}  // namespace OrinBasic::Common
