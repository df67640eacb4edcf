// The trace's lines as written to a file and as listeners see them, and listeners that come and
// go while a line is being handed out.
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Trace is used through static calls, so its open file and its listeners outlast a fixture. Each
// test therefore has to close what it opens and drop its listeners, or the next test would see
// them.
class TraceTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp_ / name; }
    static std::string Read(const std::string& path) { return test::ReadFile(path); }

    test::TempDir temp_;
};

// Removes itself (and whatever the test sets) on the lines it is given.
struct Registration {
    // Zero means that there is nothing to remove. A copy would remove the same id twice, so
    // registrations are built in place and not copied.
    int id = 0;
    // This also runs when a failed ASSERT leaves the test early, so no listener stays behind with
    // references to dead locals.
    ~Registration() {
        if (id) Trace::RemoveListener(id);
    }
};

TEST_F(TraceTest, TheFileHoldsExactlyTheseBytes) {
    test::LogCapture quiet;
    World world;
    // Sets the time that the lines carry as "t": 1.25 until the world is advanced again.
    world.Advance(1.25, 0.25f);
    ASSERT_TRUE(Trace::Open(Path("golden.jsonl")));
    Trace::Emit("plain");
    Trace::Emit("save", {{"key", "AiNumber"}, {"kind", "int"}, {"value", 4}});
    Trace::Emit("bubble", {{"ai", 2}, {"n", 0}, {"kind", "text"}, {"phase", "shown"}});
    // Members come out sorted by name, nested ones too.
    Trace::Emit("offer", {{"zeta", json::array({"b", "a"})},
                          {"alpha", {{"y", 1.5}, {"x", nullptr}}},
                          {"labels", json::array()}});
    // Text is escaped; a byte sequence that is not UTF-8 becomes the replacement character.
    Trace::Emit("log", {{"level", "info"}, {"text", "quote \" slash \\ tab \t 中文 bad \xff end"}});
    // A member named like a stamp or the kind replaces it.
    Trace::Emit("own", {{"ev", "theirs"}, {"t", 9}, {"b", true}});
    // The first of two equal names wins; an object built beforehand is written the same way.
    Trace::Emit("twice", {{"a", 1}, {"a", 2}});
    // The outer braces hold pairs that start with a string, so they make an object. {1, 2} does
    // not have that form and becomes an array.
    json built{{"b", "x"}, {"a", {1, 2}}};
    Trace::Emit("built", std::move(built));
    // Fields that are null or not an object add nothing.
    Trace::Emit("nothing", nullptr);
    Trace::Emit("array", json::array({1, 2}));
    // The step is added to the clock, giving 1.2500004, which is written as 1.25 because times are
    // rounded to six decimals.
    world.Advance(0.0000004, 0.0000004f);
    Trace::Emit("rounded", {{"n", -7}});
    // The clock now stands at 1.2500006, which rounds up to 1.250001. The small steps add up, so
    // the rounding applies to the written time and not to the clock itself.
    world.Advance(0.0000002, 0.0000002f);
    Trace::Emit("rounded", {{"n", 1e300}});
    ASSERT_TRUE(Trace::Close());

    // The bytes \xef\xbf\xbd are the replacement character in UTF-8. The space after them matters:
    // a hex escape runs on through every hex digit, so an "e" directly behind it would be
    // swallowed.
    EXPECT_EQ(
        Read(Path("golden.jsonl")),
        "{\"ev\":\"plain\",\"t\":1.25}\n"
        "{\"ev\":\"save\",\"key\":\"AiNumber\",\"kind\":\"int\",\"t\":1.25,\"value\":4}\n"
        "{\"ai\":2,\"ev\":\"bubble\",\"kind\":\"text\",\"n\":0,\"phase\":\"shown\",\"t\":1.25}\n"
        "{\"alpha\":{\"x\":null,\"y\":1.5},\"ev\":\"offer\",\"labels\":[],\"t\":1.25,"
        "\"zeta\":[\"b\",\"a\"]}\n"
        "{\"ev\":\"log\",\"level\":\"info\",\"t\":1.25,\"text\":\"quote \\\" slash \\\\ tab "
        "\\t 中文 bad \xef\xbf\xbd end\"}\n"
        "{\"b\":true,\"ev\":\"theirs\",\"t\":9}\n"
        "{\"a\":1,\"ev\":\"twice\",\"t\":1.25}\n"
        "{\"a\":[1,2],\"b\":\"x\",\"ev\":\"built\",\"t\":1.25}\n"
        "{\"ev\":\"nothing\",\"t\":1.25}\n"
        "{\"ev\":\"array\",\"t\":1.25}\n"
        "{\"ev\":\"rounded\",\"n\":-7,\"t\":1.25}\n"
        "{\"ev\":\"rounded\",\"n\":1e+300,\"t\":1.250001}\n");
}

