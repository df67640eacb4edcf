/*
 * Compiles a parsed template into a parallel tree of looked-up classes and converted properties.
 * Compile stamps the plan with two generation counters and walks the nodes recursively; Current
 * compares those stamps later. Component properties are compiled at once through For, while
 * override slots stay empty until a target's class is known.
 */
#include "engine/assets/TemplatePlan.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"

namespace Engine {
namespace {

bool IsComment(const std::string& key) {
    return key.rfind("//", 0) == 0 || key.rfind('_', 0) == 0;
}

void CompileNode(const TemplateNode& node, TemplatePlan::Node& plan) {
    // Without a name, "UI/Common/Head" gives "Head"; with no slash, rfind's npos plus one wraps to
    // 0 and keeps the whole path.
    plan.createName = node.name.value_or(
        node.nested.empty() ? "GameObject" : node.nested.substr(node.nested.rfind('/') + 1));
    plan.components.resize(node.components.size());
    for (size_t i = 0; i < node.components.size(); ++i) {
        const TemplateComponent& c = node.components[i];
        TemplatePlan::Component& compiled = plan.components[i];
        compiled.cls = ComponentRegistry::Find(c.type);
        compiled.hasProperties = !c.properties.empty();
        if (compiled.cls && compiled.hasProperties)
            TemplatePlan::For(compiled.properties, *compiled.cls, c.properties);
    }
    // Sized only, so that index i here matches override i of the node.
    plan.overrides.resize(node.overrides.size());
    plan.children.resize(node.children.size());
    for (size_t i = 0; i < node.children.size(); ++i)
        CompileNode(node.children[i], plan.children[i]);
}

}  // namespace

std::shared_ptr<TemplatePlan> TemplatePlan::Compile(const Template& tpl) {
    auto plan = std::make_shared<TemplatePlan>();
    plan->registryGeneration_ = ComponentRegistry::Generation();
    plan->cacheGeneration_ = Templates::CacheGeneration();
    plan->defaultName = tpl.DefaultName();
    CompileNode(tpl.root(), plan->root);
    return plan;
}

bool TemplatePlan::Current() const {
    return registryGeneration_ == ComponentRegistry::Generation() &&
           cacheGeneration_ == Templates::CacheGeneration();
}

const TemplatePlan::Properties& TemplatePlan::For(Properties& properties, const ComponentClass& cls,
                                                  const nlohmann::json& json) {
    // Only the class is compared, so a slot must always be passed the same JSON.
    if (properties.cls == &cls) return properties;
    properties.cls = &cls;
    // A slot recompiled for another class would otherwise keep the previous class's unknown
    // members.
    properties.unknown.clear();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!IsComment(it.key()) && !cls.type->FindField(it.key()))
            properties.unknown.push_back(it.key());
    properties.read = JsonReadPlan(*cls.type, json);
    return properties;
}

}  // namespace Engine
