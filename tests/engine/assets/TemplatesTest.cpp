/*
 * Writes template files as JSON into a temporary content root, instantiates them in a world and
 * checks the object tree and the log lines that result. A path leads to a parsed template, which
 * is cached until Resources::ClearCache, and each instantiation builds new objects from it. Log
 * captures must be alive before the call they watch, and the components' life cycle is read from
 * the shared Events() list. The tests go from plain trees over references, nesting and overrides
 * to reloads, content errors, depth limits and templates that create themselves.
 */
#include "engine/assets/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/TestComponents.h"

using namespace Engine;
using namespace AssetsTest;

namespace {

// Members are destroyed in reverse order, so world, declared after content, is torn down while the
// temporary content root is still in place.
class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        // Events() is shared between tests, so entries left by an earlier one would spoil the
        // exact comparisons.
        Events().clear();
    }
    // Without a parent the new object becomes a root of the world.
    GameObject* Make(const std::string& path, GameObject* parent = nullptr) {
        return Templates::Instantiate(path, parent);
    }
    TempContent content;
    World world;
};

TEST_F(TemplatesTest, RenderLayersComeFromTheFileAndBadOnesAreReported) {
    content.Write("UI/Layers.prefab", R"({
        "layer": 5,
        "children": [{"name": "Low", "layer": -1}, {"name": "High", "layer": 32},
                     {"name": "Text", "layer": "UI"}, {"name": "Plain"}]
    })");
    LogCapture log;
    GameObject* root = Make("Assets/Resources/UI/Layers.prefab");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layer(), 5);
    // A layer of -1, a layer of 32 and a layer given as a string all fall back to 0. Plain names
    // no layer and also gets 0, so the 5 of its parent is not inherited. Only the three bad values
    // are logged.
    for (const char* child : {"Low", "High", "Text", "Plain"})
        EXPECT_EQ(root->Find(child)->layer(), 0) << child;
    EXPECT_EQ(log.lines.size(), 3u) << log.Joined();
}

TEST_F(TemplatesTest, BuildsTheTreeWithNamesTagsFlagsRectsAndProperties) {
    content.Write("UI/Card.prefab", R"({
        "tag": "Card",
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                 "sizeDelta": [-20, 120], "anchoredPosition": [5, -6, 7], "localScale": [2, 2, 1]},
        "components": [{"type": "Label", "enabled": false,
                        "properties": {"text": "hi", "size": 28, "color": "#FF000080",
                                       "mode": "Loud"}}],
        "children": [
            {"name": "Body", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                      "offsetMin": [10, 20], "offsetMax": [-30, -40]}},
            {"name": "Hidden", "active": false, "children": [{}]}
        ]
    })");
    LogCapture log;
    GameObject* root = Make("Assets/Resources/UI/Card.prefab");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    EXPECT_EQ(root->name(), "Card");  // the file's last segment
    EXPECT_EQ(root->tag(), "Card");
    RectTransform* rect = root->rectTransform();
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->pivot(), Vector2(0, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(-20, 120));
    // A third number in anchoredPosition sets z; with two numbers, as the nesting test shows, z is
    // left alone.
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(5, -6, 7));
    EXPECT_EQ(rect->localScale(), Vector3(2, 2, 1));

    Label* label = root->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->text, "hi");
    EXPECT_EQ(label->size, 28);
    // The last two hex digits are the alpha: 0x80 is 128.
    EXPECT_EQ(label->color, Color::FromRGBA8(255, 0, 0, 128));
    // An enum property is written as the name of its member.
    EXPECT_EQ(label->mode, Mode::Loud);

    ASSERT_EQ(root->childCount(), 2u);
    RectTransform* body = root->Find("Body")->rectTransform();
    EXPECT_EQ(body->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(body->offsetMax(), Vector2(-30, -40));
    GameObject* hidden = root->GetChild(1);
    EXPECT_FALSE(hidden->activeSelf());
    ASSERT_EQ(hidden->childCount(), 1u);
    // The child written as {} has no name in the file and gets this default one.
    EXPECT_EQ(hidden->GetChild(0)->name(), "GameObject");
    // Its own active flag was not written; it is inactive because Hidden above it is.
    EXPECT_FALSE(hidden->GetChild(0)->activeInHierarchy());
}