TEST_F(TraceTest, ListenersSeeTheLineTheFileGets) {
    World world;
    world.Advance(0.5, 0.5f);
    std::vector<json> seen;
    // Declared after the vector it fills, so it is destroyed first and the listener is gone before
    // the vector is.
    Registration r{Trace::AddListener([&](const json& line) { seen.push_back(line); })};
    ASSERT_TRUE(Trace::Open(Path("seen.jsonl")));
    Trace::Emit("deliver", {{"ai", 1}, {"node", 3}});
    ASSERT_TRUE(Trace::Close());
    ASSERT_EQ(seen.size(), 1u);
    // The file holds the compact dump of the same JSON plus one newline.
    EXPECT_EQ(seen[0].dump() + "\n", Read(Path("seen.jsonl")));
}

TEST_F(TraceTest, AListenerReadsTheMembersWhereTheyStandAsTheJsonLineHasThem) {
    World world;
    world.Advance(2.5, 0.5f);
    // Per line, what a reader of the members finds, whether or not a listener before it asked
    // for the whole line as JSON (which moves the members held as JSON into it).
    struct Read {
        // An absent member reads as empty text, which "missing" checks on every line.
        std::string ev, name, missing;
        int ai, t, fraction;
        // wrongKind asks for the text member "name" as a bool, which must give false and not fail.
        bool win, wrongKind;
        size_t labels;
        bool numberHasNoArray;
    };
    // Emits the same three lines for both passes: fields given in place, a ready-made JSON object,
    // and fields that replace the stamps. The temporary string "made here" lives until its Emit
    // call ends, so listeners can still read it. The second "ai", 9, must lose to the first, 7.
    auto emitAll = [] {
        const std::string name = "UI/Panel";
        Trace::Emit("offer", {{"ai", 7},
                              {"name", name},
                              {"win", true},
                              {"fraction", 2.75},
                              {"labels", json::array({"a", "b"})},
                              {"text", std::string("made here")},
                              {"ai", 9}});
        Trace::Emit("built", json{{"ai", 7},
                                  {"name", "UI/Panel"},
                                  {"win", true},
                                  {"fraction", 2.75},
                                  {"labels", {"a", "b"}}});
        Trace::Emit("own", {{"ev", "theirs"}, {"t", 9}, {"ai", uint64_t{7}}});
    };
    // Int cuts off the fraction, so the time 2.5 reads as 2 and 2.75 reads as 2. In the last row
    // "t" is the 9 given as a field, not the clock. That line has no name, win or labels, so they
    // read as empty, false and 0.
    const Read expected[] = {
        {"offer", "UI/Panel", "", 7, 2, 2, true, false, 2, true},
        {"built", "UI/Panel", "", 7, 2, 2, true, false, 2, true},
        {"theirs", "", "", 7, 9, 0, false, false, 0, true},
    };
    // The first pass reads the members before the line is turned into JSON, the second pass after
    // it. Both must give the same values.
    for (bool jsonFirst : {false, true}) {
        std::vector<Read> reads;
        std::vector<json> lines;
        // Has to be added before the reader: listeners are called in the order they were added,
        // and the second pass depends on json() having run already.
        Registration first{Trace::AddListener([&](const Trace::Line& line) {
            if (jsonFirst) lines.push_back(line.json());
        })};
        Registration reader{Trace::AddListener([&](const Trace::Line& line) {
            // Array gives a pointer into the line, or null if there is no such array. It is used
            // before this listener calls json(), which may move the array away.
            const json* labels = line.Array("labels");
            reads.push_back({std::string(line.Text("ev")), std::string(line.Text("name")),
                             std::string(line.Text("missing")), line.Int("ai"), line.Int("t"),
                             line.Int("fraction"), line.Bool("win"), line.Bool("name"),
                             labels ? labels->size() : 0, line.Array("ai") == nullptr});
            if (!jsonFirst) lines.push_back(line.json());
        })};
        emitAll();
        // The loop below indexes expected by the position in reads, so a differing count has to
        // stop the test here.
        ASSERT_EQ(reads.size(), std::size(expected));
        for (size_t i = 0; i < reads.size(); ++i) {
            const Read& r = reads[i];
            const Read& e = expected[i];
            const std::string what = std::to_string(i) + (jsonFirst ? " after json" : "");
            EXPECT_EQ(r.ev, e.ev) << what;
            EXPECT_EQ(r.name, e.name) << what;
            EXPECT_EQ(r.missing, e.missing) << what;
            EXPECT_EQ(r.ai, e.ai) << what;
            EXPECT_EQ(r.t, e.t) << what;
            EXPECT_EQ(r.fraction, e.fraction) << what;
            EXPECT_EQ(r.win, e.win) << what;
            EXPECT_EQ(r.wrongKind, e.wrongKind) << what;
            EXPECT_EQ(r.labels, e.labels) << what;
            EXPECT_EQ(r.numberHasNoArray, e.numberHasNoArray) << what;
        }
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].dump(),
                  "{\"ai\":7,\"ev\":\"offer\",\"fraction\":2.75,\"labels\":[\"a\",\"b\"],"
                  "\"name\":\"UI/Panel\",\"t\":2.5,\"text\":\"made here\",\"win\":true}");
        EXPECT_EQ(lines[2].dump(), "{\"ai\":7,\"ev\":\"theirs\",\"t\":9}");
    }
}

