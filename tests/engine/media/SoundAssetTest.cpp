/*
 * Loads WAV and Ogg files from a temporary resource root through AssetLoader and Resources,
 * checking path forms, clip sharing, and failures that log once. The fixture writes good and
 * broken files before each test and points the shared root at them.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Resources.h"
#include "tests/engine/media/SoundTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class SoundAsset : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "Audio");
        test::WriteFile(dir_ / "Audio/Half.wav", test::WavBytes(0.5));
        fs::copy_file(test::OggTonePath(), dir_ / "Audio/Tone.ogg");
        // Both broken files begin with the right signature, so they have to be refused for what
        // follows it.
        test::WriteFile(dir_ / "Audio/Broken.wav", "RIFF but not a sound");
        test::WriteFile(dir_ / "Audio/Broken.ogg", "OggS and nothing after");
        Resources::SetRoot(dir_.path().string());
    }
    // The root is shared by the whole process, so it is put back for later tests. TearDown runs
    // before dir_ is destroyed, so the root doesn't point at a deleted folder.
    void TearDown() override { Resources::SetRoot(ORIN_SOURCE_DIR "/content"); }

    test::TempDir dir_;
};

TEST_F(SoundAsset, LoadsWavAndOggWithTheirLengthByNameOrExtension) {
    // A path may leave out the extension or carry an "Assets/Resources/" prefix and still reach
    // the same Audio folder.
    struct Case {
        const char* path;
        SoundClip::Format format;
        double seconds;
    } cases[] = {
        {"Audio/Half", SoundClip::Format::Wav, 0.5},
        {"Audio/Half.wav", SoundClip::Format::Wav, 0.5},
        {"Assets/Resources/Audio/Tone", SoundClip::Format::Ogg, 1.0},
        {"Audio/Tone.ogg", SoundClip::Format::Ogg, 1.0},
    };
    AssetLoader assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto handle = assets.LoadSync(c.path, AssetKind::Sound);
        ASSERT_TRUE(handle->sound());
        EXPECT_EQ(handle->kind(), AssetKind::Sound);
        EXPECT_EQ(handle->sound()->format, c.format);
        EXPECT_NEAR(handle->sound()->seconds, c.seconds, 0.01);
        EXPECT_GT(handle->sound()->bytes.size(), 0u);
    }
    // The extension alone makes a sound load.
    EXPECT_TRUE(assets.LoadSync("Audio/Tone.ogg")->sound());
    // The same file is one clip.
    EXPECT_EQ(Resources::LoadSound("Audio/Half"), Resources::LoadSound("Audio/Half.wav"));
}

TEST_F(SoundAsset, BrokenOrMissingSoundIsNullWithOneLineEach) {
    test::ProblemLogCapture log;
    AssetLoader assets;
    // The second round repeats every failed request, so the counts of 1 below show that a failure
    // isn't logged again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(assets.LoadSync("Audio/Broken.wav")->sound());
        EXPECT_FALSE(assets.LoadSync("Audio/Broken.ogg")->sound());
        // With no extension in the path, the kind has to be given for this to be sought as a
        // sound.
        EXPECT_FALSE(assets.LoadSync("Audio/None", AssetKind::Sound)->sound());
    }
    EXPECT_EQ(log.Count("Audio/Broken.wav: not a readable WAV file"), 1) << log.Joined();
    EXPECT_EQ(log.Count("Audio/Broken.ogg: not a readable Ogg Vorbis file"), 1) << log.Joined();
    EXPECT_EQ(log.Count("Audio/None: sound not found"), 1) << log.Joined();
    // Each handle was a temporary that died at the end of its statement, so none may remain open.
    EXPECT_EQ(assets.openHandles(), 0u);
}

}  // namespace
}  // namespace Engine