// A reference is written as a path of object names from the root of its file. ":Type" after the
// path picks a component by class, and "." stands for the root itself. The field's type decides
// whether the object or one of its components is stored.
TEST_F(TemplatesTest, ReferencesResolveByPathFromTheFileRoot) {
    content.Write("UI/Panel.prefab", R"({
        "name": "Panel",
        "components": [{"type": "Panel", "properties": {
            "Body": "Body", "One": "Body/Label", "Any": "Body/Label:Badge",
            "Count": "Body/Label", "Frame": ".", "Items": ["Body/Label", "Body/Other:Label"],
            "Speed": 2.5}}],
        "children": [{"name": "Body", "children": [
            {"name": "Label", "components": [{"type": "Label", "properties": {"text": "a"}},
                                             {"type": "Badge"}]},
            {"name": "Other", "components": [{"type": "Label"}]}]}]
    })");
    LogCapture log;
    GameObject* root = Make("UI/Panel");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
    Panel* panel = root->GetComponent<Panel>();
    GameObject* labelObject = root->Find("Body/Label");
    EXPECT_EQ(panel->Body.Get(), root->Find("Body"));
    EXPECT_EQ(panel->One.Get(), labelObject->GetComponent<Label>());
    EXPECT_EQ(panel->Any.Get(), labelObject->GetComponent<Badge>());
    // Body/Label carries a Label and then a Badge. Count names no class and cannot hold a Label,
    // so the search goes on to the Badge.
    EXPECT_EQ(panel->Count.Get(), labelObject->GetComponent<Badge>());  // first it can hold
    // "." led to the root object, and this field took its RectTransform.
    EXPECT_EQ(panel->Frame.Get(), root->rectTransform());
    ASSERT_EQ(panel->Items.size(), 2u);
    EXPECT_EQ(panel->Items[1].Get(), root->Find("Body/Other")->GetComponent<Label>());
    EXPECT_FLOAT_EQ(panel->Speed, 2.5f);

    // Every instance refers to its own objects.
    GameObject* second = Make("UI/Panel");
    EXPECT_EQ(second->GetComponent<Panel>()->One->gameObject(), second->Find("Body/Label"));
}

