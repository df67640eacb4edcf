// Scripted headless runs on a small scene: time on the virtual clock (wait, until and their
// bounds), taps and drags as pointer input through the event system, scripted ad outcomes and
// screenshots, and each failing step ending the run with exit code 3 and one line naming it.
#include "app/ScriptDriver.h"
#include "app/ScriptHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/RenderFrameDriver.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/AppTestSupport.h"
#include "tests/engine/ads/AdRecorder.h"

namespace {

using namespace OrinChat;
using Engine::GameObject;
using Engine::Vector2;
using OrinChatTest::LogCapture;
using OrinChatTest::ReadFile;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;

// Writes {"ev":"beat","n":k,"name":"x"} every 30 frames (n = 1 at frame 30, 2 at frame 60 ...).
class Beat : public Engine::Component {
protected:
    void Update() override {
        if (++frames_ % 30 == 0) Engine::Trace::Emit("beat", {{"n", frames_ / 30}, {"name", "x"}});
    }

private:
    int frames_ = 0;
};

// Initialises the simulated network, loads one rewarded video and shows it; the listeners
// write what arrives into `journal`.
class VideoPlayer : public Engine::Component {
public:
    AdTest::Journal* journal = nullptr;

protected:
    void Start() override {
        Engine::SimulatedAdNetwork& net = network();
        net.config().appId = "1234567";
        net.config().initDelay = 0;
        net.config().loadDelay = 0.1;
        net.config().fillRate = 1;
        net.config().videoSeconds = 1;
        net.config().outcome = Engine::AdOutcome::Complete;
        net.Initialise([](bool, const std::string&) {});
    }
    void Update() override {
        Engine::SimulatedAdNetwork& net = network();
        if (!net.initialised()) return;
        if (!loader_) {
            loader_ = std::make_shared<AdTest::RewardLoadRecorder>(*journal);
            Engine::AdSlotRequest request;
            request.slotId = "901234567";
            net.GetLoadingHandle().LoadRewardVideoAd(request, loader_);
        } else if (loader_->ad && !shown_) {
            loader_->ad->SetInteractionListener(
                std::make_shared<AdTest::RewardPlayRecorder>(*journal));
            loader_->ad->Show();
            shown_ = true;
        }
    }

private:
    Engine::SimulatedAdNetwork& network() {
        return gameObject()->world()->Service<Engine::SimulatedAdNetwork>();
    }
    std::shared_ptr<AdTest::RewardLoadRecorder> loader_;
    bool shown_ = false;
};

// Keeps its object's anchored y in `*out` when the world shuts down (after the last frame).
class PositionKeeper : public Engine::Component {
public:
    float* out = nullptr;

protected:
    void OnDisable() override {
        if (out) *out = gameObject()->rectTransform()->anchoredPosition().y;
    }
};

// Slides its object right and fades it a little every frame: an animation always in progress.
class Mover : public Engine::Component {
protected:
    void Update() override {
        ++frames_;
        Engine::RectTransform* rt = gameObject()->rectTransform();
        rt->SetAnchoredPosition({100.0f + 3.0f * static_cast<float>(frames_ % 150), 1150});
        if (auto* image = gameObject()->GetComponent<Engine::Image>())
            image->SetColor({1, static_cast<float>(frames_ % 60) / 60.0f, 0, 1});
    }

private:
    int frames_ = 0;
};

// The scene: buttons that count their taps, a covered and a non-interactable one, two of one
// name, and a clamped scroll view without inertia.
struct Scene {
    std::map<std::string, int> taps;
    float contentY = 0;

