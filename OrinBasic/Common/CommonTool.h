#pragma once
// The framework's static helpers: the device's machine id that stamps every service message, MD5
// text, the local IPv4 address, device facts, byte text, picture scaling, random selections and
// the line-plane intersection.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Picture.h"

namespace OrinBasic::Common {

class CommonTool {
public:
    // The file in the user data folder that holds this device's identifier.
    static constexpr const char* kDeviceIdFile = "device-id";

    // 32 lower-case hex digits: the MD5 of an identifier made once per device (a random text
    // kept in the user data folder), so it stays the same across runs. Computed on first use.
    // Without a writable data folder the identifier lasts for this run only (one log line).
    static const std::string& GetMachineID();
    // The same for the identifier kept in `folder` (created there when absent).
    static std::string MachineIDIn(const std::string& folder);

    // The MD5 digest of the UTF-8 bytes of `strText`, as 32 lower-case hex digits.
    static std::string GetMD5String(std::string_view strText);

    // The first IPv4 address of the host's interfaces that is not a loopback one, its first
    // octet in the lowest byte; 0 (and "0.0.0.0") when the host has none.
    static uint32_t LocalIPUInt();
    static std::string LocalIPStr();

    // "Linux 6.1.0-18-amd64 x86_64": the system, release and machine.
    static std::string GetOsVersion();
    static std::string GetPhoneBrand();
    static std::string GetOperators();

    // The bytes as ASCII text (a byte above 127 reads as '?'); with `istrim`, characters that a
    // file path may not hold (control characters, '"', '<', '>', '|') are trimmed from both ends.
    static std::string ByteToString(const std::vector<uint8_t>& bytes, bool istrim = false);

    // `source` itself when it has that size already; otherwise a new picture of the target size
    // sampled bilinearly. Null for a null source or a target side outside 1..Picture::kMaxSide.
    static std::shared_ptr<const Engine::Picture> ScaleTexure(
        std::shared_ptr<const Engine::Picture> source, int targetW, int targetH);

    // `count` distinct random integers from `startv` (inclusive) to `endv` (exclusive). A count
    // above the size of the range gives every number of the range once, in random order; an
    // empty range or a count of 0 or less gives none.
    static std::vector<int> RandomNums(int value, int count);
    static std::vector<int> RandomNums(int startv, int endv, int count);
    // An index chosen with probability proportional to its weight (negative weights count as
    // 0). With no positive weight: the last index; with no weights at all: -1.
    static int RandomNumArr(const std::vector<int>& arr);

    // Where the line through `point` along `direct` meets the plane through `planePoint` with
    // normal `planeNormal`; none when the line is parallel to the plane or `direct` is zero.
    static std::optional<Engine::Vector3> PointOfLineAndPlane(Engine::Vector3 point,
                                                              Engine::Vector3 direct,
                                                              Engine::Vector3 planeNormal,
                                                              Engine::Vector3 planePoint);

private:
    static std::optional<std::string> __MachineID;
};

}  // namespace OrinBasic::Common