TEST_F(TemplatesTest, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
    // The paths "Frame" and "." are meant from this file's root, wherever the file is nested and
    // whatever name it gets there.
    content.Write("UI/Common/Head.prefab", R"({
        "name": "Head", "tag": "Head", "rect": {"sizeDelta": [80, 80], "anchoredPosition": [1, 2, 3]},
        "components": [{"type": "Panel", "properties": {"One": "Frame", "Body": "."}}],
        "children": [{"name": "Frame", "components": [{"type": "Label", "properties": {"text": "inner"}}]}]
    })");
    // Three uses of the same nested file: one with a new name, flag, position and component, one
    // with an extra child and an override, and one with nothing added. The outer paths use the
    // names given here, such as Left/Frame, and not the nested file's own name Head.
    content.Write("UI/Card.prefab", R"({
        "components": [{"type": "Panel", "properties": {"One": "Left/Frame", "Items": ["Right/Frame", "Right/Extra"]}}],
        "children": [
            {"template": "UI/Common/Head", "name": "Left", "active": false,
             "rect": {"anchoredPosition": [10, 20]},
             "components": [{"type": "Badge", "properties": {"count": 4}}]},
            {"template": "Assets/Resources/UI/Common/Head.prefab", "name": "Right",
             "children": [{"name": "Extra", "components": [{"type": "Label"}]}]},
            {"template": "UI/Common/Head"}
        ],
        "overrides": [{"path": "Right/Frame", "type": "Label", "properties": {"text": "outer"}}]
    })");
    LogCapture log;
    GameObject* root = Make("UI/Card");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
    ASSERT_EQ(root->childCount(), 3u);

    GameObject* left = root->GetChild(0);
    EXPECT_EQ(left->name(), "Left");
    // The tag was not written beside "template", so the nested file's tag stays.
    EXPECT_EQ(left->tag(), "Head");
    EXPECT_FALSE(left->activeSelf());
    // The override gave x and y; z and the size come from the nested file.
    EXPECT_EQ(left->rectTransform()->anchoredPosition3D(), Vector3(10, 20, 3));
    EXPECT_EQ(left->rectTransform()->sizeDelta(), Vector2(80, 80));
    EXPECT_EQ(left->GetComponent<Badge>()->count, 4);
    // Components of the nested file come first, then those written beside "template".
    EXPECT_NE(dynamic_cast<Panel*>(left->components()[1].get()), nullptr);
    Panel* leftPanel = left->GetComponent<Panel>();
    EXPECT_EQ(leftPanel->Body.Get(), left);  // "." is the nested file's root
    EXPECT_EQ(leftPanel->One->gameObject(), left->Find("Frame"));
    EXPECT_EQ(leftPanel->One->text, "inner");

    GameObject* right = root->GetChild(1);
    // The Panel inside Right points at Right's own Frame, just as the one in Left points at
    // Left's.
    EXPECT_EQ(right->GetComponent<Panel>()->One->gameObject(), right->Find("Frame"));
    // The override reaches only the instance its path names: the Frame under Left still says
    // "inner".
    EXPECT_EQ(right->Find("Frame")->GetComponent<Label>()->text, "outer");
    ASSERT_EQ(right->childCount(), 2u);
    // Children written beside "template" come after the nested file's own, here behind Frame.
    EXPECT_EQ(right->GetChild(1)->name(), "Extra");
    EXPECT_EQ(root->GetChild(2)->name(), "Head");  // no name: the nested root's

    Panel* outer = root->GetComponent<Panel>();
    EXPECT_EQ(outer->One->gameObject(), left->Find("Frame"));
    ASSERT_EQ(outer->Items.size(), 2u);
    // Outer references can reach both an object from the nested file and one added beside it.
    EXPECT_EQ(outer->Items[0]->gameObject(), right->Find("Frame"));
    EXPECT_EQ(outer->Items[1]->gameObject(), right->Find("Extra"));
}

// The same label is overridden at three levels, and its path grows by one name at each: L, I/L,
// M/I/L. The text goes from "own" over "inner" and "middle" to "outer", so the outermost file has
// the last word.
TEST_F(TemplatesTest, AnOuterOverrideWinsOverAnInnerOne) {
    content.Write(
        "UI/Inner.prefab",
        R"({"children": [{"name": "L", "components": [{"type": "Label", "properties": {"text": "own"}}]}],
        "overrides": [{"path": "L", "type": "Label", "properties": {"text": "inner", "size": 3}}]})");
    content.Write("UI/Middle.prefab", R"({"children": [{"template": "UI/Inner", "name": "I"}],
        "overrides": [{"path": "I/L", "type": "Label", "properties": {"text": "middle"}}]})");
    content.Write("UI/Outer.prefab", R"({"children": [{"template": "UI/Middle", "name": "M"}],
        "overrides": [{"path": "M/I/L", "type": "Label", "properties": {"text": "outer"}}]})");
    GameObject* root = Make("UI/Outer");
    Label* label = root->Find("M/I/L")->GetComponent<Label>();
    EXPECT_EQ(label->text, "outer");
    // Overrides are merged property by property: the outer ones set only the text, so the size
    // given by the innermost override stays.
    EXPECT_EQ(label->size, 3);
    // Building Outer has not changed Middle, which still ends at its own override.
    EXPECT_EQ(Make("UI/Middle")->Find("I/L")->GetComponent<Label>()->text, "middle");
}

