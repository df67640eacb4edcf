#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "OrinBasic/EventDispatchSync/EventDispatch.h"
#include "app/App.h"
#include "app/AutoplayHub.h"
#include "app/GameStartup.h"
#include "app/StopSignals.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/StopRequest.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/EventConst.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/SaveText.h"
#include "game/core/StoryRecords.h"

namespace OrinChat {

// A playthrough to run: from a fresh save, or from a copy of the save taken at an offer, where
// it takes `choice` the first time `offer` is offered.
struct Autoplay::Branch {
    // Empty for a fresh start; otherwise the store's entries as they stood before the offer was
    // answered.
    std::vector<Engine::StoredValue> save;
    // The path taken so far, carried along so that a dead end on this branch is reported with its
    // whole history.
    std::vector<std::string> choices;
    std::optional<NodeKey> offer;
    int choice = 0;
};

namespace {

using Clock = std::chrono::steady_clock;

// What a conversation logs, as an error, when it rebuilds a story that is over.
constexpr std::string_view kStoryOverLine = "此玩家聊天内容进行完毕";

// The id in a file name or save key, nullopt when it does not fit an int.
std::optional<int> Id(const std::string& digits) {
    int id = 0;
    auto [last, result] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (result != std::errc() || last != digits.data() + digits.size()) return std::nullopt;
    return id;
}

// The character, element 0, is left out: {12, 1, 0, 3} prints as (1, 0, 3).
std::string Position(const NodeKey& k) {
    return "(" + std::to_string(std::get<1>(k)) + ", " + std::to_string(std::get<2>(k)) + ", " +
           std::to_string(std::get<3>(k)) + ")";
}

// The std::get indexes in this code rely on this order: 0 character, 1 chapter, 2 section, 3 node.
NodeKey KeyOf(const Engine::Trace::Line& line) {
    return {line.Int("ai"), line.Int("chapter"), line.Int("section"), line.Int("node")};
}

// The character an error line names ("... character 12 ..."), if it names one.
std::optional<int> CharacterOf(std::string_view text) {
    constexpr std::string_view word = "character ";
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const char* first = text.data() + at + word.size();
        const char* last = text.data() + text.size();
        int id = 0;
        auto [end, ec] = std::from_chars(first, last, id);
        // from_chars reads a minus sign for an int, so a negative number is turned away here and
        // the search goes on: "character -3, character 7" gives 7.
        if (end == first || (first < last && *first == '-')) continue;
        // A number too long for an id names no character.
        if (ec != std::errc()) return std::nullopt;
        return id;
    }
    return std::nullopt;
}

// The buttons of one choice over the panel's modes, as a tap finds them.
std::array<Engine::Ref<Engine::Button>*, 5> ChoiceButtons(UI_CanGo& panel, int choice) {
    // The pointers go into the panel and are good only while it lives. Their order is the order in
    // which Press tries them, and a choice other than 0 gets the second set.
    if (choice == 0)
        return {&panel.OneBToTuPian, &panel.OneB, &panel.OneBToAddPlayer, &panel.OneBhuizhi,
                &panel.OneTeShu};
    return {&panel.TwoBToTuPian, &panel.TwoB, &panel.TwoBToAddPlayer, &panel.TwoBhuizhi,
            &panel.TwoTeShu2};
}

UI_CanGo* ShownPanel(UI_SpeakToPlay* screen) {
    UI_CanGo* panel =
        screen && screen->tmpCanGo ? screen->tmpCanGo->GetComponent<UI_CanGo>() : nullptr;
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

std::string KindText(const PlayerNumberConfig* script, const NodeKey& at) {
    const SpeakAiAndPlayer* node =
        script ? script->Node(std::get<1>(at), std::get<2>(at), std::get<3>(at)) : nullptr;
    if (!node) return "the position is outside the script";
    switch (static_cast<int>(node->tmpEve)) {
        case 6:
            return "a breakpoint that nothing moves on";
        case 7:
            return "a chapter end that leads nowhere";
        default:
            return "the node offers nothing (kind " +
                   std::to_string(static_cast<int>(node->tmpEve)) + ")";
    }
}

class AutoplayDriver final : public FrameDriver {
public:
    AutoplayDriver(const AutoplayOptions& options, Autoplay::Branch branch, AutoplayReport& report,
                   std::vector<Autoplay::Branch>& branches, int& budget, std::mt19937_64& rng,
                   std::function<void()> tick)
        : options_(options),
          branch_(std::move(branch)),
          report_(report),
          branches_(branches),
          budget_(budget),
          rng_(rng),
          tick_(std::move(tick)),
          choices_(branch_.choices) {}

    bool Begin(App& app) override {
        // Only the kinds OnTrace reads: the others are not even stamped for it.
        traceId_ = Engine::Trace::AddListener(
            [this](const Engine::Trace::Line& line) { OnTrace(line); },
            {"deliver", "offer", "reply", "panel", "hub", "story_end", "ad_sdk"});
        bubblesAtBegin_ = ConversationWidgets::BubblesShown();
        // Just error lines that name a character are kept: the latest one per character explains
        // its dead end in Finish, and the text goes into the report as a content error.
        logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            if (level != Engine::LogLevel::Error) return;
            const std::optional<int> character = CharacterOf(text);
            if (!character) return;
            lastError_[*character] = text;
            report_.contentErrors.insert(text);
        });
        EventDispatchSync::EventDispatch::RegisterReceiver<int>(EventConst::tmpCanGoAddPlayer,
                                                                AddDelegate());
        EventDispatchSync::EventDispatch::RegisterReceiver<int>(EventConst::tmpCanGoAddNoPlayer,
                                                                RequestDelegate());
        // A copy of a save goes in before the game's start-up check reads it.
        Engine::KeyValueStore& store = app.store();
        // StoredValue holds its value as text, so it is parsed back by kind; storing it all as
        // strings would change the types of the numbers.
        for (const Engine::StoredValue& v : branch_.save) {
            if (v.kind == Engine::ValueKind::Int)
                store.SetInt(v.key, SaveText::ParseInt(v.text).value_or(0));
            else if (v.kind == Engine::ValueKind::Float)
                store.SetFloat(v.key, std::stof(v.text));
            else
                store.SetString(v.key, v.text);
        }
        return true;
    }

