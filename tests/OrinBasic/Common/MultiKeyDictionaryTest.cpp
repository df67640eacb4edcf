#include "OrinBasic/Common/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace OrinBasic::Common {
namespace {

TEST(MultiKeyDictionary, TheFirstKeyMakesAnEmptyInnerMapAndContainsKeyLooksAtBoth) {
    MultiKeyDictionary<int, std::string, float> table;
    EXPECT_FALSE(table.ContainsKey(1, "a"));
    EXPECT_EQ(table.size(), 0u);  // asking does not make an inner map
    EXPECT_TRUE(table[1].empty());
    table[1]["a"] = 2.5f;
    EXPECT_TRUE(table.ContainsKey(1, "a"));
    EXPECT_FALSE(table.ContainsKey(1, "b"));
    EXPECT_FALSE(table.ContainsKey(2, "a"));
    EXPECT_EQ(table[1]["a"], 2.5f);
}

}  // namespace
}  // namespace OrinBasic::Common