TEST_F(TemplatesTest, NestingCycleIsReportedOnceAndCutWhereItCloses) {
    // A nests B as ToB, and B nests A again as ToA. The build has to stop at ToA, or it would go
    // on without end.
    content.Write("UI/A.prefab", R"({"children": [{"name": "ToB", "template": "UI/B"}]})");
    content.Write("UI/B.prefab", R"({"children": [{"name": "ToA", "template": "UI/A",
                                                   "components": [{"type": "Badge"}]}]})");
    content.Write("UI/Self.prefab", R"({"children": [{"name": "Me", "template": "UI/Self"}]})");
    LogCapture log;
    GameObject* a = Make("UI/A");
    ASSERT_NE(a, nullptr);
    GameObject* cut = a->Find("ToB/ToA");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->childCount(), 0u);                // A is not built again inside B
    EXPECT_NE(cut->GetComponent<Badge>(), nullptr);  // what B writes beside it stays
    ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_EQ(log.lines[0],
              "template 'UI/B': object 'ToA' nests template 'UI/A', which contains itself "
              "(nesting cycle UI/A -> UI/B -> UI/A); the nested template is skipped here");

    Make("UI/A");
    EXPECT_EQ(log.lines.size(), 1u);  // reported once per run

    // The shortest cycle, a file that nests itself. The root is built, the child Me is kept empty,
    // and this different cycle gets a log line of its own.
    GameObject* self = Make("UI/Self");
    EXPECT_EQ(self->Find("Me")->childCount(), 0u);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("nesting cycle UI/Self -> UI/Self"), std::string::npos);
}

TEST_F(TemplatesTest, MissingNestedTemplateLeavesAPlainObjectAndOneLine) {
    content.Write("UI/Host.prefab", R"({"children": [{"name": "Slot", "template": "UI/Gone",
        "rect": {"sizeDelta": [5, 5]}}]})");
    LogCapture log;
    GameObject* root = Make("UI/Host");
    GameObject* slot = root->Find("Slot");
    ASSERT_NE(slot, nullptr);
    // What the host writes beside "template" is applied even though there is no nested file to
    // apply it to.
    EXPECT_EQ(slot->rectTransform()->sizeDelta(), Vector2(5, 5));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "template 'UI/Host': object 'Slot' nests template 'UI/Gone', which "
              "does not exist (no file " +
                  content.Folder() + "/UI/Gone.prefab); the object is kept without it");
}

TEST_F(TemplatesTest, AwakeAndOnEnableRunAfterEverythingIsSetInCreationOrder) {
    content.Write("UI/Life.prefab", R"({
        "name": "Root",
        "components": [{"type": "Panel", "properties": {"One": "B/C", "Body": "B"}}],
        "children": [
            {"name": "A", "components": [{"type": "Label"}]},
            {"name": "B", "children": [{"name": "C", "components": [{"type": "Label", "properties": {"text": "set"}}]}]},
            {"name": "Off", "active": false, "components": [{"type": "Label"}]},
            {"name": "D", "components": [{"type": "Label"}]}
        ]
    })");
    GameObject* root = Make("UI/Life");
    // Root's Awake already sees the text of C, an object further down the tree, so all values and
    // references are set before the first Awake. Then the order is depth first, and each object
    // gets Awake and OnEnable before the next one starts. Off is inactive and gets neither.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Root One=C:set Body=B", "OnEnable Root",
                                                  "Awake A", "OnEnable A", "Awake C", "OnEnable C",
                                                  "Awake D", "OnEnable D"}));
    Events().clear();
    world.Step();
    // Start waits for the world's next step, and Off is still left out of it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Start A", "Start C", "Start D"}));
    Events().clear();
    root->Find("Off")->SetActive(true);
    // Activating the object runs both calls inside SetActive, before any further step.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Off", "OnEnable Off"}));
}

