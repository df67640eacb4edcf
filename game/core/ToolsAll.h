#pragma once
// Small utilities of the game: the album unlock states of the loaded image sets, a short text
// form of large numbers and a random number.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct PlayImageConfig;

class ToolsAll {
public:
    // Creates the unlock state 0 of every album picture of every image set (keyed by character
    // id) that has none yet; states already stored stay as they are.
    static void AddShowImageLoadShowData(
        const std::map<int, std::shared_ptr<const PlayImageConfig>>& tmpAllIDImage);
    // "999", "1K", "12.3K", "1.23M": at most `showCount` significant digits, cut (not rounded),
    // followed by "K" or "M".
    static std::string NumberToString(int64_t ToString, int showCount);
    // A random int from `tmpUp` (inclusive) to `tmpdown` (exclusive), drawn from the current
    // world's Random (setting random.seed); `tmpUp` when the range is empty.
    static int Ramonder(int tmpUp, int tmpdown);
};
