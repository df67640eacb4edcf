#include "OrinBasic/Common/SLinkList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "OrinBasic/Common/PlatformStorage.h"
#include "OrinBasic/Common/SFloat.h"
#include "OrinBasic/Common/SInt.h"
#include "OrinBasic/Common/SString.h"
#include "OrinBasic/Common/SStruct.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace OrinBasic::Common;

namespace {

// Every stored key and its text.
std::map<std::string, std::string> Stored(const Engine::KeyValueStore& store) {
    std::map<std::string, std::string> out;
    for (const Engine::StoredValue& v : store.Entries())
        out[v.key] = v.text;
    return out;
}

std::vector<std::string> Texts(const SLinkList<SString>& list) {
    std::vector<std::string> out;
    for (SString* s : list.ToList())
        out.push_back(s->Value());
    return out;
}

class SLinkListTest : public ::testing::Test {
protected:
    SLinkListTest() { list.Init(&storage, "L"); }
    SString* Add(const std::string& text) {
        SString* s = list.AddLast();
        s->SetValue(text);
        return s;
    }
    // The list as a fresh reader finds it in the store.
    std::vector<std::string> ReadBack() {
        SLinkList<SString> again;
        again.Init(&storage, "L");
        EXPECT_EQ(again.Count(), list.Count());
        return Texts(again);
    }

    Engine::MemoryKeyValueStore store;
    PlatformStorage storage{store};
    SLinkList<SString> list;
};

TEST_F(SLinkListTest, SLinkListAddLastStoresTheChainUnderItsKeys) {
    Add("a");
    Add("b");
    EXPECT_EQ(Stored(store), (std::map<std::string, std::string>{{"L_0", "a"},
                                                                 {"L_0_n", "L_1"},
                                                                 {"L_1", "b"},
                                                                 {"L_1_p", "L_0"},
                                                                 {"L_MaxId", "2"},
                                                                 {"L_Origin", "L_0"}}));
    SString* first = list.AddFirst();
    first->SetValue("z");
    EXPECT_EQ(Stored(store)["L_Origin"], "L_2");
    EXPECT_EQ(Stored(store)["L_2_n"], "L_0");
    EXPECT_EQ(Stored(store)["L_0_p"], "L_2");
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"z", "a", "b"}));
}

TEST_F(SLinkListTest, SLinkListNeverReusesElementNumbers) {
    SString* a = Add("a");
    SString* b = Add("b");
    list.Remove(a);
    list.Remove(b);
    EXPECT_EQ(Stored(store), (std::map<std::string, std::string>{{"L_MaxId", "2"}}));
    EXPECT_EQ(list.AddLast()->Key(), "L_2");
    EXPECT_EQ(Stored(store)["L_Origin"], "L_2");
}

TEST_F(SLinkListTest, SLinkListRemoveRelinksTheNeighbours) {
    SString* a = Add("a");
    SString* b = Add("b");
    SString* c = Add("c");
    list.Remove(b);
    auto keys = Stored(store);
    EXPECT_EQ(keys["L_0_n"], "L_2");
    EXPECT_EQ(keys["L_2_p"], "L_0");
    EXPECT_FALSE(keys.count("L_1") || keys.count("L_1_n") || keys.count("L_1_p"));
    list.Remove(c);
    EXPECT_FALSE(Stored(store).count("L_0_n"));
    SString stranger;  // a key the list does not hold: nothing
    stranger.Init(&storage, "L_9");
    list.Remove(&stranger);
    list.Remove(nullptr);
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.ToList(), (std::vector<SString*>{a}));
}

TEST_F(SLinkListTest, SLinkListMoveToAndSwitchReorderTheStoredChain) {
    struct Case {
        std::string what;
        std::function<void(SLinkList<SString>&, std::vector<SString*>&)> op;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"move last to 0", [](auto& l, auto& e) { l.MoveTo(e[3], 0); }, {"d", "a", "b", "c"}},
        {"move first to 2", [](auto& l, auto& e) { l.MoveTo(e[0], 2); }, {"b", "a", "c", "d"}},
        {"move first to 3", [](auto& l, auto& e) { l.MoveTo(e[0], 3); }, {"b", "c", "a", "d"}},
        {"move to own place", [](auto& l, auto& e) { l.MoveTo(e[1], 1); }, {"a", "b", "c", "d"}},
        {"move past the end", [](auto& l, auto& e) { l.MoveTo(e[1], 4); }, {"a", "b", "c", "d"}},
        {"move to -1", [](auto& l, auto& e) { l.MoveTo(e[1], -1); }, {"a", "b", "c", "d"}},
        {"switch ends", [](auto& l, auto& e) { l.Switch(e[0], e[3]); }, {"d", "b", "c", "a"}},
        {"switch neighbours", [](auto& l, auto& e) { l.Switch(e[2], e[1]); }, {"a", "c", "b", "d"}},
        {"switch with itself",
         [](auto& l, auto& e) { l.Switch(e[2], e[2]); },
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        list.Init(&storage, "L");
        std::vector<SString*> e = {Add("a"), Add("b"), Add("c"), Add("d")};
        c.op(list, e);
        EXPECT_EQ(Texts(list), c.order) << c.what;
        EXPECT_EQ(ReadBack(), c.order) << c.what;
        // Both directions of the chain agree with the order.
        SLinkList<SString> back;
        back.Init(&storage, "L");
        auto stored = Stored(store);
        std::vector<std::string> reverse;
        std::string k = back.ToList().back()->Key();
        for (; !k.empty(); k = stored.count(k + "_p") ? stored[k + "_p"] : "")
            reverse.insert(reverse.begin(), stored[k]);
        EXPECT_EQ(reverse, c.order) << c.what;
    }
}

