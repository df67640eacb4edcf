#pragma once
// The platform's persistent key-value store: int, float and string values under string keys.
// Reading a key as another kind than it was stored returns the default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class ValueKind { Int, Float, String };

struct StoredValue {
    std::string key;
    ValueKind kind;
    std::string text;  // the value in decimal or as stored text
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    // Every entry, sorted by key (the save tool and tests).
    virtual std::vector<StoredValue> Entries() const = 0;
    virtual std::optional<ValueKind> KindOf(const std::string& key) const = 0;
};

}  // namespace Engine
