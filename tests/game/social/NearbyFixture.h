#pragma once
// A running game for the nearby screens: a temporary content root with the real map, place
// screen and album row templates and their pictures, a hub that only carries the map, image sets
// written per test, the bootstrap on a virtual clock, an in-memory save store, the simulated ad
// network, and the trace and log lines the game emits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "tests/engine/assets/ContentFixture.h"

class UI_FuJinImageFather;
class UI_TwoFuJin;
class UI_ImageShowDown;
class UI_ImageShowDowSune;
namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace NearbyTest {

// One album picture of an image set.
struct Picture {
    int levelKey = 0;
    int levelKeyToSpeakKey = 0;
};

class Fixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the image set of character `id` living at `place` with `pictures`.
    void WriteImageSet(int id, int place, const std::vector<Picture>& pictures);
    // The default cast: 1 and 3 at place 3 ("学校"), 2 and 8 at place 4, 7 at place 6; each has
    // two pictures (LevelKey 0 and 1) except 3, who has none.
    void WriteDefaultCast();
    // Starts the game (a first start) and runs its first frame: the map is refreshed once.
    void StartGame();
    // Sets the message list and refreshes the map.
    void SetFriends(const std::string& list);
    void Advance(double seconds);

    UI_FuJinImageFather* Map() const;
    // Opens place `n` by its map button and lets the screen slide in.
    UI_TwoFuJin* OpenPlace(int n);
    // Taps the person slot of character `k` on the open place screen.
    void TapSlot(UI_TwoFuJin* screen, int k);
    // The album cell of picture `image`; null when the album has none.
    UI_ImageShowDowSune* Cell(UI_ImageShowDown* album, int image) const;

    std::vector<nlohmann::json> Lines(const std::string& ev) const;
    // "name state ai" of every panel line, in order (ai left out when absent).
    std::vector<std::string> Panels() const;
    int Logs(const std::string& exact) const;
    int Errors(const std::string& part) const;

    AssetsTest::TempContent content_;
    Engine::MemoryKeyValueStore store_;
    std::unique_ptr<Engine::World> world_;
    std::vector<nlohmann::json> lines_;
    std::vector<std::string> logs_;
    std::vector<std::string> errors_;

private:
    int traceId_ = 0;
    int logId_ = 0;
};

// Presses `button` as a tap would; fails the test when it is missing or not interactable.
void Press(Engine::Button* button);
bool Shown(const Engine::Component* widget);

}  // namespace NearbyTest
