#include "OrinBasic/XDebug/XDebug.h"

#include <cstdlib>

#include "OrinBasic/XDebug/CompositeFormat.h"

namespace OrinBasic {

std::mutex XDebug::mutex_;
std::map<uint32_t, std::string> XDebug::keyDic;
uint32_t XDebug::curState = 0;
std::unique_ptr<LogWriteOut> XDebug::writeout;

bool XDebug::Active(uint32_t key) {
    std::lock_guard lock(mutex_);
    return (key & curState) != 0;
}

void XDebug::SetLogActive(uint32_t state) {
    std::lock_guard lock(mutex_);
    curState = state;
}

void XDebug::AddKeyInfo(uint32_t key, std::string name) {
    std::lock_guard lock(mutex_);
    keyDic[key] = std::move(name);
}

std::string XDebug::Key2Name(uint32_t key) {
    std::lock_guard lock(mutex_);
    auto it = keyDic.find(key);
    return it == keyDic.end() ? "NoName" : it->second;
}

void XDebug::Emit(Engine::LogLevel level, uint32_t key, const std::string& content) {
    Engine::Log::Write(level, "[" + Key2Name(key) + "]" + content);
}

void XDebug::EmitFormat(uint32_t key, std::string_view format,
                        const std::vector<std::string>& args) {
    std::string prefixed = "[" + Key2Name(key) + "]" + std::string(format);
    if (std::optional<std::string> text = CompositeFormat::Apply(prefixed, args)) {
        Engine::Log::Error(*text);
        return;
    }
    // A malformed format still reaches the log, with its arguments, rather than vanishing.
    std::string line = prefixed + " (malformed format; arguments:";
    for (const std::string& a : args)
        line += " '" + a + "'";
    Engine::Log::Error(line + ")");
}

void XDebug::SetWriteOut(std::unique_ptr<LogWriteOut> writer) {
    // A writer still set when the process exits is released by an exit handler. Registered after
    // the engine log exists (the writer subscribed to it), the handler runs before the log is torn
    // down; left to the static destructors, the release would unsubscribe from a destroyed log.
    static const bool releasedAtExit = std::atexit([] { SafeReleaseWriteOut(); }) == 0;
    (void)releasedAtExit;
    SafeReleaseWriteOut();
    std::lock_guard lock(mutex_);
    writeout = std::move(writer);
}

LogWriteOut* XDebug::WriteOut() {
    std::lock_guard lock(mutex_);
    return writeout.get();
}

void XDebug::SafeReleaseWriteOut() {
    std::unique_ptr<LogWriteOut> released;
    {
        std::lock_guard lock(mutex_);
        released = std::move(writeout);
    }
    // Released outside the lock: the writer's last lines may come back through the log.
    if (released) released->Release();
}

}  // namespace OrinBasic
