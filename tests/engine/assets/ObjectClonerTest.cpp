/*
 * Clones small object trees with ObjectCloner and compares each copy with its source. Holder
 * carries one reflected field for each kind of value under test: plain data, references to objects
 * and a reference to another component. The fixture registers Holder for the length of a test,
 * because the cloner leaves out components whose class is not registered. The first test follows
 * every reference into the copy or out of it; the second covers the component left behind and a
 * null source.
 */
#include "engine/assets/ObjectCloner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::GameObject;

class Holder final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "ClonerHolder"; }
    // awokeWith is not among the reflected fields, so in a copy it shows what label held when that
    // copy's own Awake ran; "never" would mean that Awake did not run.
    void Awake() override { awokeWith = label; }
    std::string label;
    std::string awokeWith = "never";
    std::vector<int> numbers;
    Engine::Ref<GameObject> inside;
    Engine::Ref<GameObject> outside;
    Engine::Ref<Holder> peer;
    static void Reflect(Engine::TypeBuilder<Holder>& t) {
        t.Name("ClonerHolder")
            .Field("label", &Holder::label)
            .Field("numbers", &Holder::numbers)
            .Field("inside", &Holder::inside)
            .Field("outside", &Holder::outside)
            .Field("peer", &Holder::peer);
    }
};

class Unregistered final : public Engine::Component {};

class ObjectClonerTest : public ::testing::Test {
protected:
    // The registry is reached through static calls and not through the world, so the destructor
    // has to take the class out again.
    ObjectClonerTest() { Engine::ComponentRegistry::Register<Holder>("ClonerHolder"); }
    ~ObjectClonerTest() override { Engine::ComponentRegistry::Unregister("ClonerHolder"); }
    Engine::World world;
};

TEST_F(ObjectClonerTest, ObjectClonerCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* elsewhere = world.CreateGameObject("elsewhere");
    GameObject* source = world.CreateGameObject("card", parent);
    source->SetTag("Card");
    source->rectTransform()->SetAnchoredPosition({12, 34});
    source->rectTransform()->SetLocalScale({2, 2, 1});
    GameObject* child = world.CreateGameObject("label", source);
    child->SetActive(false);
    Holder* holder = source->AddComponent<Holder>();
    holder->label = "hello";
    holder->numbers = {1, 2};
    // inside lies within the cloned tree and outside beside it, so the copy must redirect the
    // first and keep the second as it is.
    holder->inside = child;
    holder->outside = elsewhere;
    Holder* childHolder = child->AddComponent<Holder>();
    holder->peer = childHolder;

    GameObject* copy = Engine::ObjectCloner::Clone(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    // The copy is appended behind the existing children of the source's parent.
    EXPECT_EQ(parent->children().back().get(), copy);
    EXPECT_EQ(copy->name(), "card");
    EXPECT_EQ(copy->tag(), "Card");
    EXPECT_FLOAT_EQ(copy->rectTransform()->anchoredPosition().x, 12);
    EXPECT_FLOAT_EQ(copy->rectTransform()->localScale().x, 2);
    ASSERT_EQ(copy->childCount(), 1u);
    GameObject* childCopy = copy->GetChild(0);
    EXPECT_FALSE(childCopy->activeSelf());

    Holder* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->label, "hello");
    EXPECT_EQ(copied->awokeWith, "hello");  // woke with its values set
    EXPECT_EQ(copied->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(copied->inside.Get(), childCopy);
    EXPECT_EQ(copied->outside.Get(), elsewhere);
    // A reference to a component is redirected too, to the Holder on the copied child.
    EXPECT_EQ(copied->peer.Get(), childCopy->GetComponent<Holder>());
    // The source is untouched.
    EXPECT_EQ(holder->inside.Get(), child);
}

TEST_F(ObjectClonerTest, ObjectClonerLeavesOutUnregisteredComponentsWithALogLine) {
    GameObject* source = world.CreateGameObject("thing");
    source->AddComponent<Unregistered>();
    source->AddComponent<Holder>();
    Engine::test::ProblemLogCapture problems;
    GameObject* copy = Engine::ObjectCloner::Clone(source);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy->GetComponent<Holder>(), nullptr);
    EXPECT_EQ(problems.Count("is not a registered component class"), 1);
    // A null source gives null back.
    EXPECT_EQ(Engine::ObjectCloner::Clone(nullptr), nullptr);
}

}  // namespace
