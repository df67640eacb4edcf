/*
 * Checks that the ways of filling a reflected record from JSON agree: ReadJson over an nlohmann
 * tree, ReadJson over a simdjson element, and a JsonReadPlan compiled once and applied to several
 * objects. Each record's Reflect table decides which members are read and where nested values go.
 * Errors gather in a JsonReadContext as text that begins with the place of the value, and
 * references are handed to its resolveReference callback. The ReadJson tests compare with literal
 * errors and values, while the large plan test takes ReadJson's own outcome as the standard and so
 * leans on them.
 */
#include "engine/core/JsonFields.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

using namespace Engine;
using nlohmann::json;

namespace {

// Has no constructor, so it can be made from braces such as {1, "first"}; the order Count, Name is
// then part of its use.
struct Leaf {
    int32_t Count = 0;
    std::string Name;
    static void Reflect(TypeBuilder<Leaf>& t) {
        t.Field("Count", &Leaf::Count).Field("Name", &Leaf::Name);
    }
};

struct Base {
    int32_t Id = 0;
    static void Reflect(TypeBuilder<Base>& t) { t.Field("Id", &Base::Id); }
};

struct Tree : Base {
    std::vector<Leaf> Leaves;
    std::map<int32_t, std::vector<Leaf>> ByKey;
    std::vector<std::vector<int32_t>> Grid;
    Leaf One;
    static void Reflect(TypeBuilder<Tree>& t) {
        t.Base<Base>()
            .Field("Leaves", &Tree::Leaves)
            .Field("ByKey", &Tree::ByKey)
            .Field("Grid", &Tree::Grid)
            .Field("One", &Tree::One);
    }
};

TEST(JsonFieldsRead, ErrorsNameThePlaceOfTheValue) {
    struct Case {
        const char* text;
        // Put before the place in a message: rect and One.Count give rect.One.Count. With an empty
        // start, a fault in the root itself is reported under the name value.
        const char* start;  // the caller's place
        std::vector<std::string> errors;
    };
    // A list index counts from 0 and stands in brackets, a field or map key follows a dot:
    // ByKey.3[0].Count is the Count of the first leaf under key 3.
    const Case cases[] = {
        {R"({"Id": "x"})", "", {"Id: expected a 32-bit integer, got a string"}},
        {R"({"Leaves": [{}, {"Count": 1, "Name": 2}]})",
         "",
         {"Leaves[1].Name: expected a string, got a number"}},
        {R"({"ByKey": {"3": [{"Count": true}]}})",
         "",
         {"ByKey.3[0].Count: expected a 32-bit integer, got a boolean"}},
        {R"({"ByKey": {"x": []}})", "", {"ByKey.x: key is not a int"}},
        {R"({"Grid": [[1], [2, "b"]]})",
         "",
         {"Grid[1][1]: expected a 32-bit integer, got a string"}},
        {R"({"One": []})", "", {"One: expected an object, got an array"}},
        {R"([])", "", {"value: expected an object, got an array"}},
        {R"([])", "rect", {"rect: expected an object, got an array"}},
        {R"({"One": {"Count": "1"}})",
         "rect",
         {"rect.One.Count: expected a 32-bit integer, got a string"}},
        // The base's fields are read first, then the type's own in table order.
        {R"({"One": 1, "Id": null, "Leaves": 2})",
         "",
         {"Id: expected a 32-bit integer, got null", "Leaves: expected an array, got a number",
          "One: expected an object, got a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tree tree;
        JsonReadContext context;
        EXPECT_FALSE(ReadJson(TypeOf<Tree>(), &tree, json::parse(c.text), context, c.start));
        // The whole list is compared: reading goes on after an error, and the order of the
        // messages counts too.
        EXPECT_EQ(context.errors, c.errors);
    }
}

TEST(JsonFieldsRead, NestedValuesAreReadWhereTheyBelong) {
    Tree tree;
    JsonReadContext context;
    const json value =
        json::parse(R"({"Id": 7, "Leaves": [{"Count": 1, "Name": "a long name of a leaf"},
        {"Name": "b"}], "ByKey": {"2": [{"Count": 5}]}, "Grid": [[1, 2], []], "One": {"Count": 9},
        "Unknown": [1]})");
    // The message is evaluated only when the assertion fails; on success errors is empty, and
    // front() must not be called on it.
    ASSERT_TRUE(ReadJson(tree, value, context)) << context.errors.front();
    EXPECT_EQ(tree.Id, 7);
    ASSERT_EQ(tree.Leaves.size(), 2u);
    EXPECT_EQ(tree.Leaves[0].Name, "a long name of a leaf");
    EXPECT_EQ(tree.Leaves[1].Name, "b");
    EXPECT_EQ(tree.ByKey.at(2).at(0).Count, 5);
    EXPECT_EQ(tree.Grid, (std::vector<std::vector<int32_t>>{{1, 2}, {}}));
    EXPECT_EQ(tree.One.Count, 9);
}

// The gap at 1 lets the cases tell a number that names a member, 2, from one within the range that
// names none.
enum class Mood { Calm = 0, Angry = 2 };
inline void ReflectEnum(TypeBuilder<Mood>& t, Mood*) {
    t.Name("Mood").Member("Calm", 0).Member("Angry", 2);
}

// One field of every kind the readers tell apart.
struct Sample : Base {
    bool Flag = false;
    int32_t I32 = 0;
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    std::string S = "unset";
    Mood M = Mood::Calm;
    Color C;
    Vector2 V2;
    Vector3 V3;
    std::vector<Leaf> Leaves;
    // A key that is not a number is an error of its own and does not stop the other members: for
    // the keys x and 2 the cases expect a message each.
    std::map<int32_t, std::string> ByNumber;
    std::map<std::string, int32_t> ByName;
    Leaf One;
    static void Reflect(TypeBuilder<Sample>& t) {
        t.Base<Base>()
            .Field("Flag", &Sample::Flag)
            .Field("I32", &Sample::I32)
            .Field("U32", &Sample::U32)
            .Field("I64", &Sample::I64)
            .Field("U64", &Sample::U64)
            .Field("F", &Sample::F)
            .Field("D", &Sample::D)
            .Field("S", &Sample::S)
            .Field("M", &Sample::M)
            .Field("C", &Sample::C)
            .Field("V2", &Sample::V2)
            .Field("V3", &Sample::V3)
            .Field("Leaves", &Sample::Leaves)
            .Field("ByNumber", &Sample::ByNumber)
            .Field("ByName", &Sample::ByName)
            .Field("One", &Sample::One);
    }
};

// The nlohmann tree and the simdjson tape of one text give the same record and the same errors.
TEST(JsonFieldsRead, TreeAndTapeReadTheSameRecordAndErrors) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    // The limits are tried from both sides: 4294967295 fits U32 and 4294967296 does not;
    // 2147483648 and -2147483649 lie one beyond I32. Dropping the fraction turns -1.9 into -1 for
    // I32, yet -0.5 is refused for U32 rather than read as 0. For I64, 1e19 is above the maximum
    // of about 9.2e18, and 1e39 is above the float maximum of about 3.4e38, while 1e2 is a plain
    // 100 for U64.
    const Case cases[] = {
        {R"({"$schema": "x", "Id": 4, "Flag": true, "I32": -7, "U32": 4294967295,
             "I64": -9223372036854775808, "U64": 18446744073709551615, "F": 0.25, "D": 3,
             "S": "a\u00e9\u0000b", "M": "Angry", "C": "#FF000080", "V2": {"y": 2},
             "V3": [1, 2], "Leaves": [{"Count": 1}, {"Name": "n"}],
             "ByNumber": {"10": "x", "2": "y"}, "ByName": {"b": 1, "a": 2},
             "One": {"Count": 5, "Name": "one"}})",
         {}},
        {R"({"I32": 2147483648, "U32": -1, "I64": 9223372036854775808, "U64": -1})",
         {"I32: expected a 32-bit integer, got a number",
          "U32: expected an unsigned 32-bit integer, got a number",
          "I64: expected an integer, got a number",
          "U64: expected an unsigned integer, got a number"}},
        {R"({"I32": -2147483649, "U32": 4294967296})",
         {"I32: expected a 32-bit integer, got a number",
          "U32: expected an unsigned 32-bit integer, got a number"}},
        // Numbers with a fraction drop it; out of range they are refused.
        {R"({"I32": -1.9, "U32": 2.5, "I64": 1e19, "U64": 1e2, "F": 1e39, "D": "1"})",
         {"I64: expected an integer, got a number",
          "F: expected a number within the float range, got a number",
          "D: expected a number, got a string"}},
        {R"({"Flag": 2, "I32": -0})", {}},
        {R"({"I\u003332": 5, "One": {"N\u0061me": "escaped names"}})", {}},
        {R"({"Flag": 1.0, "U32": -0.5})",
         {"Flag: expected true or false, got a number",
          "U32: expected an unsigned 32-bit integer, got a number"}},
        {R"({"M": 2})", {}},
        {R"({"M": 2.0})", {}},
        {R"({"M": "Nope"})", {"M: 'Nope' is not a member of Mood"}},
        {R"({"M": 1})", {"M: 1 is not a member of Mood"}},
        {R"({"M": true})", {"M: expected a member name or number of Mood, got a boolean"}},
        {R"({"C": [0.5, 0.25, 1]})", {}},
        {R"({"C": {"g": 0.5}})", {}},
        {R"({"C": "#12345"})",
         {"C: expected a colour (\"#RRGGBB[AA]\" or [r, g, b, a]), got a string"}},
        {R"({"C": [1, 2]})",
         {"C: expected a colour (\"#RRGGBB[AA]\" or [r, g, b, a]), got an array"}},
        {R"({"V2": [1, "y"], "V3": {"z": 3}})", {"V2: expected [x, y], got an array"}},
        {R"({"S": null, "Leaves": [{"Name": null}]})", {}},
        {R"({"S": 1})", {"S: expected a string, got a number"}},
        // A repeated name takes its last value; the first is not read at all.
        {R"({"I32": "x", "I32": 3, "One": {"Count": 1, "Count": 2}})", {}},
        {R"({"ByNumber": {"1": "a", "1": "b"}, "ByName": {"k": "x", "k": 1}})", {}},
        // Map members are read in key order, whatever order the file has.
        {R"({"ByName": {"b": "1", "a": "2"}, "ByNumber": {"x": "", "2": 3}})",
         {"ByNumber.2: expected a string, got a number", "ByNumber.x: key is not a int",
          "ByName.a: expected a 32-bit integer, got a string",
          "ByName.b: expected a 32-bit integer, got a string"}},
        {R"({"Leaves": [{}, {"Count": []}], "One": {"Name": {}}})",
         {"Leaves[1].Count: expected a 32-bit integer, got an array",
          "One.Name: expected a string, got an object"}},
        {R"({"Id": null, "ByName": []})",
         {"Id: expected a 32-bit integer, got null", "ByName: expected an object, got an array"}},
        {R"("text")", {"value: expected an object, got a string"}},
    };
    // One parser serves all cases; an element it returns is valid only until its next parse, so
    // root is used up within its own round.
    simdjson::dom::parser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample fromTree, fromTape;
        JsonReadContext treeContext, tapeContext;
        // The result is not checked, since many cases are meant to fail; the records are compared
        // all the same, so both readers must leave the same fields behind after an error.
        ReadJson(TypeOf<Sample>(), &fromTree, json::parse(c.text), treeContext);
        simdjson::dom::element root;
        // The temporary string may go after this statement, because the parsed document holds its
        // own copies of the strings.
        ASSERT_EQ(parser.parse(std::string(c.text)).get(root), simdjson::SUCCESS);
        ReadJson(TypeOf<Sample>(), &fromTape, root, tapeContext);
        EXPECT_EQ(treeContext.errors, c.errors);
        EXPECT_EQ(tapeContext.errors, c.errors);
        EXPECT_EQ(WriteJson(fromTape).dump(), WriteJson(fromTree).dump());
    }
}