TEST_F(TemplatesTest, InstancesGoUnderTheParentAndTemplatesParseOnce) {
    content.Write("UI/Item.prefab", R"({"name": "Item"})");
    GameObject* list = world.CreateGameObject("List");
    GameObject* item = Make("UI/Item", list);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(list->Find("Item"), item);
    // The short and the full spelling of a path lead to the same cached template object, not to
    // two equal ones.
    EXPECT_EQ(Templates::Load("UI/Item"), Templates::Load("Assets/Resources/UI/Item.prefab"));

    LogCapture log;
    EXPECT_EQ(Make("UI/Nothing"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("template 'UI/Nothing' does not exist"), std::string::npos);
    EXPECT_EQ(Templates::Load("UI/Nothing"), nullptr);  // a plain load of a missing file is quiet
    EXPECT_EQ(log.lines.size(), 1u);
}

// A class a test registers only after a template naming it was first instantiated.
class LateClass : public Component {
public:
    // Stays 0 unless the template's properties are applied, so the 3 found at the end of the test
    // must have come from the file.
    int32_t count = 0;
    std::string_view TypeName() const override { return "LateClass"; }
    static void Reflect(TypeBuilder<LateClass>& t) { t.Field("count", &LateClass::count); }
};

// Instances are built from a compiled form of the template; what the files and the registry
// say after a hot reload (the cache cleared) or a new registration reaches the next instance,
// also of a template object parsed before the reload.
TEST_F(TemplatesTest, InstancesFollowAReloadAndANewlyRegisteredClass) {
    content.Write("UI/Head.prefab",
                  R"({"components": [{"type": "Label", "properties": {"text": "old head"}}]})");
    content.Write("UI/Card.prefab", R"({
        "components": [{"type": "Label", "properties": {"text": "old card"}},
                       {"type": "LateClass", "properties": {"count": 3}},
                       {"type": "Panel", "properties": {"One": "Head"}}],
        "children": [{"template": "UI/Head"}]})");
    // Puts the label of the card and that of its nested head into one string, so a single
    // comparison shows which version of each file an instance was built from.
    auto texts = [](GameObject* root) {
        return root->GetComponent<Label>()->text + " / " +
               root->Find("Head")->GetComponent<Label>()->text;
    };
    LogCapture log;
    GameObject* first = Make("UI/Card");
    EXPECT_EQ(texts(first), "old card / old head");
    // The class is not registered yet: the component is skipped with a log line, and the rest of
    // the card is built as usual.
    EXPECT_EQ(first->GetComponent<LateClass>(), nullptr);
    EXPECT_EQ(log.Count("unknown component class `LateClass`"), 1) << log.Joined();
    // Keeps the parsed old card alive beyond the cache clearing below.
    std::shared_ptr<const Template> before = Templates::Load("UI/Card");

    content.Write("UI/Head.prefab",
                  R"({"components": [{"type": "Label", "properties": {"text": "new head"}}]})");
    content.Write("UI/Card.prefab", R"({
        "components": [{"type": "Label", "properties": {"text": "new card"}}],
        "children": [{"template": "UI/Head"}]})");
    EXPECT_EQ(texts(Make("UI/Card")), "old card / old head");  // parsed once for the run
    // From here on a path is read from its file again. Without this call the rewritten files have
    // no effect, as the check before it shows.
    Resources::ClearCache();
    EXPECT_EQ(texts(Make("UI/Card")), "new card / new head");
    GameObject* old = Templates::Instantiate(*before);
    // The held template keeps the contents of its own file, but the head it nests is looked up
    // afresh. That gives a mix of old card and new head.
    EXPECT_EQ(texts(old), "old card / new head");
    // The card's reference into the head has to be resolved against the newly built head as well.
    EXPECT_EQ(old->GetComponent<Panel>()->One.Get(), old->Find("Head")->GetComponent<Label>());

    // The same template object now yields the component it had to skip before, with no reload in
    // between.
    ComponentRegistry::Register<LateClass>("LateClass");
    GameObject* registered = Templates::Instantiate(*before);
    // Comes before the ASSERT below, which leaves the test when it fails and would otherwise leave
    // the class registered. The component already built stays usable.
    ComponentRegistry::Unregister("LateClass");
    ASSERT_NE(registered->GetComponent<LateClass>(), nullptr);
    EXPECT_EQ(registered->GetComponent<LateClass>()->count, 3);
    // Unregistering counts for the next instance too: the component is left out again.
    EXPECT_EQ(Templates::Instantiate(*before)->GetComponent<LateClass>(), nullptr);
}

