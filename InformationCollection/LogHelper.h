#pragma once
// The game's debug-log keys (XDebug): bits, or sets of bits, with their registered names. Init
// registers the names and switches every key on; OnGameOver releases the log capture. The game
// calls neither, so its XDebug calls stay silent (the mask starts at 0).
#include <cstdint>

namespace InformationCollection {

class LogHelper {
public:
    static constexpr uint32_t PXX = 1;              // "pxx"
    static constexpr uint32_t LCX = 2;              // "lcx"
    static constexpr uint32_t LCC = 3;              // "lcc": active when PXX or LCX is
    static constexpr uint32_t Net = 65536;          // "net"
    static constexpr uint32_t CLIENT_HOT = 131072;  // "c_hot"
    static constexpr uint32_t SYS = 262144;         // "sys"
    static constexpr uint32_t NOLOG = 0;
    static constexpr uint32_t ALLLOG = 0xFFFFFFFFu;  // every bit (-1 as a signed value)

    static void Init();
    static void OnGameOver();
};

}  // namespace InformationCollection