// Sample with reference fields, which a resolver fills.
struct Linked : Sample {
    // Target is stored in the object itself, while the elements of Parts and Named live in their
    // containers' memory; the resolver in Outcome records that difference.
    Ref<GameObject> Target;
    std::vector<Ref<Component>> Parts;
    std::map<std::string, Ref<GameObject>> Named;
    static void Reflect(TypeBuilder<Linked>& t) {
        t.Base<Sample>()
            .Field("Target", &Linked::Target)
            .Field("Parts", &Linked::Parts)
            .Field("Named", &Linked::Named);
    }
};

// What a ReadJson or a compiled read did to an object that held values already: the fields,
// the errors, and the resolver's calls in order.
struct ReadOutcome {
    std::string fields;
    std::vector<std::string> errors;
    std::vector<std::string> resolved;
    bool ok = false;
};

// Gives the same filled record at each call. The values set here differ from the defaults, so a
// field that a read resets can be told from one that it keeps.
Linked Prior() {
    Linked prior;
    prior.S = "prior";
    prior.C = {0.1f, 0.2f, 0.3f, 0.4f};
    prior.V2 = {5, 6};
    prior.V3 = {7, 8, 9};
    // Three leaves, so that the cases cover a list that shrinks, to one or none, and one that
    // grows, to four.
    prior.Leaves = {{1, "first"}, {2, "second"}, {3, "third"}};
    prior.ByName = {{"old", 1}};
    prior.One = {3, "old"};
    return prior;
}

