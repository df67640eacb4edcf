#pragma once
// StorageBase on the platform's key-value store (the save file's SQLite store in the game). The
// store must outlive it.
#include <string>

#include "OrinBasic/Common/StorageBase.h"

namespace OrinBasic::Common {

class PlatformStorage final : public StorageBase {
public:
    explicit PlatformStorage(Engine::KeyValueStore& store) : store_(store) {}

    void SetInt(const std::string& key, int v) override;
    void SetFloat(const std::string& key, float v) override;
    void SetSrting(const std::string& key, const std::string& v) override;
    int GetInt(const std::string& key, int def) override;
    float GetFloat(const std::string& key, float def) override;
    std::string GetSrting(const std::string& key, const std::string& def) override;
    // Only a key that exists is deleted.
    void Delete(const std::string& key) override;
    void Save() override;
    Engine::KeyValueStore* transactions() override { return &store_; }

private:
    Engine::KeyValueStore& store_;
};

}  // namespace OrinBasic::Common
