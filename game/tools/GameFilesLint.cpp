/*
 * Turns what the engine logs while it reads templates and settings into lint problems. One log
 * listener spans the whole run: its buffer is emptied before a file is read, the engine's own
 * loaders then read the file, and the lines left in the buffer become errors against it. The
 * resource root and standard error logging are process-wide state, so both are changed through
 * scope objects that restore them on exit.
 */
#include "game/tools/GameFilesLint.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentFile.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/RegisterSocialComponents.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoot = "$";

// Collects the warning and error lines logged while it lives, off standard error.
class ProblemLines {
public:
    ProblemLines() : stderrWas_(Engine::Log::StderrEnabled()) {
        Engine::Log::SetStderrEnabled(false);
        id_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& line) {
            if (level != Engine::LogLevel::Info) lines_.push_back(line);
        });
    }
    // The listener holds a pointer to this object, so it has to go before the members are
    // destroyed; copying is deleted for the same reason.
    ~ProblemLines() {
        Engine::Log::RemoveListener(id_);
        Engine::Log::SetStderrEnabled(stderrWas_);
    }
    ProblemLines(const ProblemLines&) = delete;
    ProblemLines& operator=(const ProblemLines&) = delete;

    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    bool stderrWas_;
    int id_ = 0;
    std::vector<std::string> lines_;
};

// Makes `dir` the resource root while it lives (the template cache reads from the root), and
// puts the previous one back.
class RootScope {
public:
    // The old root is copied before the body replaces it.
    explicit RootScope(const std::string& dir) : previous_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(dir);
    }
    ~RootScope() { Engine::Resources::SetRoot(previous_); }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

private:
    std::string previous_;
};

// Sorted because directory iteration has no fixed order; an unreadable root gives an empty list.
std::vector<std::string> TemplateFiles(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so that one entry whose type can't be read doesn't end the walk.
        std::error_code fileError;
        if (it->is_directory(fileError) || it->path().extension() != ".prefab") continue;
        files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void CheckTemplates(const std::string& root, ContentLint::Report& report, ProblemLines& lines) {
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterConversationComponents();
    RegisterSocialComponents();
    // Declared before the world, so the root is still `root` while the world is torn down.
    RootScope scope(root);
    Engine::World world;
    Engine::GameObject* parked = world.CreateGameObject("lint");
    parked->SetActive(false);  // nothing built under it wakes up
    for (const std::string& file : TemplateFiles(root)) {
        // Templates are named without their extension: "ui/Chat.prefab" (14 characters, less 7)
        // loads as "ui/Chat".
        const std::string path = file.substr(0, file.size() - std::string(".prefab").size());
        lines.Take();
        if (Engine::Templates::Load(path)) Engine::Templates::Instantiate(path, parked);
        // Logged warnings are reported as errors too, since the collector drops only Info lines.
        for (std::string& line : lines.Take())
            report.problems.push_back({file, kRoot, LintProblem::Level::Error, std::move(line)});
    }
}

void CheckSettings(const std::string& root, ContentLint::Report& report, ProblemLines& lines) {
    const std::string file = "settings.json";
    const std::string full = (fs::path(root) / file).string();
    if (!Engine::ContentFile::Exists(full)) return;
    // Discards lines logged since the last template, such as during the world's teardown, which
    // would otherwise be blamed on the settings.
    lines.Take();
    if (auto json = Engine::ContentFile::ReadJson(full, root, file)) {
        Engine::Settings settings;
        settings.Load(*json, file);
    }
    for (std::string& line : lines.Take())
        report.problems.push_back({file, kRoot, LintProblem::Level::Error, std::move(line)});
}

}  // namespace

void GameFilesLint::Run(const std::string& contentDir, ContentLint::Report& report) {
    ProblemLines lines;
    CheckTemplates(contentDir, report, lines);
    CheckSettings(contentDir, report, lines);
}
