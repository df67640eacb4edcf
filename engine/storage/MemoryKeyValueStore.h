#pragma once
// A key-value store that lives only in memory: the store a World uses when the app attached no
// save file (tests of the game, tools). Same behaviour and trace lines as the SQLite store,
// transaction scopes included: the outermost scope keeps a copy of the values to go back to.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace Engine {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}

    std::vector<StoredValue> Entries() const override;
    std::optional<ValueKind> KindOf(const std::string& key) const override;
    std::optional<uint64_t> changeStamp() const override { return stamp_; }

protected:
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

private:
    // The alternative's index is the ValueKind.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    Values values_;
    // The values as they were when the transaction began.
    std::optional<Values> before_;
    uint64_t stamp_ = NewStamp();
};

}  // namespace Engine
