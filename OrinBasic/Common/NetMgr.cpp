/*
 * Sends messages to a web service and routes the answers back by number. Outgoing bodies go
 * through HandleSendData, which swaps each byte by the send table, and Address puts the message
 * key into the URL. Quest, unlike Send, passes a callback that leads to OnDataCallBack, where the
 * answer is mapped back, its key read and the matching listener called. The constructor must find
 * two valid tables in the world's settings before on_ is set; sending and routing both check that
 * flag.
 */
#include "OrinBasic/Common/NetMgr.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {

namespace {

constexpr uint32_t kChannelLogKey = 0x10000;

// Gives the value 0 to 15 in either letter case, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The callable's type, readable: the logged refusal names who asked.
std::string CallbackName(const NetMgr::Listener& call) {
    if (!call) return "null";
    int status = 0;
    // The demangled name is allocated with malloc and so has to go to std::free; it is null on
    // failure, which free accepts, and the raw type name is used instead.
    char* name = abi::__cxa_demangle(call.target_type().name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : call.target_type().name();
    std::free(name);
    return text;
}

}  // namespace

// A world with its settings must be current at construction, as the tables are read only here.
// Each failure returns early and leaves on_ false.
NetMgr::NetMgr(std::string url, WebChannel::Timeouts timeouts)
    : webchannel_(timeouts), url_(std::move(url)) {
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Log::Error("NetMgr: made without a world, so without settings; the channel is off");
        return;
    }
    const Engine::Settings& settings = world->Service<Engine::Settings>();
    std::string problem;
    std::optional<ByteMap> send = ParseByteMap(settings.GetString(kSendByteMapSetting), problem);
    if (!send) {
        Engine::Log::Error(std::string("NetMgr: setting ") + kSendByteMapSetting + " " + problem +
                           "; the channel is off. Give both tables as 512 hex digits, each a "
                           "permutation of the bytes 0..255");
        return;
    }
    std::optional<ByteMap> recv = ParseByteMap(settings.GetString(kRecvByteMapSetting), problem);
    if (!recv) {
        Engine::Log::Error(std::string("NetMgr: setting ") + kRecvByteMapSetting + " " + problem +
                           "; the channel is off. Give both tables as 512 hex digits, each a "
                           "permutation of the bytes 0..255");
        return;
    }
    // Stored only once both tables have parsed, so the manager never holds one without the other.
    g_SendByteMap = *send;
    g_RecvByteMap = *recv;
    on_ = true;
}

std::optional<NetMgr::ByteMap> NetMgr::ParseByteMap(const std::string& text, std::string& problem) {
    if (text.size() != 512) {
        problem = "has " + std::to_string(text.size()) + " characters, not 512 hex digits";
        return std::nullopt;
    }
    ByteMap map{};
    // Marks the byte values already used. With 256 entries and no repeats, each value occurs
    // exactly once, so the table can be inverted.
    std::array<bool, 256> seen{};
    for (size_t i = 0; i < 256; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            problem = "holds '" + text.substr(2 * i, 2) + "' at byte " + std::to_string(i) +
                      ", which is not a hex byte";
            return std::nullopt;
        }
        // Two digits make one byte, high digit first: "1f" gives 1 * 16 + 15 = 31.
        const auto b = static_cast<uint8_t>(high * 16 + low);
        if (seen[b]) {
            problem =
                "holds the byte " + text.substr(2 * i, 2) + " twice, so it is not a permutation";
            return std::nullopt;
        }
        seen[b] = true;
        map[i] = b;
    }
    return map;
}

// For main 2 and sub 5 the key is 2 * 10000 + 5 = 20005, added to the URL in decimal. Keys stay
// distinct only while sub is below 10000: (1, 10000) and (2, 0) both give 20000.
std::string NetMgr::Address(uint32_t main, uint32_t sub) const {
    return url_ + std::to_string(Key(main, sub));
}

Bytes NetMgr::HandleSendData(const MaybeBytes& data) const {
    // Works on a copy, so the caller's data stays as it was; an absent body is sent as an empty
    // one.
    Bytes body = data.value_or(Bytes{});
    for (uint8_t& b : body)
        b = g_SendByteMap[b];
    return body;
}

void NetMgr::Send(uint32_t main, uint32_t sub, const MaybeBytes& data) {
    if (!on_) return;
    // No callback is passed, so neither an answer nor an error of this request reaches
    // OnDataCallBack.
    webchannel_.Send(Address(main, sub), HandleSendData(data), nullptr);
}

void NetMgr::Quest(uint32_t main, uint32_t sub, const MaybeBytes& data) {
    if (!on_) return;
    webchannel_.Send(Address(main, sub), HandleSendData(data),
                     [this](const std::string& erro, const MaybeBytes& answer) {
                         OnDataCallBack(erro, answer);
                     });
}

void NetMgr::OnDataCallBack(const std::string& erro, const MaybeBytes& data) {
    // Errors are reported before on_ is checked and before the data is looked at; an answer that
    // comes with an error is ignored.
    if (!erro.empty()) {
        ErrorCall.Invoke(erro);
        return;
    }
    if (!on_) return;
    if (!data || data->size() < 4) {
        Engine::Log::Error("NetMgr: an answer of " + std::to_string(data ? data->size() : 0) +
                           " bytes carries no message key; it is dropped");
        return;
    }
    Bytes bytes = *data;
    // The key is mapped as well, so the whole answer has to go through the table before the key is
    // read.
    for (uint8_t& b : bytes)
        b = g_RecvByteMap[b];
    // Lowest byte first: mapped bytes 25 4E 00 00 (hex) give 0x4E25 = 20005, the key of (2, 5).
    // The cast keeps the top byte from being shifted into the sign bit of an int.
    const uint32_t key = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
    auto it = callBackLiseners.find(key);
    // An answer without a listener is dropped without a log line.
    if (it == callBackLiseners.end()) return;
    MaybeBytes payload;
    if (bytes.size() > 4) payload = Bytes(bytes.begin() + 4, bytes.end());
    // A copy: the listener may unregister itself or clear the manager.
    const Listener listener = it->second;
    listener(payload);
}

bool NetMgr::RegisterListener(uint32_t main, uint32_t sub, Listener call) {
    const uint32_t key = Key(main, sub);
    // Tested before the null check, so an empty callback is logged when the key is taken but
    // refused silently when it is free.
    if (callBackLiseners.count(key)) {
        std::ostringstream text;
        text << "NetMgr.RegisterListener: (" << main << ", " << sub << ") already has a listener; "
             << "the callback " << CallbackName(call) << " is not installed";
        XDebug::LogError(text.str(), kChannelLogKey);
        return false;
    }
    if (!call) return false;
    callBackLiseners.emplace(key, std::move(call));
    return true;
}

// Does nothing for a key without a listener. Afterwards the key is free for RegisterListener
// again.
void NetMgr::UnRegisterListener(uint32_t main, uint32_t sub) {
    callBackLiseners.erase(Key(main, sub));
}

void NetMgr::ResisterErrorListener(ErrorListener call) {
    ErrorCall.Add(std::move(call));
}

void NetMgr::UnResisterErrorListener(const ErrorListener& call) {
    ErrorCall.Remove(call);
}

void NetMgr::OnUpdate() {
    webchannel_.OnUpdate();
}

// The tables and on_ are untouched, so the manager can send again at once, but answer listeners
// have to be registered anew.
void NetMgr::Clear() {
    webchannel_.Clear();
    callBackLiseners.clear();
}

}  // namespace OrinBasic::Common
