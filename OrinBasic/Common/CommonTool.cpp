#include "OrinBasic/Common/CommonTool.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "OrinBasic/SDK/OrinSDK.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/UserFolders.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {

std::optional<std::string> CommonTool::__MachineID;

namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string FreshIdentifier() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(device());
    return Hex(bytes, sizeof bytes);
}

// The current world's seeded generator (so a run repeats with its seed), or a fixed one
// outside any world.
Engine::Random& Generator() {
    if (Engine::World* world = Engine::World::Current()) return world->Service<Engine::Random>();
    static Engine::Random own(Engine::Random::kDefaultSeed);
    return own;
}

}  // namespace

const std::string& CommonTool::GetMachineID() {
    if (!__MachineID) __MachineID = MachineIDIn(Engine::UserFolders::DataDir());
    return *__MachineID;
}

std::string CommonTool::MachineIDIn(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(folder) / kDeviceIdFile;
    std::string id;
    if (!folder.empty()) {
        std::ifstream in(file);
        std::getline(in, id);
    }
    if (id.empty()) {
        id = FreshIdentifier();
        std::error_code error;
        bool kept = !folder.empty() && (fs::create_directories(folder, error), !error);
        if (kept) {
            std::ofstream out(file);
            out << id << "\n";
            kept = static_cast<bool>(out.flush());
        }
        if (!kept)
            Engine::Log::Error("CommonTool: the device identifier cannot be kept in '" +
                               file.string() +
                               "'; the machine id lasts for this run only. Make the user data "
                               "folder writable");
    }
    return GetMD5String(id);
}

std::string CommonTool::GetMD5String(std::string_view strText) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(strText.data(), strText.size(), digest, &size, EVP_md5(), nullptr);
    return Hex(digest, size);
}

uint32_t CommonTool::LocalIPUInt() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return 0;
    uint32_t found = 0;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        // s_addr is in network order: the first octet is the first byte in memory, which is
        // the lowest byte of the number on this little-endian reading.
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        const auto* octets = reinterpret_cast<const unsigned char*>(&in->sin_addr.s_addr);
        found = octets[0] | (octets[1] << 8) | (octets[2] << 16) | (uint32_t(octets[3]) << 24);
        break;
    }
    freeifaddrs(list);
    return found;
}

std::string CommonTool::LocalIPStr() {
    const uint32_t ip = LocalIPUInt();
    return std::to_string(ip & 255) + "." + std::to_string((ip >> 8) & 255) + "." +
           std::to_string((ip >> 16) & 255) + "." + std::to_string(ip >> 24);
}

std::string CommonTool::GetOsVersion() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string CommonTool::GetPhoneBrand() {
    SDK::OrinSDK* sdk = SDK::OrinSDK::Ins();
    return sdk ? sdk->GetPhoneBrand() : "android_Unknow";
}

std::string CommonTool::GetOperators() {
    SDK::OrinSDK* sdk = SDK::OrinSDK::Ins();
    return sdk ? sdk->GetOperators() : "android_Unknow";
}

std::string CommonTool::ByteToString(const std::vector<uint8_t>& bytes, bool istrim) {
    std::string text;
    text.reserve(bytes.size());
    for (uint8_t b : bytes)
        text += b < 128 ? static_cast<char>(b) : '?';
    if (!istrim) return text;
    auto invalid = [](char c) {
        return static_cast<unsigned char>(c) < 32 || c == '"' || c == '<' || c == '>' || c == '|';
    };
    const auto first = std::find_if_not(text.begin(), text.end(), invalid);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), invalid).base();
    return first < last ? std::string(first, last) : std::string();
}

std::shared_ptr<const Engine::Picture> CommonTool::ScaleTexure(
    std::shared_ptr<const Engine::Picture> source, int targetW, int targetH) {
    if (!source) return nullptr;
    if (source->width == targetW && source->height == targetH) return source;
    if (targetW < 1 || targetH < 1 || targetW > Engine::Picture::kMaxSide ||
        targetH > Engine::Picture::kMaxSide || source->Empty())
        return nullptr;
    auto scaled = std::make_shared<Engine::Picture>();
    scaled->width = targetW;
    scaled->height = targetH;
    scaled->source = source->source;
    scaled->rgba.resize(static_cast<size_t>(targetW) * targetH * 4);
    const int w = source->width, h = source->height;
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return static_cast<float>(source->rgba[(static_cast<size_t>(y) * w + x) * 4 + c]);
    };
    for (int y = 0; y < targetH; ++y) {
        // The sample point (x / targetW, y / targetH) in source pixels, between pixel centres.
        const float sy = static_cast<float>(y) / targetH * h - 0.5f;
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - y0;
        for (int x = 0; x < targetW; ++x) {
            const float sx = static_cast<float>(x) / targetW * w - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
                const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
                scaled->rgba[(static_cast<size_t>(y) * targetW + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return scaled;
}

std::vector<int> CommonTool::RandomNums(int value, int count) {
    return RandomNums(0, value, count);
}

std::vector<int> CommonTool::RandomNums(int startv, int endv, int count) {
    const int64_t range = static_cast<int64_t>(endv) - startv;
    if (range <= 0 || count <= 0) return {};
    // A partial Fisher-Yates shuffle of 0 .. n-1; a count above the range takes all of it.
    const int n = static_cast<int>(std::min<int64_t>(range, INT32_MAX));
    count = std::min(count, n);
    std::vector<int> pool(n);
    for (int i = 0; i < n; ++i)
        pool[i] = i;
    std::vector<int> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int k = Generator().Range(0, n - i);
        out.push_back(startv + pool[k]);
        pool[k] = pool[n - i - 1];
    }
    return out;
}

int CommonTool::RandomNumArr(const std::vector<int>& arr) {
    if (arr.empty()) return -1;
    std::vector<int64_t> sums;
    int64_t sum = 0;
    for (int w : arr)
        sums.push_back(sum += std::max(w, 0));
    if (sum <= 0) return static_cast<int>(arr.size()) - 1;
    // The sum of int weights may pass the int range, so the draw is 64-bit.
    const auto r = static_cast<int64_t>(Generator().NextU64() % static_cast<uint64_t>(sum));
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i] > r) return static_cast<int>(i);
    return static_cast<int>(arr.size()) - 1;
}

std::optional<Engine::Vector3> CommonTool::PointOfLineAndPlane(Engine::Vector3 point,
                                                               Engine::Vector3 direct,
                                                               Engine::Vector3 planeNormal,
                                                               Engine::Vector3 planePoint) {
    auto dot = [](Engine::Vector3 a, Engine::Vector3 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    };
    const float length = std::sqrt(dot(direct, direct));
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    const Engine::Vector3 u = direct * (1 / length);
    const float along = dot(u, planeNormal);
    const float normalLength = std::sqrt(dot(planeNormal, planeNormal));
    // Parallel (or a zero normal): no single point, and the division below would not be finite.
    if (!(std::fabs(along) > 1e-6f * normalLength)) return std::nullopt;
    const float d = dot(planePoint - point, planeNormal) / along;
    return point + u * d;
}

}  // namespace OrinBasic::Common
