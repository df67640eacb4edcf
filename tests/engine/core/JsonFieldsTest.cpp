#include "engine/core/JsonFields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Engine;
using nlohmann::json;

namespace {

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
        const char* start;  // the caller's place
        std::vector<std::string> errors;
    };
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
    ASSERT_TRUE(ReadJson(tree, value, context)) << context.errors.front();
    EXPECT_EQ(tree.Id, 7);
    ASSERT_EQ(tree.Leaves.size(), 2u);
    EXPECT_EQ(tree.Leaves[0].Name, "a long name of a leaf");
    EXPECT_EQ(tree.Leaves[1].Name, "b");
    EXPECT_EQ(tree.ByKey.at(2).at(0).Count, 5);
    EXPECT_EQ(tree.Grid, (std::vector<std::vector<int32_t>>{{1, 2}, {}}));
    EXPECT_EQ(tree.One.Count, 9);
}

}  // namespace