TEST_F(TraceTest, NothingIsEnabledWithoutAFileOrAListener) {
    // Holds only if earlier tests left neither a listener nor an open file behind.
    EXPECT_FALSE(Trace::Enabled());
    Trace::Emit("ignored", {{"a", 1}});
    {
        // The inner scope ends this registration, so the check after it sees the listener gone.
        Registration r{Trace::AddListener([](const json&) {})};
        EXPECT_TRUE(Trace::Enabled());
    }
    EXPECT_FALSE(Trace::Enabled());
    ASSERT_TRUE(Trace::Open(Path("open.jsonl")));
    EXPECT_TRUE(Trace::Enabled());
    ASSERT_TRUE(Trace::Close());
    EXPECT_FALSE(Trace::Enabled());
}

TEST_F(TraceTest, AListenerGivenKindsGetsOnlyThoseAndALineNobodyTakesIsNotEnabled) {
    std::vector<std::string> picky, all;
    // The list of kinds limits both what this listener receives and what Enabled answers for it.
    Registration p{Trace::AddListener([&](const json& line) { picky.push_back(line["ev"]); },
                                      {"deliver", "offer"})};
    EXPECT_TRUE(Trace::Enabled("deliver"));
    EXPECT_FALSE(Trace::Enabled("save"));
    // Nobody takes this line: the only listener did not ask for "save", and the one that takes
    // every kind is added further down. That is why "all" ends up with a single "save".
    Trace::Emit("save", {{"key", "k"}});
    Trace::Emit("deliver", {{"ai", 1}});
    {
        Registration a{Trace::AddListener([&](const json& line) { all.push_back(line["ev"]); })};
        EXPECT_TRUE(Trace::Enabled("save"));
        Trace::Emit("save", {{"key", "k"}});
        Trace::Emit("offer", json{{"ai", 1}});
    }
    EXPECT_EQ(picky, (std::vector<std::string>{"deliver", "offer"}));
    EXPECT_EQ(all, (std::vector<std::string>{"save", "offer"}));
    // An open file takes every kind.
    ASSERT_TRUE(Trace::Open(Path("all.jsonl")));
    // The remaining listener does not take "save", so the open file alone makes this true.
    EXPECT_TRUE(Trace::Enabled("save"));
    ASSERT_TRUE(Trace::Close());
}

