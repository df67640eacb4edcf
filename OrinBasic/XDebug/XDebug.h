#pragma once
// The framework's key-filtered debug log. Every call names a 32-bit key; a line is written to the
// engine log only when the key shares a bit with the active mask, prefixed with the key's
// registered name in square brackets ("[net]..."; "[NoName]..." for an unregistered key). The
// mask is 0 at start, so nothing is written until a mask is set (LogHelper::Init sets all bits).
//
// Keys, names and the mask may be used from any thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "OrinBasic/XDebug/LogWriteOut.h"
#include "engine/core/Log.h"

namespace OrinBasic {

class XDebug {
public:
    // The key of calls that name none.
    static constexpr uint32_t DefaultKey = 0x80000000u;

    // `content` may be anything with a text form (text, numbers, bools as "True" / "False",
    // anything that can be written to a stream).
    template <class C>
    static void Log(const C& content, uint32_t key = DefaultKey) {
        if (Active(key)) Emit(Engine::LogLevel::Info, key, ToText(content));
    }
    template <class C>
    static void LogWarning(const C& content, uint32_t key = DefaultKey) {
        if (Active(key)) Emit(Engine::LogLevel::Warning, key, ToText(content));
    }
    template <class C>
    static void LogError(const C& content, uint32_t key = DefaultKey) {
        if (Active(key)) Emit(Engine::LogLevel::Error, key, ToText(content));
    }
    // The key's name is put in front of the caller's format ("[{0}]{1}"), then the format is
    // applied to the arguments (CompositeFormat) and written at error level.
    template <class... A>
    static void LogErrorFormat(uint32_t key, std::string_view format, const A&... args) {
        if (Active(key)) EmitFormat(key, format, {ToText(args)...});
    }

    static bool Active(uint32_t key);
    static void SetLogActive(uint32_t state);
    static void AddKeyInfo(uint32_t key, std::string name);

    // The capture of the engine log to a file. Nothing in the game creates one; a tool or a
    // developer build may hand one over here, and SafeReleaseWriteOut stops and drops it.
    static void SetWriteOut(std::unique_ptr<LogWriteOut> writer);
    static LogWriteOut* WriteOut();
    static void SafeReleaseWriteOut();

private:
    static std::string Key2Name(uint32_t key);
    static void Emit(Engine::LogLevel level, uint32_t key, const std::string& content);
    static void EmitFormat(uint32_t key, std::string_view format,
                           const std::vector<std::string>& args);

    template <class C>
    static std::string ToText(const C& content) {
        if constexpr (std::is_same_v<C, bool>) {
            return content ? "True" : "False";
        } else if constexpr (std::is_pointer_v<C> && std::is_convertible_v<C, const char*>) {
            return content ? std::string(content) : std::string();
        } else if constexpr (std::is_convertible_v<const C&, std::string_view>) {
            return std::string(std::string_view(content));
        } else {
            std::ostringstream out;
            out << content;
            return out.str();
        }
    }

    static std::mutex mutex_;
    static std::map<uint32_t, std::string> keyDic;
    static uint32_t curState;
    static std::unique_ptr<LogWriteOut> writeout;
};

}  // namespace OrinBasic