    GameObject* Add(Engine::World& world, const std::string& name, GameObject* parent, float x,
                    float y, float w, float h) {
        GameObject* o = world.CreateGameObject(name, parent);
        Engine::RectTransform* rt = o->rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        o->AddComponent<Engine::Image>();
        return o;
    }
    Engine::Button* AddButton(Engine::World& world, const std::string& name, GameObject* parent,
                              float x, float y, const std::string& counter) {
        Engine::Button* b =
            Add(world, name, parent, x, y, 200, 100)->AddComponent<Engine::Button>();
        b->onClick().AddListener([this, counter] {
            int n = ++taps[counter];
            Engine::Trace::Emit("tapped", {{"button", counter}, {"count", n}});
        });
        return b;
    }
    void Build(Engine::World& world) {
        GameObject* root = Engine::Canvas::CreateRoot(world)->gameObject();
        AddButton(world, "Go", root, 100, 100, "Go");
        AddButton(world, "Off", root, 400, 100, "Off")->SetInteractable(false);
        AddButton(world, "Under", root, 100, 300, "Under");
        Add(world, "Cover", root, 50, 250, 300, 200);
        AddButton(world, "Dup", root, 100, 500, "back Dup");
        AddButton(world, "Dup", root, 400, 500, "front Dup");
        AddButton(world, "Parked", root, 900, 100, "Parked");  // off the screen's right edge
        // A label inside a button: the tap reaches the button.
        GameObject* labelled =
            AddButton(world, "Labelled", root, 400, 300, "Labelled")->gameObject();
        Add(world, "Caption", labelled, 20, 20, 160, 60);

        GameObject* view = Add(world, "Scroll", root, 100, 700, 400, 400);
        view->AddComponent<Engine::RectMask>();
        auto* scroll = view->AddComponent<Engine::ScrollRect>();
        GameObject* list = world.CreateGameObject("Content", view);
        Engine::RectTransform* content = list->rectTransform();
        list->AddComponent<PositionKeeper>()->out = &contentY;
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->SetMovementType(Engine::MovementType::Clamped);

        world.CreateGameObject("Beat")->AddComponent<Beat>();
        Add(world, "Mover", root, 100, 1150, 80, 80)->AddComponent<Mover>();
    }
};

struct Result {
    int code = -1;
    uint64_t frames = 0;
    uint64_t framesDrawn = 0;
    std::vector<std::string> scriptLines;  // logged lines about the script
};

class ScriptDriverTest : public ::testing::Test {
protected:
    // Runs `text` headless over the scene; `withVideo` adds the video player.
    Result Run(const std::string& text, bool withVideo = false,
               std::vector<std::pair<std::string, std::string>> settings = {},
               const std::function<void(ScriptHooks&)>& hooks = nullptr) {
        Script script;
        std::string error;
        EXPECT_TRUE(ScriptParser::Parse(text, "test.txt", script, error)) << error;
        AppOptions options;
        options.headless = true;
        options.contentDir = dir_.path().string();
        options.savePath = AppOptions::kMemorySave;
        options.settings = std::move(settings);
        options.screenshotPath = screenshotPath_;
        App app(options);
        auto drawer = std::make_unique<RenderFrameDriver>(drawing_);
        RenderFrameDriver* drawing = drawer.get();
        auto driver = std::make_unique<ScriptDriver>(std::move(script), std::move(drawer));
        if (hooks) hooks(driver->hooks());
        app.SetFrameDriver(std::move(driver));
        scene_ = Scene{};
        journal_.clear();
        app.AddStartupStep("scene", [this, withVideo](App& a) {
            scene_.Build(a.world());
            if (withVideo)
                a.world().CreateGameObject("Player")->AddComponent<VideoPlayer>()->journal =
                    &journal_;
            return true;
        });
        Result result;
        {
            LogCapture log;
            result.code = app.Run();
            for (const std::string& line : log.lines)
                if (line.find("script test.txt") != std::string::npos)
                    result.scriptLines.push_back(line);
        }
        result.frames = app.framesRun();
        result.framesDrawn = drawing->framesDrawn();
        return result;
    }