    void BeforeFrame(App& app) override {
        GameMain* game = GameMain::Ins;
        if (!game) return;
        Engine::World& world = app.world();
        const double now = world.frameTime().time;
        if (!opened_) {
            // The hub lists the characters and creates their screens over its first frames.
            if (!AutoplayHub::Hub(*game)) return;
            opened_ = true;
            lastProgress_ = now;
            return;
        }
        if ((++frames_ & 1023) == 0 && tick_) tick_();
        bool acted = Act(*game);
        if (acted) return;

        // The choices not posted yet (a video that was not loaded, too little energy) are
        // pressed again once something else has happened, before the run is called quiet: the
        // video that loaded last may be what they wait for.
        if (!videoPlaying_ && retryArmed_) {
            retryArmed_ = false;
            bool pressed = false;
            // A press can post a reply at once, which records a new waiting choice: walk a copy.
            const auto waitingChoices = retries_;
            for (const auto& [ai, waiting] : waitingChoices) {
                pressed = Press(waiting) || pressed;
                if (videoPlaying_) break;
            }
            if (pressed) return;
        }
        std::optional<double> next = world.NextEventTime();
        if (!next || *next - lastProgress_ > Autoplay::kQuietSeconds) {
            Finish(app);
            app.RequestQuit();
            return;
        }
        retryArmed_ = true;
        // Straight to the next event, in the app's own frame; what the event sets going (objects
        // to start, say) is due at once and runs in the frame after it.
        if (*next > now) app.SetNextFrameDelta(*next - now);
    }