TEST_F(TraceTest, ListenersAddedOrRemovedWhileALineIsHandedOut) {
    // Per case, what each of three listeners does on the first line it sees; then two lines
    // are emitted and the calls are recorded as "<listener><line>".
    enum Action { None, RemoveSelf, RemoveNext, RemoveFirst, AddOne, EmitOne };
    struct Case {
        const char* what;
        Action first, second;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nothing changes", None, None, {"A1", "B1", "C1", "A2", "B2", "C2"}},
        {"the first removes itself", RemoveSelf, None, {"A1", "B1", "C1", "B2", "C2"}},
        {"the first removes the second", RemoveNext, None, {"A1", "C1", "A2", "C2"}},
        {"the second removes the first", None, RemoveFirst, {"A1", "B1", "C1", "B2", "C2"}},
        {"the second removes itself", None, RemoveSelf, {"A1", "B1", "C1", "A2", "C2"}},
        // The one added sees the next line only.
        {"the first adds one", AddOne, None, {"A1", "B1", "C1", "A2", "B2", "C2", "D2"}},
        // A line emitted by a listener reaches everyone before the rest of the first line does.
        {"the first emits a line",
         EmitOne,
         None,
         {"A1", "An", "Bn", "Cn", "B1", "C1", "A2", "B2", "C2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        // Three slots are for A, B and C and the fourth is for the listener that AddOne creates.
        // The vector goes out of scope after each case, which removes the listeners that are left,
        // so the next case starts with none.
        std::vector<Registration> regs(4);
        int line = 1;
        // The line number is captured by reference and read at the time of the call, so calls made
        // after it is set to 2 are recorded as "A2" and so on.
        auto record = [&](const char* who, const json& l) {
            calls.push_back(who + (l["ev"] == "nested" ? std::string("n") : std::to_string(line)));
        };
        auto act = [&](Action a, int self, bool& done) {
            if (done) return;
            // Set before the action runs, because EmitOne calls this same listener again from
            // inside its own call. If it were set afterwards, each nested line would emit another
            // without end.
            done = true;
            switch (a) {
                case None:
                    break;
                case RemoveSelf:
                    // exchange clears the stored id, so the destructor of the registration does
                    // not remove the listener a second time.
                    Trace::RemoveListener(std::exchange(regs[self].id, 0));
                    break;
                case RemoveNext:
                    Trace::RemoveListener(std::exchange(regs[self + 1].id, 0));
                    break;
                case RemoveFirst:
                    Trace::RemoveListener(std::exchange(regs[0].id, 0));
                    break;
                case AddOne:
                    regs[3].id = Trace::AddListener([&](const json& l) { record("D", l); });
                    break;
                case EmitOne:
                    Trace::Emit("nested");
                    break;
            }
        };
        bool firstDone = false, secondDone = false;
        regs[0].id = Trace::AddListener([&](const json& l) {
            record("A", l);
            act(c.first, 0, firstDone);
        });
        regs[1].id = Trace::AddListener([&](const json& l) {
            record("B", l);
            act(c.second, 1, secondDone);
        });
        // C does nothing but record, so it shows that the listeners after a change still get the
        // line.
        regs[2].id = Trace::AddListener([&](const json& l) { record("C", l); });
        Trace::Emit("line");
        line = 2;
        Trace::Emit("line");
        EXPECT_EQ(calls, c.calls) << c.what;
    }
    EXPECT_FALSE(Trace::Enabled()) << "every listener is gone again";
}

}  // namespace
