#pragma once
// One running tween as the inspector lists it.
#include <string>
#include <string_view>

namespace Engine {

struct TweenInfo {
    std::string target;     // "Path/To/Object:Component" or "Path/To/Object"
    std::string kind;       // "AnchorMove", "Scale", "ShakeScale", "Value" ...
    std::string_view ease;  // "OutQuad" ...
    float delay = 0;
    float elapsed = 0;   // seconds since the delay ended, over all loops so far
    float duration = 0;  // of one loop
    int loops = 1;       // -1: endless
    int completedLoops = 0;
};

}  // namespace Engine
