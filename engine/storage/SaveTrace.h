#pragma once
// The trace lines every key-value store write emits, so automation can watch what the game saves:
//   {"ev":"save","key":"AiNumber","kind":"int","value":4}
//   {"ev":"save","key":"Name","kind":"string","value":"1|2"}
//   {"ev":"save","key":"AiNumber","kind":"delete"}
//   {"ev":"save","kind":"delete_all"}
//   {"ev":"save","kind":"rollback"}     the writes since the transaction began were undone
// Int and float values are JSON numbers; a float is written as its shortest text, so 0.1f reads
// as 0.1 rather than as the double nearest to the float.
#include <string>

namespace Engine {

class SaveTrace {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Rollback();
};

}  // namespace Engine