TEST_F(SLinkListTest, SLinkListDeleteLeavesNoKey) {
    Add("a");
    Add("b");
    store.SetString("Other", "kept");
    list.Delete();
    EXPECT_EQ(Stored(store), (std::map<std::string, std::string>{{"Other", "kept"}}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.AddLast()->Key(), "L_0");
}

TEST(SLinkList, SLinkListReadsBackTheSameOrderFromAReopenedSqliteFile) {
    Engine::test::TempDir dir;
    const std::string path = dir / "save.sqlite";
    {
        auto file = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(file);
        PlatformStorage storage(*file);
        SLinkList<SString> list;
        list.Init(&storage, "L");
        for (const char* text : {"a", "b", "c"})
            list.AddLast()->SetValue(text);
        list.MoveTo(list.ToList()[2], 0);
        file->Save();
    }
    auto file = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(file);
    PlatformStorage storage(*file);
    SLinkList<SString> list;
    list.Init(&storage, "L");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(SLinkList, SLinkListReadEndsAHostileChainKeepingTheElementsReadSoFar) {
    struct Case {
        std::string what;
        std::map<std::string, std::string> links;  // E -> E_n
        int maxId;
        std::vector<std::string> order;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"loop to the first", {{"L_0", "L_1"}, {"L_1", "L_0"}}, 2, {"0", "1"}, "loops back"},
        {"self loop", {{"L_0", "L_0"}}, 5, {"0"}, "loops back"},
        {"longer than MaxId", {{"L_0", "L_1"}, {"L_1", "L_2"}}, 2, {"0", "1"}, "longer"},
        {"no MaxId", {{"L_0", "L_1"}}, 0, {}, "longer"},
    };
    for (const Case& c : cases) {
        Engine::MemoryKeyValueStore store;
        store.SetString("L_Origin", "L_0");
        if (c.maxId) store.SetInt("L_MaxId", c.maxId);
        for (int i = 0; i < 3; ++i)
            store.SetString("L_" + std::to_string(i), std::to_string(i));
        for (auto& [from, to] : c.links)
            store.SetString(from + "_n", to);
        PlatformStorage storage(store);
        Engine::test::ProblemLogCapture log;
        SLinkList<SString> list;
        list.Init(&storage, "L");
        EXPECT_EQ(Texts(list), c.order) << c.what;
        EXPECT_EQ(log.Count(c.logged), 1) << c.what << "\n" << log.Joined();
        // The list stays usable: a new element goes after the last one read.
        list.AddLast()->SetValue("new");
        EXPECT_EQ(Texts(list).back(), "new") << c.what;
    }
}

// Stands for a kill in the middle of an operation: the Nth write throws.
class DyingStorage final : public StorageBase {
public:
    explicit DyingStorage(Engine::KeyValueStore& store) : inner_(store), store_(store) {}
    int dieAt = 0;  // 0: never
    int writes = 0;
    void SetInt(const std::string& k, int v) override { Write(), inner_.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { Write(), inner_.SetFloat(k, v); }
    void SetSrting(const std::string& k, const std::string& v) override {
        Write(), inner_.SetSrting(k, v);
    }
    int GetInt(const std::string& k, int d) override { return inner_.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return inner_.GetFloat(k, d); }
    std::string GetSrting(const std::string& k, const std::string& d) override {
        return inner_.GetSrting(k, d);
    }
    void Delete(const std::string& k) override {
        if (store_.HasKey(k)) Write();
        inner_.Delete(k);
    }
    void Save() override {}
    Engine::KeyValueStore* transactions() override { return &store_; }

private:
    void Write() {
        if (++writes == dieAt) throw std::runtime_error("killed");
    }
    PlatformStorage inner_;
    Engine::KeyValueStore& store_;
};

TEST(SLinkList, SLinkListOperationIsKeptWholeOrNotAtAllWhenKilledMidway) {
    using Op = std::function<void(SLinkList<SString>&)>;
    const std::vector<std::pair<std::string, Op>> ops = {
        {"AddLast", [](auto& l) { l.AddLast(); }},
        {"AddFirst", [](auto& l) { l.AddFirst(); }},
        {"Remove", [](auto& l) { l.Remove(l.ToList()[1]); }},
        {"MoveTo", [](auto& l) { l.MoveTo(l.ToList()[2], 0); }},
        {"Switch", [](auto& l) { l.Switch(l.ToList()[0], l.ToList()[2]); }},
        {"Delete", [](auto& l) { l.Delete(); }},
    };
    for (const auto& [name, op] : ops) {
        for (int dieAt = 1;; ++dieAt) {
            Engine::MemoryKeyValueStore store;
            DyingStorage storage(store);
            SLinkList<SString> list;
            list.Init(&storage, "L");
            for (const char* text : {"a", "b", "c"})
                list.AddLast()->SetValue(text);
            const auto before = Stored(store);
            storage.writes = 0;
            storage.dieAt = dieAt;
            bool killed = false;
            try {
                op(list);
            } catch (const std::runtime_error&) {
                killed = true;
            }
            if (!killed) {
                EXPECT_GT(dieAt, 2) << name << " writes a single key";
                break;
            }
            EXPECT_EQ(Stored(store), before) << name << " killed at write " << dieAt;
        }
    }
}

struct Hero final : SStruct {
    SInt Level{5};
    SFloat Speed{1.5f};
    SString Name{"nobody"};
    const Engine::TypeInfo& FieldTable() const override { return Engine::TypeOf<Hero>(); }
    static void Reflect(Engine::TypeBuilder<Hero>& t) {
        t.Field("Level", &Hero::Level).Field("Speed", &Hero::Speed).Field("Name", &Hero::Name);
    }
};

// Fields whose keys would be the list's links, and one that is no persistent value.
struct Linked final : SStruct {
    SString n;
    SString p;
    SInt Count;
    int plain = 0;
    const Engine::TypeInfo& FieldTable() const override { return Engine::TypeOf<Linked>(); }
    static void Reflect(Engine::TypeBuilder<Linked>& t) {
        t.Field("n", &Linked::n)
            .Field("p", &Linked::p)
            .Field("Count", &Linked::Count)
            .Field("plain", &Linked::plain);
    }
};

TEST(SStruct, SStructReadsItsFieldsWithTheirDefaultsAndWritesOnlyChanges) {
    Engine::MemoryKeyValueStore store;
    PlatformStorage storage(store);
    Hero hero;
    hero.Init(&storage, "Hero");
    EXPECT_EQ(hero.Level.Value(), 5);
    EXPECT_EQ(hero.Name.Value(), "nobody");
    hero.Level.SetValue(5);
    EXPECT_TRUE(store.Entries().empty());
    hero.Level.SetValue(6);
    hero.Speed.SetValue(2.5f);
    EXPECT_EQ(Stored(store),
              (std::map<std::string, std::string>{{"Hero_Level", "6"}, {"Hero_Speed", "2.5"}}));
    Hero again;
    again.Init(&storage, "Hero");
    EXPECT_EQ(again.Level.Value(), 6);
    EXPECT_FLOAT_EQ(again.Speed.Value(), 2.5f);
    again.Delete();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(again.Level.Value(), 5);
}

TEST(SStruct, SStructListElementRefusesLinkNamedFieldsAndTheChainSurvives) {
    Engine::MemoryKeyValueStore store;
    PlatformStorage storage(store);
    Engine::test::ProblemLogCapture log;
    SLinkList<Linked> list;
    list.Init(&storage, "L");
    Linked* first = list.AddLast();
    Linked* second = list.AddLast();
    first->n.SetValue("overwrite?");
    first->Count.SetValue(3);
    EXPECT_EQ(log.Count("the list's link key"), 4);  // n and p of both elements
    EXPECT_EQ(log.Count("plain no suppot!"), 2);
    EXPECT_EQ(Stored(store)["L_0_n"], "L_1");
    EXPECT_EQ(Stored(store)["L_0_Count"], "3");
    SLinkList<Linked> again;
    again.Init(&storage, "L");
    EXPECT_EQ(again.Count(), 2);
    EXPECT_EQ(again.ToList()[1]->Key(), second->Key());

    // Outside a list the same fields are ordinary.
    Linked alone;
    alone.Init(&storage, "Alone");
    alone.n.SetValue("x");
    EXPECT_EQ(Stored(store)["Alone_n"], "x");
}

TEST(SInt, SIntWithoutAStoreReadsAndWritesNothing) {
    SInt loose{7};
    loose.SetValue(8);
    loose.Read();
    EXPECT_EQ(loose.Value(), 8);
    loose.Delete();
    EXPECT_EQ(loose.Value(), 7);
    SString text;
    text.SetValue("x");
    EXPECT_EQ(text.Value(), "x");
}

}  // namespace