    // The callbacks hold this driver's address and the next playthrough makes a new driver in the
    // same process, so they must be gone before this one is destroyed. App::Finish calls End after
    // the World's shutdown, so lines from the shutdown are still heard.
    void End(App&) override {
        Engine::Trace::RemoveListener(traceId_);
        Engine::Log::RemoveListener(logId_);
        EventDispatchSync::EventDispatch::UnRegisterReceiver<int>(EventConst::tmpCanGoAddPlayer,
                                                                  AddDelegate());
        EventDispatchSync::EventDispatch::UnRegisterReceiver<int>(EventConst::tmpCanGoAddNoPlayer,
                                                                  RequestDelegate());
    }

    void BeforeShutdown(App& app) override {
        // Covers runs that end another way, such as a stop signal or a failed startup step.
        if (!finished_) Finish(app);
    }

private:
    struct Offer {
        NodeKey at;
        std::vector<std::string> labels;
    };
    struct Pressed {
        NodeKey at;
        int choice;
    };

    Engine::Delegate<void(int)> AddDelegate() {
        return Engine::Delegate<void(int)>::Bind(this, &AutoplayDriver::OnAdd);
    }
    Engine::Delegate<void(int)> RequestDelegate() {
        return Engine::Delegate<void(int)>::Bind(this, &AutoplayDriver::OnRequest);
    }
    void OnAdd(int id) { adds_.push_back(id); }
    void OnRequest(int id) { requests_.push_back(id); }

    // Reads the members where the line stands; no JSON object is built for the driver.
    void OnTrace(const Engine::Trace::Line& line) {
        const std::string_view ev = line.Text("ev");
        if (ev == "deliver") {
            NodeKey at = KeyOf(line);
            report_.delivered.insert(at);
            last_[std::get<0>(at)] = at;
            lastProgress_ = Engine::World::Current() ? Engine::World::Current()->frameTime().time
                                                     : lastProgress_;
        } else if (ev == "offer") {
            std::vector<std::string> labels;
            if (const nlohmann::json* list = line.Array("labels")) {
                labels.reserve(list->size());
                for (const auto& l : *list)
                    labels.push_back(l.is_string() ? l.get<std::string>() : l.dump());
            }
            offers_.push_back({KeyOf(line), std::move(labels)});
        } else if (ev == "reply") {
            if (line.Text("mode") == "live") {
                const int ai = line.Int("ai");
                retries_.erase(ai);
                if (retry_ && std::get<0>(retry_->at) == ai) retry_.reset();
            }
        } else if (ev == "panel") {
            const std::string_view name = line.Text("name");
            const std::string_view op = line.Text("op");
            const bool shown = line.Text("state") == "shown";
            if (name == Define::UIGoToShowWin && shown &&
                (op == "CanGosHOW" || op == "CanGoshOWgoBuck"))
                ends_.push_back({KeyOf(line), line.Bool("win") ? 1 : 0});
            else if (name == Define::UIPanelToDian && shown)
                energyLow_ = true;
        } else if (ev == "hub") {
            // Every character the hub lists, at the start (from the save) or later.
            if (line.Text("list") == "messages" && line.Text("action") == "added")
                listed_.insert(line.Int("ai"));
        } else if (ev == "story_end") {
            ended_.insert(line.Int("ai"));
            report_.storiesEnded.insert(line.Int("ai"));
        } else if (ev == "ad_sdk") {
            if (line.Text("call") == "show") videoPlaying_ = true;
            if (line.Text("notice") == "OnAdClose") videoPlaying_ = false;
        }
    }

    // The pending friend requests, read from the store again only once it changed (the driver
    // asks every frame). A copy: accepting one changes the list.
    std::vector<int> PendingRequests() {
        Engine::KeyValueStore* store = FenAllData::Store();
        const std::optional<uint64_t> stamp = store ? store->changeStamp() : std::nullopt;
        // Read afresh when there is no stamp, when the store is another one, or when its stamp
        // moved. The store is compared too, since the stamps of two stores could coincide.
        if (!stamp || store != pendingStore_ || *stamp != pendingStamp_) {
            pending_ = AutoplayHub::Pending();
            pendingStore_ = stamp ? store : nullptr;
            pendingStamp_ = stamp.value_or(0);
        }
        return pending_;
    }