// Runs read on a fresh Prior() and returns what can be observed as plain values, so nothing refers
// to the local object afterwards. The untyped pointer that read receives points to a Linked.
template <class Read>
ReadOutcome Outcome(Read&& read) {
    ReadOutcome out;
    Linked object = Prior();
    JsonReadContext context;
    // Only records the call and fills nothing, so the resolver itself leaves the references alone.
    // It captures locals by reference, which holds because context does not outlive this function.
    context.resolveReference = [&](const TypeInfo& type, void* field, const json& value,
                                   const std::string& place) {
        // Addresses may differ from run to run, so the log keeps only whether the field lies
        // within the object's own bytes, from its start up to but not including its end.
        const bool inObject =
            field >= static_cast<void*>(&object) && field < static_cast<void*>(&object + 1);
        out.resolved.push_back(type.name + " " + place + " = " + value.dump() +
                               (inObject ? " (in the object)" : ""));
    };
    out.ok = read(&object, context);
    out.fields = WriteJson(object).dump();
    out.errors = context.errors;
    return out;
}

// A compiled read writes what ReadJson writes, for every kind of field and every form of value,
// partial forms that keep what the object held, errors and references included; and one plan
// reads alike into any number of objects.
TEST(JsonReadPlan, WritesWhatReadJsonWrites) {
    const char* const cases[] = {
        R"({"Id": 4, "Flag": true, "I32": -7, "U32": 4294967295, "I64": -9223372036854775808,
            "U64": 18446744073709551615, "F": 0.25, "D": 3, "S": "a long string of text",
            "M": "Angry", "C": "#FF000080", "V2": [1, 2], "V3": [1, 2, 3],
            "Leaves": [{"Count": 10}], "ByNumber": {"10": "x"}, "ByName": {"a": 2},
            "One": {"Name": "one"}, "Unknown": 1})",
        R"({"Flag": 2, "I32": 1.9, "U32": 2.5, "M": 2, "S": null, "F": -0})",
        R"({"V2": {"y": 3}, "V3": [1, 2], "C": {"g": 0.5}})",
        R"({"V3": {"z": 3}, "C": [0.5, 0.25, 1], "Leaves": [{"Name": "n"}, {}, {}, {"Count": 4}]})",
        R"({"Leaves": [], "ByName": {}, "One": {}})",
        R"({"I32": 2147483648, "U32": -1, "F": 1e39, "D": "1", "M": "Nope", "C": "#12345",
            "V2": [1, "y"], "S": 1, "Flag": 1.0})",
        R"({"Leaves": [{"Count": []}, {"Name": "kept"}], "One": {"Name": {}}, "ByName": []})",
        R"({"Leaves": 2, "One": [], "ByNumber": {"x": "", "2": 3}, "Id": null})",
        R"({"Target": "Body/Label", "Parts": ["A:Text", null, 3], "Named": {"k": "."}})",
        R"({"Target": null, "Parts": "not a list", "I32": "x", "I32": 5})",
        R"("text")",
        R"({})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const json value = json::parse(text);
        // ReadJson's outcome is the yardstick: no results are written out for the cases, so a
        // change to ReadJson moves the expectation with it.
        const ReadOutcome expected = Outcome([&](void* object, JsonReadContext& context) {
            return ReadJson(TypeOf<Linked>(), object, value, context);
        });
        // Compiled once, outside the loop: the second instance would show it if the first Apply
        // had changed the plan or moved values out of it.
        const JsonReadPlan plan(TypeOf<Linked>(), value);
        for (int instance = 0; instance < 2; ++instance) {
            const ReadOutcome got = Outcome([&](void* object, JsonReadContext& context) {
                return plan.Apply(object, context);
            });
            EXPECT_EQ(got.fields, expected.fields);
            EXPECT_EQ(got.errors, expected.errors);
            EXPECT_EQ(got.resolved, expected.resolved);
            EXPECT_EQ(got.ok, expected.ok);
        }
    }
}

TEST(JsonReadPlan, StartsAtTheCallersPlace) {
    const json value = json::parse(R"({"One": {"Count": "1"}, "Target": "A"})");
    // The start is given when the plan is compiled and Apply takes none, so it prefixes both the
    // error and the place the resolver gets.
    const JsonReadPlan plan(TypeOf<Linked>(), value, "rect");
    const ReadOutcome got = Outcome(
        [&](void* object, JsonReadContext& context) { return plan.Apply(object, context); });
    EXPECT_EQ(
        got.errors,
        (std::vector<std::string>{"rect.One.Count: expected a 32-bit integer, got a string"}));
    // Target is still resolved although One.Count failed; dump() keeps the quotes around the
    // string A.
    EXPECT_EQ(got.resolved,
              (std::vector<std::string>{"GameObject rect.Target = \"A\" (in the object)"}));
}

}  // namespace
