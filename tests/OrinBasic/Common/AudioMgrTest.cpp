/*
 * Drives an audio manager on a world's virtual clock, with WAV files written to a temporary
 * content folder and played by name. Each channel is an AudioSource on the manager's object, so
 * the tests read volume and playing state there, and compare them with the manager's own counts of
 * channels and clips. The loader's open handles show whether clips were really released. Clips end
 * and fades run only as the world advances, and destroyed objects are checked after a further
 * step.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "OrinBasic/Common/AudioMgr.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/media/SoundTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace OrinBasic::Common {
namespace {

namespace fs = std::filesystem;
using AT = AudioMgr::AudioType;
using PT = AudioMgr::PlayType;

// A manager on the silent device over a content folder with three clips: "Long" (10 s), "Short"
// (0.5 s) and "Theme" (2 s).
class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "Audio");
        Engine::test::WriteFile(dir_ / "Audio/Long.wav", Engine::test::WavBytes(10));
        Engine::test::WriteFile(dir_ / "Audio/Short.wav", Engine::test::WavBytes(0.5));
        Engine::test::WriteFile(dir_ / "Audio/Theme.wav", Engine::test::WavBytes(2));
        // The root points at the temporary folder before anything is played, so "Audio/Short"
        // finds the Short.wav written above.
        Engine::Resources::SetRoot(dir_.path().string());
        mgr_ = AudioMgr::Create(assets_);
        ASSERT_TRUE(mgr_);
    }
    // The root is static and outlives the test; left alone, it would point later tests at a folder
    // that belongs to this one.
    void TearDown() override { Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content"); }

    // Reads the object's components rather than the manager's list, so a channel the manager has
    // forgotten but not destroyed would still show up. The order is that of the components: index
    // 0 is the first channel made.
    std::vector<Engine::AudioSource*> Channels() const {
        std::vector<Engine::AudioSource*> out;
        for (const auto& c : mgr_->gameObject()->components())
            if (auto* source = dynamic_cast<Engine::AudioSource*>(c.get())) out.push_back(source);
        return out;
    }

    Engine::test::TempDir dir_;
    Engine::World world_;
    Engine::AssetLoader assets_;
    // Not owned here: the manager is a component of a GameObject in the world.
    AudioMgr* mgr_ = nullptr;
};

TEST_F(AudioMgrTest, ChannelReuseFollowsThePlayType) {
    struct Case {
        const char* what;
        PT second;
        bool firstStillPlaying;
        size_t channels;
    } cases[] = {
        {"OnlyOne restarts the channel bound to the name", PT::OnlyOne, true, 1},
        {"NoLimit takes a new channel while the first plays", PT::NoLimit, true, 2},
        {"OnShot takes a new channel while the first plays", PT::OnShot, true, 2},
        {"NoLimit takes the idle channel when the first has ended", PT::NoLimit, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world and manager for each row, so every channel count starts from none.
        Engine::World world;
        AudioMgr* mgr = AudioMgr::Create(assets_);
        mgr->Play("Audio/Short", false, PT::NoLimit, AT::effect);
        // One second is past the end of the 0.5 s clip, which leaves its channel idle.
        if (!c.firstStillPlaying) world.Advance(1);
        mgr->Play("Audio/Short", false, c.second, AT::effect);
        EXPECT_EQ(mgr->channelCount(), c.channels);
    }
}

TEST_F(AudioMgrTest, OnlyOneRestartsItsChannelFromTheStart) {
    mgr_->Play("Audio/Short", false, PT::OnlyOne, AT::effect);
    world_.Advance(0.4);
    mgr_->Play("Audio/Short", false, PT::OnlyOne, AT::effect);
    // 0.8 s have passed in all, beyond the clip's 0.5 s, so it can still be playing only if the
    // second Play started it again at 0.4 s.
    world_.Advance(0.4);
    ASSERT_EQ(Channels().size(), 1u);
    EXPECT_TRUE(Channels()[0]->isPlaying());
}

TEST_F(AudioMgrTest, SetVoiceChangesPlayingChannelsOfItsCategoryOnly) {
    mgr_->Play("Audio/Theme", true, PT::OnlyOne, AT::back);
    mgr_->Play("Audio/Long", false, PT::NoLimit, AT::effect);
    mgr_->SetVoice(AT::effect, 0.5f);
    std::vector<Engine::AudioSource*> channels = Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_FLOAT_EQ(channels[0]->volume(), 1.0f);
    EXPECT_FLOAT_EQ(channels[1]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(mgr_->GetVoice(AT::back), 1.0f);
    // The next effect gets the category's volume when its channel is chosen.
    mgr_->Play("Audio/Short", false, PT::NoLimit, AT::effect);
    // The looping theme and the 10 s clip keep their channels busy, so this effect gets a third
    // one, at index 2.
    EXPECT_FLOAT_EQ(Channels()[2]->volume(), 0.5f);
}

TEST_F(AudioMgrTest, StopFadesOutOrStopsAtOnce) {
    mgr_->Play("Audio/Theme", true, PT::OnlyOne, AT::back);
    mgr_->Play("Audio/Long", false, PT::NoLimit, AT::effect);
    std::vector<Engine::AudioSource*> channels = Channels();
    mgr_->Stop("Audio/Long", 0);
    EXPECT_FALSE(channels[1]->isPlaying()) << "Stop with no fade stops in the same frame";
    // A 1 s fade: at 0.5 s the channel still plays at lowered volume, and at 1.1 s it has stopped.
    mgr_->Stop("Audio/Theme", 1);
    world_.Advance(0.5);
    EXPECT_TRUE(channels[0]->isPlaying());
    EXPECT_LT(channels[0]->volume(), 1.0f);
    world_.Advance(0.6);
    EXPECT_FALSE(channels[0]->isPlaying());
    // A name without channels: nothing happens.
    mgr_->Stop("Audio/Never", 1);
    // Stopped channels stay counted, ready for reuse, and the unknown name has added none.
    EXPECT_EQ(mgr_->channelCount(), 2u);
}

TEST_F(AudioMgrTest, AChannelTakenOverDuringItsFadeIsNotStoppedByTheOldFade) {
    mgr_->Play("Audio/Theme", true, PT::OnlyOne, AT::back);
    mgr_->Stop("Audio/Theme", 1);
    world_.Advance(0.5);
    // Half of the 1 s fade is still to run here. If it went on, it would silence or stop the
    // channel within the 2 s that follow; the new Play must also bring the volume back to 1.
    mgr_->Play("Audio/Theme", true, PT::OnlyOne, AT::back);
    world_.Advance(2);
    ASSERT_EQ(Channels().size(), 1u);
    EXPECT_TRUE(Channels()[0]->isPlaying());
    EXPECT_FLOAT_EQ(Channels()[0]->volume(), 1.0f);
}

TEST_F(AudioMgrTest, ClearNoUseReleasesEveryIdleClipAndTheNextPlayLoadsAgain) {
    mgr_->Play("Audio/Short", false, PT::NoLimit, AT::effect);
    mgr_->Play("Audio/Theme", false, PT::NoLimit, AT::back);
    EXPECT_EQ(assets_.openHandles(), 2u);
    // Three seconds outlast both clips, 0.5 s and 2 s, so both channels are idle and may be
    // cleared.
    world_.Advance(3);
    mgr_->ClearNoUse();
    // The components are looked for only after this step, once the destruction has been carried
    // out.
    world_.Step();
    EXPECT_EQ(mgr_->clipCount(), 0u);
    EXPECT_EQ(mgr_->channelCount(), 0u);
    EXPECT_EQ(assets_.openHandles(), 0u);
    EXPECT_TRUE(Channels().empty()) << "the forgotten channels are destroyed";
    mgr_->Play("Audio/Short", false, PT::NoLimit, AT::effect);
    EXPECT_EQ(mgr_->clipCount(), 1u);
    EXPECT_EQ(assets_.openHandles(), 1u);
}

TEST_F(AudioMgrTest, AReusedChannelDropsTheClipOfTheNameItLeaves) {
    mgr_->Play("Audio/Short", false, PT::NoLimit, AT::effect);
    world_.Advance(1);
    mgr_->Play("Audio/Theme", false, PT::NoLimit, AT::effect);
    EXPECT_EQ(mgr_->channelCount(), 1u);
    // The idle channel moves from Short to Theme. No channel uses Short any longer, so one clip
    // and one handle remain, not two.
    EXPECT_EQ(mgr_->clipCount(), 1u);
    EXPECT_EQ(assets_.openHandles(), 1u);
}

TEST_F(AudioMgrTest, AMissingClipIsLoggedAndNothingPlays) {
    Engine::test::LogCapture log;
    // The log mask is static, so it is set only around the Play whose message is wanted and then
    // put back to 0.
    XDebug::SetLogActive(0x80000000u);
    mgr_->Play("Audio/Missing", false, PT::NoLimit, AT::effect);
    XDebug::SetLogActive(0);
    EXPECT_EQ(mgr_->channelCount(), 0u);
    EXPECT_TRUE(log.Contains("no audio:Audio/Missing")) << log.Joined();
}

TEST_F(AudioMgrTest, DestroyAllReleasesEverythingAndTheObject) {
    mgr_->Play("Audio/Theme", true, PT::OnlyOne, AT::back);
    // Leaves a fade running, so DestroyAll is tested with work still pending on the channel.
    mgr_->Stop("Audio/Theme", 1);
    Engine::GameObject* object = mgr_->gameObject();
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle.
    Engine::Ref<Engine::GameObject> ref(object);
    mgr_->DestroyAll();
    world_.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(assets_.openHandles(), 0u);
}

}  // namespace
}  // namespace OrinBasic::Common