    void Added(int id) {
        listed_.insert(id);
        // Characters the game starts with are listed, so they can be dead ends, but they do not
        // count as added.
        const auto& start = AutoplayHub::StartCharacters();
        if (std::find(start.begin(), start.end(), id) == start.end())
            report_.charactersAdded.insert(id);
    }

    // Handles what the callbacks queued and says whether anything happened. Each queue is swapped
    // for an empty one before its loop, so an entry that arrives during that loop waits for the
    // next frame and does not disturb the iteration.
    bool Act(GameMain& game) {
        bool acted = false;
        // The hub receives the friend-request events itself; here they are only counted.
        for (int id : std::exchange(adds_, {})) {
            Added(id);
            acted = true;
        }
        if (!std::exchange(requests_, {}).empty()) acted = true;
        for (int id : PendingRequests()) {
            // Every video is taken: a pending request is accepted at once.
            if (AutoplayHub::AcceptPending(game, id)) Added(id);
            acted = true;
        }
        for (const auto& [at, win] : std::exchange(ends_, {})) {
            const int ai = std::get<0>(at);
            // Keyed by character and chapter, while wins and losses keep the whole node: a chapter
            // won on one branch and lost at another node on a second gives one chapter end, one
            // win and one loss.
            report_.chapterEnds.insert({ai, std::get<1>(at)});
            (win ? report_.wins : report_.losses).insert(at);
            if (UI_SpeakToPlay* screen = AutoplayHub::Screen(ai))
                AutoplayHub::LeaveChapterEnd(*screen);
            acted = true;
        }
        if (energyLow_) {
            // The energy panel's video refills the energy; the choice is taken again.
            energyLow_ = false;
            FenAllData::ChangeDianNumber(100);
            if (retry_) Press(*retry_);
            acted = true;
        }
        // A video covers the screen while it plays: the other conversations are answered once
        // it has closed (a second video asked for meanwhile would take the first one's
        // continuation).
        std::vector<Offer> offers = std::exchange(offers_, {});
        for (size_t i = 0; i < offers.size(); ++i) {
            // Tested for every offer because Choose itself can start a video. If offers A, B, C
            // are in hand and A starts one, B and C go back ahead of any D that came meanwhile, so
            // the order B, C, D holds.
            if (videoPlaying_) {
                offers_.insert(offers_.begin(), offers.begin() + static_cast<std::ptrdiff_t>(i),
                               offers.end());
                break;
            }
            Choose(offers[i]);
            acted = true;
        }
        return acted;
    }

    void Choose(const Offer& offer) {
        const int n = offer.labels.empty() ? 2 : static_cast<int>(offer.labels.size());
        int choice = 0;
        switch (options_.policy) {
            case AutoplayPolicy::First:
                break;
            case AutoplayPolicy::Second:
                choice = n - 1;
                break;
            case AutoplayPolicy::Random:
                choice = static_cast<int>(rng_() % static_cast<uint64_t>(n));
                break;
            case AutoplayPolicy::All:
                if (branch_.offer && *branch_.offer == offer.at) {
                    choice = std::min(branch_.choice, n - 1);
                    branch_.offer.reset();
                } else {
                    // Every other choice of a reply is played once, from the state in which
                    // the reply was first offered; a reply offered again (by another path)
                    // branches no more. So the search covers every choice of every reply
                    // with a playthrough per choice, not one per path through the story,
                    // whose number grows with every reply.
                    for (int other = 1; other < n; ++other) {
                        if (!report_.choicesCovered.insert({offer.at, other}).second) continue;
                        if (budget_ == 0) {
                            ++report_.branchesLeft;
                            continue;
                        }
                        --budget_;
                        Autoplay::Branch branch;
                        branch.save = FenAllData::Store() ? FenAllData::Store()->Entries()
                                                          : std::vector<Engine::StoredValue>{};
                        branch.choices = choices_;
                        branch.offer = offer.at;
                        branch.choice = other;
                        branches_.push_back(std::move(branch));
                    }
                }
                report_.choicesCovered.insert({offer.at, choice});
                break;
        }
        std::string label = choice < static_cast<int>(offer.labels.size())
                                ? offer.labels[static_cast<size_t>(choice)]
                                : std::string();
        choices_.push_back("character " + std::to_string(std::get<0>(offer.at)) + " " +
                           Position(offer.at) + " choice " + std::to_string(choice) + " \"" +
                           label + "\"");
        retry_ = Pressed{offer.at, choice};
        retries_[std::get<0>(offer.at)] = *retry_;
        Press(*retry_);
    }

