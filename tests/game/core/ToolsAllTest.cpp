#include <gtest/gtest.h>

#include <string>

#include "game/core/ToolsAll.h"

namespace {

TEST(ToolsAll, NumberToStringCutsToTheDigitBudget) {
    struct Case {
        int64_t value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {999, 3, "999"},     {1000, 3, "1K"},      {12345, 3, "12.3K"},    {1234567, 3, "1.23M"},
        {999999, 3, "999K"}, {2300000, 3, "2.3M"}, {123456789, 3, "123M"}, {1234567890, 3, "1230M"},
        {0, 3, "0"},         {-5000, 3, "-5000"},  {15999, 2, "15K"},      {1999, 1, "1K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolsAll::NumberToString(c.value, c.digits), c.text)
            << c.value << " with " << c.digits << " digits";
}

TEST(ToolsAll, RamonderStaysInItsHalfOpenRange) {
    for (int i = 0; i < 200; ++i) {
        int v = ToolsAll::Ramonder(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
    }
    EXPECT_EQ(ToolsAll::Ramonder(4, 5), 4);
    EXPECT_EQ(ToolsAll::Ramonder(7, 7), 7);
    EXPECT_EQ(ToolsAll::Ramonder(9, 2), 9);
}

}  // namespace
