/*
 * Loads one character's script, gathers the other scripts it may link to and writes the resulting
 * graph as DOT or SVG. Run goes from checking the folder to setting the resource root, loading,
 * drawing, converting if asked, and writing. Errors go to `err` with the failure code, so standard
 * output carries nothing but the graph.
 */
#include "app/GraphCommand.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>
#include <vector>

#include "app/App.h"
#include "app/AppPaths.h"
#include "app/GraphvizRunner.h"
#include "app/PathOption.h"
#include "app/StoryGraph.h"
#include "engine/assets/Resources.h"
#include "game/core/StoryRecords.h"

namespace OrinChat {

CLI::App* GraphCommand::Register(CLI::App& root) {
    CLI::App* cmd = root.add_subcommand("graph", "Draw a character's script as a graph");
    cmd->add_option("--character", character_, "The character id")
        ->type_name("ID")
        ->required()
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cmd->add_option("--content", contentDir_, "The content folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--format", format_, "dot (default) or svg")
        ->check(CLI::IsMember({"dot", "svg"}));
    cmd->add_option("-o,--output", outputPath_, "Write to FILE instead of standard output")
        ->type_name("FILE")
        ->check(NonEmptyPath());
    return cmd;
}

int GraphCommand::Run(std::ostream& out, std::ostream& err) {
    const std::string dir = contentDir_.empty() ? AppPaths::DefaultContentDir() : contentDir_;
    std::error_code ec;
    // The option's own check covers only a folder the user gave; this one also catches a default
    // folder that is absent.
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "orin-chat graph: the content folder '" << dir << "' does not exist\n";
        return kExitFailure;
    }
    // The root must be set before the first LoadScript, which reads from the content folder.
    Engine::Resources::SetRoot(dir);
    auto script = StoryRecords::LoadScript(character_);
    if (!script) {
        err << "orin-chat graph: the script of character " << character_ << " ("
            << Engine::Resources::DisplayName(StoryRecords::ScriptPath(character_), ".json")
            << ") is missing or malformed\n";
        return kExitFailure;
    }
    // Every other script of the content: they name the chapters and nodes that forced triggers
    // move to, and their own forced triggers into this script come in.
    std::vector<std::shared_ptr<const PlayerNumberConfig>> loaded;
    // Holds bare pointers, while `loaded` owns the scripts behind them. `loaded` must therefore
    // outlive the call to Dot.
    StoryGraph::Scripts others;
    std::error_code listError;
    static const std::regex name("PlayerAi_([1-9][0-9]*)\\.json");
    // With an error code the iterator does not throw when the folder cannot be opened; the loop
    // has no entries and the graph is drawn from the one script.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(dir) / "Config/AllAi", listError)) {
        const std::string file = entry.path().filename().string();
        std::smatch m;
        // The whole name must match and the number may not start with 0: PlayerAi_7.json is taken,
        // PlayerAi_07.json is not.
        if (!std::regex_match(file, m, name)) continue;
        int id = 0;
        const std::string digits = m[1];
        // from_chars reports overflow instead of wrapping, so 99999999999 is skipped and cannot
        // pass for another id.
        auto [last, result] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // A number no id can hold names no character (lint says so).
        if (result != std::errc() || id == character_) continue;
        // Another script that does not load is left out without a message; only the requested one
        // is essential.
        if (auto other = StoryRecords::LoadScript(id)) {
            others[id] = other.get();
            loaded.push_back(std::move(other));
        }
    }
    std::string text = StoryGraph::Dot(*script, others);
    if (format_ == "svg") {
        std::string svg, error;
        if (!GraphvizRunner::ToSvg(text, svg, error)) {
            err << "orin-chat graph: " << error << "\n";
            return kExitFailure;
        }
        // The SVG takes the place of the DOT text, so the writing below is the same for both
        // formats.
        text = std::move(svg);
    }
    if (outputPath_.empty()) {
        out << text;
        return kExitOk;
    }
    std::ofstream file(outputPath_, std::ios::binary);
    file << text;
    // The flush pushes buffered text out, so a full disk shows up here. A failed open does too,
    // since the stream stays in its failed state.
    if (!file.flush()) {
        err << "orin-chat graph: '" << outputPath_ << "' could not be written\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace OrinChat