    // True means that a button was pressed, not that the game took the choice; a live reply line
    // tells that.
    bool Press(const Pressed& pressed) {
        UI_CanGo* panel = ShownPanel(AutoplayHub::Screen(std::get<0>(pressed.at)));
        if (!panel) return false;
        for (Engine::Ref<Engine::Button>* button : ChoiceButtons(*panel, pressed.choice))
            if (Engine::Button* b = button->Get();
                b && b->interactable() && b->gameObject()->activeInHierarchy()) {
                b->Press();
                return true;
            }
        return false;
    }

    void Finish(App& app) {
        finished_ = true;
        report_.bubbles += ConversationWidgets::BubblesShown() - bubblesAtBegin_;
        report_.gameSeconds += app.world().frameTime().time;
        GameMain* game = GameMain::Ins;
        // A playthrough a stop signal cut short shows no dead end: its characters only stopped.
        const bool cut = Engine::StopRequest::Requested();
        for (int ai : listed_) {
            if (ended_.count(ai) || cut) continue;
            NodeKey at = last_.count(ai) ? last_[ai] : NodeKey{ai, 0, 0, 0};
            const PlayerNumberConfig* script = nullptr;
            if (game)
                if (auto it = game->tmpAllData.find(ai); it != game->tmpAllData.end())
                    script = it->second.get();
            std::string reason = lastError_.count(ai) ? lastError_[ai] : KindText(script, at);
            // The same wait reached again on another branch is reported once, with the first
            // choices that led there.
            bool known = std::any_of(
                report_.deadEnds.begin(), report_.deadEnds.end(),
                [&](const AutoplayDeadEnd& d) { return d.at == at && d.reason == reason; });
            if (!known) report_.deadEnds.push_back({at, reason, choices_});
        }
        if (Engine::KeyValueStore* store = FenAllData::Store())
            for (const Engine::StoredValue& v : store->Entries()) {
                if (v.kind != Engine::ValueKind::Int || v.text != "1") continue;
                static const std::regex picture("AiImageToShow_([0-9]+)_([0-9]+)");
                std::smatch m;
                if (!std::regex_match(v.key, m, picture)) continue;
                const std::optional<int> ai = Id(m[1]), image = Id(m[2]);
                if (ai && image) report_.picturesUnlocked.insert({*ai, *image});
            }
    }

    const AutoplayOptions& options_;
    // Stands before choices_, which is initialised from it; members are built in the order of
    // declaration.
    Autoplay::Branch branch_;
    AutoplayReport& report_;
    std::vector<Autoplay::Branch>& branches_;
    int& budget_;
    std::mt19937_64& rng_;
    std::function<void()> tick_;
    std::vector<std::string> choices_;
    int traceId_ = 0;
    int logId_ = 0;
    uint64_t bubblesAtBegin_ = 0;
    bool opened_ = false;
    bool finished_ = false;
    uint64_t frames_ = 0;
    double lastProgress_ = 0;
    std::set<int> listed_;
    std::set<int> ended_;
    std::map<int, NodeKey> last_;
    std::map<int, std::string> lastError_;
    std::vector<int> pending_;
    const Engine::KeyValueStore* pendingStore_ = nullptr;
    uint64_t pendingStamp_ = 0;
    std::vector<int> adds_;
    std::vector<int> requests_;
    std::vector<Offer> offers_;
    std::vector<std::pair<NodeKey, int>> ends_;
    // The last choice pressed, and per character the choice not yet posted (a video that was
    // not ready, too little energy): they are pressed again once something else happened.
    std::optional<Pressed> retry_;
    std::map<int, Pressed> retries_;
    bool retryArmed_ = false;
    bool videoPlaying_ = false;
    bool energyLow_ = false;
};