// Each broken template gives exactly one log line, however often it is instantiated, and the
// rest of the tree is still built.
TEST_F(TemplatesTest, EachContentErrorGivesOneLineAndSkipsOnlyTheItem) {
    struct Case {
        const char* body;      // the root's members after a Body/Label pair of children
        const char* expected;  // the one log line, or a part of it
    };
    // Gives every case a valid Body/Label that carries a Label and no Badge. Cases 2 and 3 rely on
    // the missing Badge, and the loop checks that this part of the tree survives each error.
    const char* children =
        R"("children": [{"name": "Body", "children": [{"name": "Label", "components": [{"type": "Label"}]}]}])";
    // The position in this table gives the file name, and some expected lines contain it: the
    // first override case is number 15 and expects UI/Case15. Add new cases at the end, or
    // renumber those lines. The misspelt names such as Lable, txet and chidren are the errors
    // under test and must stay.
    const Case cases[] = {
        {R"("components": [{"type": "UI_ToAi", "properties": {"One": "Body/Label"}}])",
         "template 'UI/Case0': object '(root)' has unknown component class `UI_ToAi`"},
        {R"("components": [{"type": "Panel", "properties": {"One": "Body/Lable"}}])",
         "template 'UI/Case1' has no object 'Body/Lable' for field `One` of `Panel`"},
        {R"("components": [{"type": "Panel", "properties": {"Count": "Body/Label:Badge"}}])",
         "template 'UI/Case2' has no component `Badge` on 'Body/Label' for field `Count` of "
         "`Panel`"},
        {R"("components": [{"type": "Panel", "properties": {"Count": "Body/Label"}}])",
         "template 'UI/Case3': object 'Body/Label' has no component that field `Count` of "
         "`Panel` can hold"},
        {R"("components": [{"type": "Panel", "properties": {"One": 5}}])",
         "field `One` of `Panel` takes a path such as"},
        {R"("components": [{"type": "Panel", "properties": {"Items": ["Body/Label", "Nope"]}}])",
         "has no object 'Nope' for field `Items[1]` of `Panel`"},
        {R"("components": [{"type": "Label", "properties": {"size": "big"}}])",
         "template 'UI/Case6': object '(root)', component `Label`: size: expected a 32-bit "
         "integer, got a string (skipped)"},
        {R"("components": [{"type": "Label", "properties": {"mode": "Shouting"}}])",
         "mode: 'Shouting' is not a member"},
        {R"("components": [{"type": "Label", "properties": {"txet": "x"}}])",
         "component `Label`: no property `txet`"},
        {R"("components": [{"type": "Label", "properties": 3}])",
         "\"properties\" of `Label` must be an object"},
        {R"("components": [{"properties": {}}])", "components[0] needs a \"type\""},
        {R"("rect": {"sizeDelta": "wide"})", "rect.sizeDelta: expected [x, y], got a string"},
        {R"("rect": {"size": [1, 2]})", "unknown rect member \"size\""},
        {R"("active": "yes")", "\"active\" must be true or false"},
        {R"("chidren": [])", "unknown object member \"chidren\""},
        {R"("overrides": [{"path": "Body/None", "type": "Label", "properties": {}}])",
         "template 'UI/Case15' has no object 'Body/None' for the override of `Label`"},
        {R"("overrides": [{"path": "Body", "type": "Label", "properties": {}}])",
         "has no component `Label` on 'Body' for an override"},
        {R"("template": 7)", "\"template\" must be a template path"},
        {R"("template": "../outside")", "must name a template inside the content folder"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = "UI/Case" + std::to_string(n++);
        // Joins the shared children and the case's own members into one root object, so each body
        // has to be a list of members without braces.
        content.Write(path + ".prefab", std::string("{") + children + ", " + c.body + "}");
        LogCapture log;
        GameObject* root = Make(path);
        ASSERT_NE(root, nullptr) << c.body;
        EXPECT_NE(root->Find("Body/Label"), nullptr) << c.body;
        // A second instance of the same broken template must add no line to the one already
        // logged.
        Make(path);
        ASSERT_EQ(log.lines.size(), 1u) << c.body << "\n" << log.Joined();
        // Some cases give only a part of the message, so the text is searched for and not compared
        // whole.
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
    }
}

TEST_F(TemplatesTest, FilesThatAreNotATreeDoNotLoadAndSayWhy) {
    // The comma before the closing brace makes this invalid JSON. The next file is valid JSON, but
    // its top level is an array.
    content.Write("UI/Broken.prefab", R"({"name": "x",})");
    content.Write("UI/List.prefab", R"([{"name": "x"}])");
    LogCapture log;
    EXPECT_EQ(Make("UI/Broken"), nullptr);
    // Asking again for a file that failed to parse is quiet: three calls leave two lines.
    EXPECT_EQ(Make("UI/Broken"), nullptr);
    EXPECT_EQ(Make("UI/List"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u) << log.Joined();
    // rfind with position 0 matches only at the start, so the line must begin with the file's
    // name.
    EXPECT_EQ(log.lines[0].rfind(content.Folder() + "/UI/Broken.prefab: parse error at line 1", 0),
              0u);
    EXPECT_NE(log.lines[1].find("template 'UI/List': the file must hold one object"),
              std::string::npos);
}

TEST_F(TemplatesTest, FilesNestedTooDeepDoNotLoadAndSayWhy) {
    // Deep enough to overflow the stack of anything that follows the nesting all the way down:
    // the object tree itself, or the JSON of one component's properties.
    std::string tree, properties;
    // Each round opens an object and an array, so with the {} in the middle the text nests 40001
    // levels deep, against the 256 allowed.
    for (int i = 0; i < 20000; ++i)
        tree += R"({"name": "N", "children": [)";
    tree += "{}";
    for (int i = 0; i < 20000; ++i)
        tree += "]}";
    properties = R"({"components": [{"type": "Label", "properties": {"text": )";
    // The object tree of this file is a single object; only the property value is deep. The
    // closing brackets end properties, the component, the component list and the root, in that
    // order.
    properties += std::string(150000, '[') + std::string(150000, ']') + "}}]}";
    content.Write("UI/Deep.prefab", tree);
    content.Write("UI/DeepProperties.prefab", properties);
    content.Write("UI/Holder.prefab", R"({"children": [{"name": "In", "template": "UI/Deep"}]})");
    LogCapture log;
    EXPECT_EQ(Make("UI/Deep"), nullptr);
    EXPECT_EQ(Make("UI/DeepProperties"), nullptr);
    // A file that nests one which does not load still builds, and the child In is kept without
    // contents.
    GameObject* holder = Make("UI/Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Find("In")->childCount(), 0u);
    // One line for each of the two deep files and one for the nesting in Holder. The depth error
    // of UI/Deep is not logged a second time when Holder asks for it.
    ASSERT_EQ(log.lines.size(), 3u) << log.Joined();
    for (const char* file : {"/UI/Deep.prefab: ", "/UI/DeepProperties.prefab: "})
        EXPECT_EQ(log.Count(content.Folder() + file +
                            "objects and arrays nest more than 256 levels deep"),
                  1)
            << log.Joined();
    EXPECT_TRUE(log.Contains("nests template 'UI/Deep', which does not load")) << log.Joined();
}

TEST_F(TemplatesTest, ATreeTooDeepToBuildIsCutWithOneLine) {
    // Nesting deeper than a file may carry, built in memory.
    nlohmann::json node = {{"name", "N"}};
    // Each round wraps the tree in one more parent, so 300 rounds around the first node give a
    // chain of 301 objects.
    for (int i = 0; i < 300; ++i)
        node = {{"name", "N"}, {"children", nlohmann::json::array({node})}};
    LogCapture log;
    // Parse takes the JSON value directly, so the depth limit met when a file is loaded does not
    // stop it and the limit on building is what gets tested.
    auto tpl = Template::Parse(node, "UI/Deep");
    ASSERT_NE(tpl, nullptr);
    GameObject* root = Templates::Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    // The root counts as level 1, and each step down the only child adds one.
    int levels = 1;
    for (GameObject* o = root; o->childCount() > 0; o = o->GetChild(0))
        ++levels;
    // The top 256 objects are built and the 45 below them are dropped, with one line for the whole
    // cut and not one per object.
    EXPECT_EQ(levels, 256);
    ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_NE(log.lines[0].find("template 'UI/Deep': object 'N' lies more than 256 objects deep"),
              std::string::npos)
        << log.lines[0];
}

TEST_F(TemplatesTest, ATemplateCreatedAgainWhileItIsBeingCreatedIsSkippedWithOneLine) {
    // The bootstrap's scene opens the hub from Awake; a hub that nests the scene would open it
    // again, and so on for ever.
    content.Write("Scenes/Main.prefab", R"({"children": [{"name": "Main",
        "components": [{"type": "Opener", "properties": {"open": "UI/Hub"}}]}]})");
    content.Write("UI/Hub.prefab", R"({"children": [{"name": "Background",
        "template": "Scenes/Main"}]})");
    // A screen whose own component opens the screen again, directly or from a nested template.
    content.Write("UI/Self.prefab",
                  R"({"components": [{"type": "Opener", "properties": {"open": "UI/Self"}}]})");
    // Here the loop goes through a nested file: building Outer builds Inner inside it, and Inner's
    // component then asks for Outer.
    content.Write("UI/Outer.prefab", R"({"children": [{"name": "In", "template": "UI/Inner"}]})");
    content.Write("UI/Inner.prefab",
                  R"({"components": [{"type": "Opener", "properties": {"open": "UI/Outer"}}]})");
    struct Case {
        const char* path;
        // Scenes/Main leaves two, the scene and the hub its component opened. In the other cases
        // the inner instance is refused, so only the outer one remains.
        size_t roots;  // scene roots the instantiation leaves
        const char* line;
    };
    const Case cases[] = {
        {"Scenes/Main", 2,
         "template 'UI/Hub': object 'Background' nests template 'Scenes/Main', which is being "
         "created around it (Scenes/Main -> UI/Hub -> Scenes/Main: a component's Awake creates "
         "this template, which would never end); the nested template is skipped here"},
        {"UI/Self", 1,
         "template 'UI/Self' is created again while it is being created (UI/Self -> UI/Self: a "
         "component's Awake or a nested template creates it, which would never end); the inner "
         "instance is skipped"},
        {"UI/Outer", 1,
         "template 'UI/Outer' is created again while it is being created (UI/Outer -> UI/Outer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Removes the objects of the case before, so the roots counted below belong to this case
        // alone.
        world.Shutdown();
        LogCapture log;
        // The second run shows that the mark of being created is taken off once an instantiation
        // ends; otherwise the template would be refused from then on.
        for (int run = 0; run < 2; ++run) {
            Events().clear();
            ASSERT_NE(Make(c.path), nullptr);
            // Exactly one opener may run in each run. A second entry would mean that the refused
            // instance had been built after all and its Awake had run.
            EXPECT_EQ(
                std::count_if(Events().begin(), Events().end(),
                              [](const std::string& e) { return e.find(" opens ") != e.npos; }),
                1)
                << ::testing::PrintToString(Events());
        }
        // Both runs built the same (the second is not refused), and the loop was reported once.
        EXPECT_EQ(world.roots().size(), 2 * c.roots);
        ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
        // The line must start with the expected text; the last case gives only the beginning of
        // its message.
        EXPECT_EQ(log.lines[0].rfind(c.line, 0), 0u) << log.lines[0];
    }
    // The hub on its own nests the scene, which opens the hub: the cycle closes one step later.
    world.Shutdown();
    LogCapture log;
    GameObject* hub = Make("UI/Hub");
    ASSERT_NE(hub, nullptr);
    // The scene inside the hub is built in full, since it is not being created at that point. Its
    // component then asks for the hub, which is, and that request is refused.
    EXPECT_NE(hub->Find("Background/Main"), nullptr);
    // The refused hub leaves no second root behind.
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(log.Count("template 'UI/Hub' is created again while it is being created"), 1)
        << log.Joined();
}

// Does not use the fixture, because its world member would be the running world this test has to
// do without.
TEST(TemplatesWithoutWorld, InstantiateCreatesNothingAndSaysWhy) {
    TempContent content;
    content.Write("UI/Item.prefab", R"({"children": [{}, {}]})");
    // Loading and parsing work without a world; only building objects needs one.
    auto tpl = Templates::Load("UI/Item");
    ASSERT_NE(tpl, nullptr);
    // The root and its two empty children.
    EXPECT_EQ(tpl->objectCount(), 3u);
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate(*tpl), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no world is running"), std::string::npos);
}

}  // namespace