    TempDir dir_;
    RenderFrameDriver::Drawing drawing_ = RenderFrameDriver::Drawing::OnDemand;
    std::string screenshotPath_;
    Scene scene_;
    AdTest::Journal journal_;
};

TEST_F(ScriptDriverTest, WaitAndUntilAdvanceTheVirtualClockFrameByFrame) {
    // 60 frames of waiting see beats 1 and 2; the third comes at frame 90.
    Result r = Run("wait 1\nuntil beat n=3 name=x within 1\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.frames, 90u);
    EXPECT_TRUE(r.scriptLines.empty());

    // Numbers compare as numbers; a line seen before the step began does not count.
    EXPECT_EQ(Run("until beat n=1.0\nquit").frames, 30u);
    r = Run("wait 1\nuntil beat n=1 within 2\n");
    EXPECT_EQ(r.code, ScriptDriver::kExitScriptStep);
    EXPECT_EQ(r.frames, 180u);

    EXPECT_EQ(Run("wait 0.25\nwait 0\nquit\nwait 5").frames, 15u);
}

TEST_F(ScriptDriverTest, AnUntilPastItsBoundStopsTheRunNamingTheLine) {
    struct Case {
        const char* until;
        uint64_t frames;
        const char* message;
    };
    const Case cases[] = {
        {"until beat n=2 name=y within 1.5", 90,
         "script test.txt line 2 (`until beat n=2 name=y within 1.5`): no trace event ev=beat "
         "n=2 name=y within 1.5 s"},
        {"until beat name=X within 1", 60, "no trace event ev=beat name=X within 1 s"},
        {"until nothing colour=3 within 0.5", 30, "no trace event ev=nothing colour=3"},
    };
    for (const Case& c : cases) {
        Result r = Run(std::string("# bounded\n") + c.until + "\nquit\n");
        EXPECT_EQ(r.code, ScriptDriver::kExitScriptStep) << c.until;
        EXPECT_EQ(r.frames, c.frames) << c.until;
        ASSERT_EQ(r.scriptLines.size(), 1u) << c.until;
        EXPECT_NE(r.scriptLines[0].find(c.message), std::string::npos) << r.scriptLines[0];
    }
}

TEST_F(ScriptDriverTest, TapClicksTheFrontMostTappableObjectOfThatName) {
    Result r = Run("tap Go\ntap Go\ntap Dup\ntap Caption\ntap Labelled\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_TRUE(r.scriptLines.empty());
    EXPECT_EQ(scene_.taps["Go"], 2);  // the second tap waited for the first one's frame
    EXPECT_EQ(scene_.taps["front Dup"], 1);
    EXPECT_EQ(scene_.taps["back Dup"], 0);
    EXPECT_EQ(scene_.taps["Labelled"], 2);
    EXPECT_EQ(r.frames, 5u);

    // What a tap causes is seen by the next `until`, also within the tap's own frame.
    r = Run("tap Go\nuntil tapped button=Go count=1 within 0.02\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.frames, 1u);
}

TEST_F(ScriptDriverTest, ATapThatCannotBeDoneSaysWhatWasMissing) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Off", "(`tap Off`): nothing to tap: 'Off' is not interactable"},
        {"Under", "nothing to tap: 'Under' is covered at its centre by 'Cover'"},
        {"Parked", "nothing to tap: no object named 'Parked' is on screen"},
        {"Missing", "nothing to tap: no object named 'Missing' is on screen"},
        {"Cover", "nothing to tap: 'Cover' takes no taps: it has no button"},
    };
    for (const Case& c : cases) {
        Result r = Run(std::string("wait 0.1\ntap ") + c.name + "\ntap Go\n");
        EXPECT_EQ(r.code, ScriptDriver::kExitScriptStep) << c.name;
        EXPECT_EQ(r.frames, 6u) << c.name;
        ASSERT_EQ(r.scriptLines.size(), 1u) << c.name;
        EXPECT_NE(r.scriptLines[0].find(std::string("script test.txt line 2 (`tap ") + c.name),
                  std::string::npos)
            << r.scriptLines[0];
        EXPECT_NE(r.scriptLines[0].find(c.message), std::string::npos) << r.scriptLines[0];
        EXPECT_EQ(scene_.taps["Go"], 0) << c.name;
        EXPECT_EQ(scene_.taps[c.name], 0) << c.name;
    }
}

TEST_F(ScriptDriverTest, DragMovesAScrollViewOverItsFrames) {
    // Up by 200 canvas units over 0.5 s (30 frames); the view follows from the drag threshold.
    Result r = Run("drag 300 800 300 1000 0.5\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.frames, 30u);
    EXPECT_GT(scene_.contentY, 150);
    EXPECT_LE(scene_.contentY, 200);

    // The default duration is 0.2 s; a tap after it waits for the drag's last frame.
    r = Run("drag 300 1000 300 800\ntap Go\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(scene_.taps["Go"], 1);
    EXPECT_EQ(r.frames, 13u);             // 12 frames of dragging, then the tap's frame
    EXPECT_FLOAT_EQ(scene_.contentY, 0);  // pulled down at the top end: clamped
}

TEST_F(ScriptDriverTest, TheScriptedAdOutcomeIsHowTheNextVideoEnds) {
    struct Case {
        const char* outcome;
        const char* ends;  // the journal line that only this outcome gives
    };
    const Case cases[] = {
        {"complete", "verify true 1 reward"},
        {"no_reward", "verify false 1 reward"},
        {"error", "error"},
        {"no_result", nullptr},
    };
    for (const Case& c : cases) {
        Result r = Run(
            std::string("ad ") + c.outcome + "\nuntil ad_sdk notice=OnAdClose within 5\nwait 0.1\n",
            /*withVideo=*/true);
        EXPECT_EQ(r.code, kExitOk) << c.outcome;
        ASSERT_FALSE(journal_.empty()) << c.outcome;
        EXPECT_EQ(journal_.back(), "close") << c.outcome;
        int endings = 0;
        for (const std::string& line : journal_)
            endings += line.rfind("verify", 0) == 0 || line == "error";
        EXPECT_EQ(endings, c.ends ? 1 : 0) << c.outcome;
        if (c.ends) {
            EXPECT_NE(std::find(journal_.begin(), journal_.end(), c.ends), journal_.end())
                << c.outcome;
        }
    }
}

TEST_F(ScriptDriverTest, ScreenshotWritesTheLastFrameAsAPng) {
    const std::string first = dir_ / "first.png";
    const std::string later = dir_ / "later.png";
    Result r = Run("screenshot " + first + "\nwait 0.1\nscreenshot " + later + "\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.frames, 7u);  // the first screenshot waited for a frame to be drawn
    for (const std::string& path : {first, later})
        EXPECT_EQ(ReadFile(path).substr(0, 8), "\x89PNG\r\n\x1a\n") << path;

    r = Run("wait 0.1\nscreenshot " + (dir_ / "missing/shot.png") + "\n");
    EXPECT_EQ(r.code, ScriptDriver::kExitScriptStep);
    ASSERT_EQ(r.scriptLines.size(), 1u);
    EXPECT_NE(r.scriptLines[0].find("could not be written"), std::string::npos);
}

TEST_F(ScriptDriverTest, DrawingOnDemandGivesTheSameScreenshotsAsDrawingEveryFrame) {
    // Mid-animation screenshots, one on the first frame and one right after a tap (the button's
    // press state), and the end-of-run screenshot of a run that ended and of one that failed.
    struct Case {
        const char* script;
        uint64_t drawnOnDemand;
    };
    const Case cases[] = {
        {"screenshot {0}\nwait 0.1\ntap Go\nscreenshot {1}\nwait 0.05\n", 3},
        {"wait 0.1\ntap Nobody\n", 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        ++run;
        std::map<RenderFrameDriver::Drawing, std::vector<std::string>> shots;
        for (auto drawing :
             {RenderFrameDriver::Drawing::EveryFrame, RenderFrameDriver::Drawing::OnDemand}) {
            const std::string prefix =
                dir_ / (std::to_string(run) +
                        (drawing == RenderFrameDriver::Drawing::OnDemand ? "demand" : "every"));
            std::string text = c.script;
            for (int i = 0; i < 2; ++i) {
                const std::string mark = "{" + std::to_string(i) + "}";
                if (auto at = text.find(mark); at != std::string::npos)
                    text.replace(at, mark.size(), prefix + std::to_string(i) + ".png");
            }
            drawing_ = drawing;
            screenshotPath_ = prefix + "-end.png";
            Result r = Run(text);
            if (drawing == RenderFrameDriver::Drawing::OnDemand)
                EXPECT_EQ(r.framesDrawn, c.drawnOnDemand) << c.script;
            else
                EXPECT_EQ(r.framesDrawn, r.frames) << c.script;
            for (const std::string& path : {prefix + "0.png", prefix + "1.png", screenshotPath_})
                shots[drawing].push_back(ReadFile(path));
        }
        const auto& every = shots[RenderFrameDriver::Drawing::EveryFrame];
        const auto& demand = shots[RenderFrameDriver::Drawing::OnDemand];
        ASSERT_FALSE(every.back().empty()) << c.script;
        for (size_t i = 0; i < every.size(); ++i)
            EXPECT_TRUE(every[i] == demand[i]) << c.script << " shot " << i;
        // The mover does move: the first two screenshots differ.
        if (run == 1) {
            EXPECT_NE(demand[0], demand[1]);
        }
    }
}

TEST_F(ScriptDriverTest, TheHeadlessLimitIsOffUnlessTheCommandLineSetsIt) {
    WriteFile(dir_ / "settings.json", R"({"app.headless_max_seconds": 1})");
    Result r = Run("wait 2\n");
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.frames, 120u);

    r = Run("wait 2\n", false, {{"app.headless_max_seconds", "1"}});
    EXPECT_EQ(r.code, kExitTimeLimit);
    EXPECT_EQ(r.frames, 60u);
}

TEST_F(ScriptDriverTest, ConversationCommandsWithoutTheirActionsAreMissing) {
    for (const char* line : {"open 1", "tab friends", "back", "choose 0"}) {
        Result r = Run(std::string(line) + "\n");
        EXPECT_EQ(r.code, ScriptDriver::kExitScriptStep) << line;
        ASSERT_EQ(r.scriptLines.size(), 1u) << line;
        EXPECT_NE(r.scriptLines[0].find("not available in this run"), std::string::npos)
            << r.scriptLines[0];
    }
}

// An action that is not ready yet is asked again every frame: the step goes on once it is done,
// and fails with the action's text when it stays pending for two seconds.
TEST_F(ScriptDriverTest, APendingActionIsAskedAgainUntilItIsDoneOrTwoSecondsPass) {
    struct Case {
        int pendingCalls;  // how often the action answers "not yet"
        int code;
        uint64_t frames;
    };
    const Case cases[] = {
        {0, kExitOk, 1},
        {3, kExitOk, 4},
        {1000, ScriptDriver::kExitScriptStep, ScriptHookResult::kPendingFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pendingCalls);
        int calls = 0;
        Result r = Run("open 1\nwait 0\n", false, {}, [&](ScriptHooks& hooks) {
            hooks.Set(ScriptHooks::kOpen, [&](int) {
                return calls++ < c.pendingCalls ? ScriptHookResult::Pending("the list is not built")
                                                : ScriptHookResult::Done();
            });
        });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.frames, c.frames);
        if (c.code != kExitOk) {
            ASSERT_EQ(r.scriptLines.size(), 1u);
            EXPECT_NE(r.scriptLines[0].find("line 1 (`open 1`): the list is not built"),
                      std::string::npos)
                << r.scriptLines[0];
        }
    }
}

}  // namespace
