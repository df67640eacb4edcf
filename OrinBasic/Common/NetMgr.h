#pragma once
// The statistics service's message manager. A message class's (main, sub) ids make its key,
// main x 10000 + sub, which is appended to the service address; the body is the message's bytes
// passed through the send table, and is posted. An answer passes through the receive table and
// goes, by the little-endian key in its first four bytes, to the one listener of that key, with
// the rest as payload (none when the answer is exactly the key). Transport errors go to every
// error listener.
//
// The byte tables are the settings `net.send_byte_map` and `net.recv_byte_map`: 512 hex digits
// each, the 256 table bytes in order, and each a permutation of 0..255 (the service uses the same
// pair). A missing or malformed table is refused when the manager is made, with one log line, and
// the manager then stays off: it sends nothing and routes nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "OrinBasic/Common/MessageIDAttribute.h"
#include "OrinBasic/Common/WebChannel.h"
#include "engine/core/Delegate.h"

namespace OrinBasic::Common {

class NetMgr {
public:
    static constexpr uint32_t MAINNUM = 10000;
    static constexpr const char* kSendByteMapSetting = "net.send_byte_map";
    static constexpr const char* kRecvByteMapSetting = "net.recv_byte_map";

    using ByteMap = std::array<uint8_t, 256>;
    using Listener = std::function<void(const MaybeBytes& data)>;
    using ErrorListener = Engine::Delegate<void(const std::string&)>;

    // Reads the byte tables from the current world's settings.
    explicit NetMgr(std::string url, WebChannel::Timeouts timeouts = {});

    // The table in 512 hex digits, if it is one and a permutation of 0..255; else none, with
    // what is wrong in `problem`.
    static std::optional<ByteMap> ParseByteMap(const std::string& text, std::string& problem);

    // Fire and forget: no answer is routed.
    template <class T>
    void Send(const T& data) {
        constexpr MessageIDAttribute ids = MessageIDOf<T>;
        static_assert(ids.declared, "a message class needs its own MessageIDOf ids to be sent");
        MaybeBytes bytes;
        data.ToData(bytes);
        Send(ids.main, ids.sub, bytes);
    }
    // A request whose answer goes to the listener of its key.
    template <class T>
    void Quest(const T& data) {
        constexpr MessageIDAttribute ids = MessageIDOf<T>;
        static_assert(ids.declared, "a message class needs its own MessageIDOf ids to be sent");
        MaybeBytes bytes;
        data.ToData(bytes);
        Quest(ids.main, ids.sub, bytes);
    }

    // Installs the answer listener of a key; a key that has one keeps it, and the refusal is
    // logged under debug-log key 0x10000. True when `call` was installed.
    bool RegisterListener(uint32_t main, uint32_t sub, Listener call);
    void UnRegisterListener(uint32_t main, uint32_t sub);
    void ResisterErrorListener(ErrorListener call);
    void UnResisterErrorListener(const ErrorListener& call);

    // Once per frame.
    void OnUpdate();
    // Drops the pending requests (no callback runs) and every answer listener; error listeners
    // stay.
    void Clear();

    static uint32_t Key(uint32_t main, uint32_t sub) { return main * MAINNUM + sub; }
    bool on() const { return on_; }
    const std::string& url() const { return url_; }
    WebChannel& webchannel() { return webchannel_; }
    // The answer path: what a finished Quest hands over (public for the fuzz target).
    void OnDataCallBack(const std::string& erro, const MaybeBytes& data);

private:
    void Send(uint32_t main, uint32_t sub, const MaybeBytes& data);
    void Quest(uint32_t main, uint32_t sub, const MaybeBytes& data);
    std::string Address(uint32_t main, uint32_t sub) const;
    Bytes HandleSendData(const MaybeBytes& data) const;

    std::map<uint32_t, Listener> callBackLiseners;
    Engine::Action<const std::string&> ErrorCall;
    WebChannel webchannel_;
    std::string url_;
    // Per manager rather than process-wide: they come from the settings of its world.
    ByteMap g_SendByteMap{};
    ByteMap g_RecvByteMap{};
    bool on_ = false;
};

}  // namespace OrinBasic::Common