// Nodes of every script in the content's script folder.
size_t CountNodes(const std::string& contentDir) {
    size_t total = 0;
    std::error_code ec;
    static const std::regex name("PlayerAi_([0-9]+)\\.json");
    for (const auto& entry :
         std::filesystem::directory_iterator(contentDir + "/Config/AllAi", ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        const std::optional<int> id = Id(m[1]);
        if (!id) {
            Engine::Log::Error("autoplay: Config/AllAi/" + file + ": the number " + m[1].str() +
                               " is too large for a character id; the file is skipped (name it "
                               "with an id up to 2147483647)");
            continue;
        }
        auto script = StoryRecords::LoadScript(*id);
        if (!script) continue;
        for (const auto& chapter : script->tmpAllLeves.Allleves)
            for (const auto& section : chapter.allLevesSpeak)
                total += section.allSpeakData.size();
    }
    return total;
}

}  // namespace

Autoplay::Autoplay(AutoplayOptions options) : options_(std::move(options)) {}

AutoplayReport Autoplay::Run(std::ostream* progress) {
    AutoplayReport report;
    if (options_.policy == AutoplayPolicy::All) report.bound = options_.bound;
    report.logWritten = options_.log != nullptr;
    // One stop request for the whole run: the playthroughs' own runs leave it standing.
    StopSignals signals;
    std::mutex logMutex;
    const bool stderrWas = Engine::Log::SetStderrEnabled(false);
    const int logId =
        Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(logMutex);
            ++report.logLines;
            if (options_.log)
                *options_.log << "[" << Engine::LogLevelName(level) << "] " << text << "\n";
            if (level == Engine::LogLevel::Warning) ++report.logWarnings;
            if (level != Engine::LogLevel::Error) return;
            if (text == kStoryOverLine) {
                ++report.storyEndLines;
                return;
            }
            ++report.logErrors;
            auto& kept = report.errorLines;
            auto same = std::find_if(kept.begin(), kept.end(),
                                     [&](const auto& line) { return line.first == text; });
            if (same != kept.end())
                ++same->second;
            else if (kept.size() < AutoplayReport::kKeptErrors)
                kept.push_back({text, 1});
        });
    std::mt19937_64 rng(options_.seed);
    std::vector<Branch> branches{Branch{}};
    int budget = options_.policy == AutoplayPolicy::All ? std::max(0, options_.bound - 1) : 0;
    const auto started = Clock::now();
    bool barShown = false;
    auto bar = [&](bool final) {
        if (!progress) return;
        if (!barShown && Clock::now() - started < std::chrono::seconds(1)) return;
        barShown = true;
        const int total = options_.policy == AutoplayPolicy::All ? std::max(1, options_.bound) : 1;
        const int done = std::min(report.playthroughs, total);
        const int width = 30;
        const int filled = done * width / total;
        *progress << "\rautoplay [" << std::string(static_cast<size_t>(filled), '#')
                  << std::string(static_cast<size_t>(width - filled), '.') << "] " << done << "/"
                  << total << " playthroughs, " << report.delivered.size() << " nodes"
                  << (final ? "\n" : "") << std::flush;
    };
    while (!branches.empty()) {
        Branch branch = std::move(branches.back());
        branches.pop_back();
        AppOptions app;
        app.headless = true;
        app.contentDir = options_.contentDir;
        app.savePath = AppOptions::kMemorySave;
        app.tracePath = report.playthroughs == 0 ? options_.tracePath : std::string();
        app.settings = {{"app.headless_max_seconds", "0"}, {"ads.outcome", "complete"}};
        App run(app);
        run.SetFrameDriver(std::make_unique<AutoplayDriver>(
            options_, std::move(branch), report, branches, budget, rng, [&] { bar(false); }));
        GameStartup::Install(run);
        if (report.playthroughs == 0)
            run.AddStartupStep("count", [&report](App& a) {
                report.totalNodes = CountNodes(a.contentDir());
                return true;
            });
        int code = run.Run();
        ++report.playthroughs;
        bar(false);
        if (signals.requested()) {
            report.interrupted = true;
            report.branchesLeft += branches.size();
            break;
        }
        if (code != kExitOk && report.playthroughs == 1 && !GameMain::Ins &&
            report.delivered.empty()) {
            report.started = false;
            break;
        }
    }
    bar(true);
    Engine::Log::RemoveListener(logId);
    Engine::Log::SetStderrEnabled(stderrWas);
    if (options_.log) options_.log->flush();
    return report;
}

