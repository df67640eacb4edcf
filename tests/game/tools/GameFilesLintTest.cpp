// The lint's look at templates and settings.json: each file is read as the game reads it, and
// what the game would refuse or skip is an error naming the file.
#include "game/tools/GameFilesLint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/assets/Resources.h"
#include "game/core/GameMain.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

ContentLint::Report Lint(const AssetsTest::TempContent& content) {
    ContentLint::Report report;
    GameFilesLint::Run(content.Path(""), report);
    return report;
}

TEST(GameFilesLint, WhatTheGameRefusesInATemplateOrTheSettingsIsAnError) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "Scenes/Main.prefab", R"({"name": "Canvas", "children": [)", "parse error"},
        {"root not an object", "UI/A.prefab", "[1]", "must hold one object"},
        {"unknown component", "UI/A.prefab", R"({"components": [{"type": "NoSuchThing"}]})",
         "unknown component class `NoSuchThing`"},
        {"property naming no field", "UI/A.prefab",
         R"({"components": [{"type": "Image", "properties": {"bogus": 1}}]})",
         "no property `bogus`"},
        {"property that does not convert", "UI/A.prefab",
         R"({"components": [{"type": "Image", "properties": {"color": "red"}}]})",
         "color: expected a colour"},
        {"nested template missing", "UI/Deep/B.prefab",
         R"({"children": [{"template": "UI/None"}]})",
         "nests template 'UI/None', which does not exist"},
        {"settings not JSON", "settings.json", R"({"a": 1)", "parse error"},
        {"settings not an object", "settings.json", "[1]", "settings"},
        {"settings entry not a value", "settings.json", R"({"a": [1]})",
         "'a' must be a string, number or true/false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetsTest::TempContent content;
        content.Write("UI/Fine.prefab", R"({"components": [{"type": "Image"}]})");
        content.Write(c.file, c.text);
        const ContentLint::Report report = Lint(content);
        ASSERT_EQ(report.problems.size(), 1u);
        const LintProblem& p = report.problems[0];
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.level, LintProblem::Level::Error);
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
    }
}

// Building a template for the check wakes none of its components: a scene with the game's
// bootstrap starts no game, and the resource root is the one before.
TEST(GameFilesLint, TemplatesAreBuiltAsleepAndTheRootIsPutBack) {
    AssetsTest::TempContent content;
    content.Write("Scenes/Main.prefab",
                  R"({"name": "Canvas", "components": [{"type": "GameMain"}]})");
    content.Write("settings.json", R"({"random.seed": 3, "ads.init_succeeds": true})");
    AssetsTest::TempContent other;  // the lint reads `content`, not the current root
    ContentLint::Report report;
    GameFilesLint::Run(content.Path(""), report);
    EXPECT_TRUE(report.problems.empty()) << ContentLint::Text(report.problems.at(0));
    EXPECT_EQ(GameMain::Ins, nullptr);
    EXPECT_EQ(Engine::Resources::Root(), other.Path("").substr(0, other.Path("").size() - 1));
}

}  // namespace
