/*
 * Checks the table that maps a component's name to its type, its factory and its instance test.
 * The tests look classes up by name and by instance, create one through the stored factory, and
 * register names a second time to see which entry is kept.
 */
#include "engine/assets/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/TestComponents.h"

using namespace Engine;
using namespace AssetsTest;

namespace {

// Exists to claim the name "Label", which already belongs to another class.
class OtherLabel : public Component {};

TEST(ComponentRegistry, StoresFactoryAndFieldTableWithBaseFieldsFirst) {
    RegisterTestComponents();
    const ComponentClass* panel = ComponentRegistry::Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->type, &TypeOf<Panel>());
    std::vector<std::string> names;
    for (const FieldInfo* f : panel->type->AllFields())
        names.push_back(f->name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Body", "One", "Any", "Count", "Frame", "Items", "Speed"}));

    std::unique_ptr<Component> made = panel->create();
    EXPECT_NE(dynamic_cast<Panel*>(made.get()), nullptr);
    // Looking up by instance must lead back to the same entry as looking up by name, so the
    // addresses are compared.
    EXPECT_EQ(ComponentRegistry::ClassOf(made.get()), panel);
    EXPECT_TRUE(panel->isInstance(made.get()));
    EXPECT_FALSE(ComponentRegistry::Find("Label")->isInstance(made.get()));
    EXPECT_EQ(ComponentRegistry::Find("Nope"), nullptr);
}

TEST(ComponentRegistry, NamespaceScopeRegistrationRanAndClassesWithoutFieldsHaveNone) {
    // This test does not call RegisterTestComponents itself: Marker is expected from a
    // registration that ran during static initialization.
    const ComponentClass* marker = ComponentRegistry::Find("Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->type->AllFields().empty());
}

TEST(ComponentRegistry, RegisteringAgainIsQuietAndANameTakenByAnotherClassIsRefused) {
    // Registers once before the capture starts, so the captured call is certain to be a repeat.
    RegisterTestComponents();
    LogCapture log;
    RegisterTestComponents();
    EXPECT_TRUE(log.lines.empty());
    // On a name conflict Register returns the entry that was there first, so the result may
    // describe a class other than the template argument.
    const ComponentClass& kept = ComponentRegistry::Register<OtherLabel>("Label");
    EXPECT_EQ(&kept, ComponentRegistry::Find("Label"));
    EXPECT_EQ(kept.type, &TypeOf<Label>());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Label' is already registered"), std::string::npos);
}

}  // namespace