void AutoplayReport::Print(std::ostream& out) const {
    if (interrupted)
        out << "interrupted: a stop signal ended the run; this covers what was played until then, "
               "and the playthrough it cut short counts no dead end\n";
    out << "playthroughs: " << playthroughs << "\n";
    if (bound && interrupted) {
        out << "search: interrupted, so not complete (" << branchesLeft
            << " branches known not played)\n";
    } else if (bound && branchesLeft == 0) {
        out << "search: complete, every branch was played\n";
    } else if (bound) {
        // Each branch not played is one more playthrough at least; what it branches into is
        // not known before it is played.
        out << "search: cut short by --bound " << *bound << ", " << branchesLeft
            << " branches not played; a complete search needs --bound "
            << static_cast<uint64_t>(playthroughs) + branchesLeft
            << " or more (a branch not played may branch again)\n";
    }
    out << "nodes delivered: " << delivered.size() << " of " << totalNodes << "\n";
    out << "bubbles shown: " << bubbles << "\n";
    out << "end nodes reached: " << wins.size() + losses.size() << " distinct (wins " << wins.size()
        << ", losses " << losses.size() << "), ending " << chapterEnds.size() << " chapters\n";
    out << "stories ended: " << storiesEnded.size() << " characters\n";
    out << "album pictures unlocked: " << picturesUnlocked.size() << "\n";
    out << "characters added: " << charactersAdded.size();
    const char* separator = " (";
    for (int id : charactersAdded) {
        out << separator << id;
        separator = ", ";
    }
    out << (charactersAdded.empty() ? "" : ")") << "\n";
    out << "content errors: " << contentErrors.size() << "\n";
    for (const std::string& e : contentErrors)
        out << "  " << e << "\n";
    out << "engine log: " << logLines << " lines (" << logErrors << " errors, " << logWarnings
        << " warnings), " << (logWritten ? "written to the log file" : "not shown (--log FILE)");
    if (storyEndLines)
        out << "; the " << storyEndLines << " lines \"" << kStoryOverLine
            << "\" are stories over, not errors";
    out << "\n";
    // The error lines that are not content errors (listed above), as often as they came.
    for (const auto& [text, count] : errorLines)
        if (!contentErrors.count(text)) out << "  " << count << " x " << text << "\n";
    if (errorLines.size() == kKeptErrors) out << "  (the first " << kKeptErrors << " kinds)\n";
    out << "dead ends: " << deadEnds.size() << "\n";
    for (const AutoplayDeadEnd& d : deadEnds) {
        out << "  character " << std::get<0>(d.at) << " waits at " << Position(d.at) << ": "
            << d.reason << "\n";
        if (d.choices.empty()) out << "    (no choices taken)\n";
        for (const std::string& c : d.choices)
            out << "    " << c << "\n";
    }
}

}  // namespace OrinChat
