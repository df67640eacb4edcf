#include "OrinBasic/Common/JsonMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OrinBasic/OrinGame/Base/DataBase.h"
#include "tests/support/LogCapture.h"

namespace OrinBasic::Common {
namespace {

struct Entry {
    int32_t Rank = 0;
    std::string NickName;
    static void Reflect(Engine::TypeBuilder<Entry>& t) {
        t.Name("Entry").Field("Rank", &Entry::Rank).Field("NickName", &Entry::NickName);
    }
};

// Members declared in an order that is not alphabetical, with mixed case.
class Sample : public JsonMessage {
public:
    int32_t zeta = 7;
    std::string Alpha = "a\"b\\c\n";
    float Num = 0.1f;
    bool On = true;
    std::vector<Entry> list;
    uint32_t Big = 4000000000u;

    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<Sample>(); }
    static void Reflect(Engine::TypeBuilder<Sample>& t) {
        t.Name("Sample")
            .Field("zeta", &Sample::zeta)
            .Field("Alpha", &Sample::Alpha)
            .Field("Num", &Sample::Num)
            .Field("On", &Sample::On)
            .Field("list", &Sample::list)
            .Field("Big", &Sample::Big);
    }
};

std::string Text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(JsonMessage, SerializeWritesCompactJsonInDeclarationOrderWithShortestFloats) {
    Sample s;
    s.list = {{1, "中"}, {2, ""}};
    EXPECT_EQ(Text(s.GetBytes()),
              R"({"zeta":7,"Alpha":"a\"b\\c\n","Num":0.1,"On":true,)"
              R"("list":[{"Rank":1,"NickName":"中"},{"Rank":2,"NickName":""}],"Big":4000000000})");
    MaybeBytes data;
    s.ToData(data);
    EXPECT_EQ(data, s.GetBytes());
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{12.5f, "12.5"}, Case{-3, "-3"}, Case{1e-7f, "1e-07"},
                          Case{3.4028235e38f, "3.4028235e+38"}, Case{0, "0"}}) {
        s.Num = c.value;
        s.list.clear();
        EXPECT_NE(Text(s.GetBytes()).find(std::string("\"Num\":") + c.text + ","),
                  std::string::npos)
            << Text(s.GetBytes());
    }
}

TEST(JsonMessage, TextThatIsNotUtf8AndNonFiniteNumbersAreLoggedAndWrittenSafely) {
    Engine::test::LogCapture log;
    Sample s;
    s.Alpha = std::string("ok\xff\xc0\x80") + "\xed\xa0\x80" + "\x01";
    s.Num = std::numeric_limits<float>::infinity();
    const std::string text = Text(s.GetBytes());
    EXPECT_NE(text.find("\"Alpha\":\"ok\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos);
    EXPECT_NE(text.find("\\u0001\""), std::string::npos);
    EXPECT_NE(text.find("\"Num\":null"), std::string::npos);
    EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Alpha: not valid UTF-8"), std::string::npos);
    EXPECT_NE(log.lines[0].find("Num: not a finite number"), std::string::npos);
}

TEST(JsonMessage, DeserializeIgnoresUnknownMembersKeepsDefaultsAndRefusesMalformedAnswers) {
    auto read = [](const std::string& text) {
        return JsonMessage::Deserialize<Sample>(Bytes(text.begin(), text.end()));
    };
    auto s = read(R"({"Num":2,"Extra":[1,2],"list":[{"Rank":3}],"zeta":-1})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->zeta, -1);
    EXPECT_EQ(s->Num, 2.0f);
    EXPECT_EQ(s->Alpha, "a\"b\\c\n");
    ASSERT_EQ(s->list.size(), 1u);
    EXPECT_EQ(s->list[0].Rank, 3);
    EXPECT_FALSE(JsonMessage::Deserialize<Sample>(std::nullopt));
    for (const std::string bad :
         {"", "{", "[1]", "null", "5", "{\"zeta\":\"x\"}", "\xff{}", "{\"Alpha\":\"\xc0\x80\"}"}) {
        Engine::test::LogCapture log;
        EXPECT_FALSE(read(bad)) << bad;
        EXPECT_EQ(log.lines.size(), 1u) << bad;
    }
}

TEST(JsonMessage, DataBaseCarriesKindTypeAndTheMachineId) {
    struct Stamped : OrinGame::Base::DataBase {
        const Engine::TypeInfo& MessageType() const override {
            return Engine::TypeOf<OrinGame::Base::DataBase>();
        }
    };
    Stamped m;
    EXPECT_EQ(Text(m.GetBytes()),
              R"({"KindID":1,"TypeID":1,"Machine":")" + CommonTool::GetMachineID() + "\"}");
}

}  // namespace
}  // namespace OrinBasic::Common
