#pragma once
// Templates: JSON files (`<content>/<path>.prefab`) that describe a game-object tree, loaded by
// path ("UI/UIToSpeak/UIToAi" or "Assets/Resources/UI/UIToSpeak/UIToAi.prefab"), parsed once and
// cached for the run, and instantiated as often as needed.
//
// File format: the file holds one object, the root. Every object may have these members (all
// optional; // and /* */ comments are allowed, and members starting with "_" or "//" are comments
// too):
//
//   name        string   the object's name; default "GameObject", for the root the last segment
//                        of the template path ("UIToAi")
//   tag         string   default "Untagged"
//   layer       int      render layer 0 to 31 (Camera.h culls by it); default 0
//   active      bool     default true
//   rect        object   any of anchorMin, anchorMax, pivot, sizeDelta, offsetMin, offsetMax
//                        ([x, y]), anchoredPosition ([x, y] or [x, y, z]), localScale ([x, y, z]);
//                        unset members keep the defaults (anchors and pivot 0.5, size 100 x 100,
//                        scale 1). offsetMin / offsetMax are applied last, over the others.
//   components  array    {"type": "Text", "enabled": true, "properties": {...}}: a component of
//                        a registered class (ComponentRegistry.h); its properties are read
//                        through the class's field table (members are field names, unknown
//                        members ignored, enums as number or member name, colours "#RRGGBB[AA]"
//                        or [r, g, b, a]); components are added in the order written
//   children    array    child objects, in sibling order
//   template    string   this object is an instance of another template; the members written
//                        beside it are applied over the nested template's root: name, tag,
//                        layer, active and rect replace its values, components and children are
//                        added after its own
//   overrides   array    {"path": "Avatar/Label", "type": "Text", "properties": {...}}: sets
//                        properties of a component of an object anywhere in the finished tree
//                        (typically inside a nested template), after the components' own
//                        properties; overrides written in an outer file win over inner ones
//
// References: a property whose field is a Ref<GameObject> or a Ref<SomeComponent> (also inside
// lists and maps) takes a path string, resolved in the finished tree:
//   "Body/Label"        the object at that path of child names, relative to the ROOT OF THE FILE
//                       the path is written in ("" or "." is that root itself); for a component
//                       field, the first component on that object the field can hold
//   "Body/Label:Text"   the component of class Text on that object (a registered class name, or
//                       a component's TypeName() such as RectTransform)
//   null                no reference
// Paths reach into nested templates by the names their objects end up with; inside a nested
// template's own file, paths are relative to that file's root. When siblings share a name, the
// first one is found.
//
// Example ("content/UI/UIToSpeak/UIToAi.prefab"):
//   {
//     "name": "UIToAi",
//     "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [600, 120]},
//     "components": [
//       {"type": "UI_ToAi", "properties": {"One": "Body/Label:Text", "Hand": "Head:Image"}}
//     ],
//     "children": [
//       {"template": "UI/Common/Head", "name": "Head", "rect": {"anchoredPosition": [60, -60]}},
//       {"name": "Body", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [130, 0]},
//        "children": [
//          {"name": "Label", "components": [{"type": "Text", "properties": {"fontSize": 28}}]}
//        ]}
//     ],
//     "overrides": [{"path": "Head/Frame", "type": "Image", "properties": {"color": "#FFD700"}}]
//   }
//
// Instantiation builds the whole tree inside World::BeginConstruction / FinishConstruction: every
// object, component, property and reference is set before any Awake runs; then Awake and OnEnable
// run in creation order (pre-order: an object's components, then its children).
//
// Errors never stop the build: an unknown component class, a bad property, a reference path that
// finds nothing, a nested template that is missing or nests itself (a cycle) each get one log
// line naming the template and the place, e.g.
//   "template 'UI/X' has no object 'Body/Label' for field `One` of `UI_ToAi`",
// and the offending item is skipped (a nested template that cannot be used leaves a plain object
// with the members written beside it). A template reports each problem once per run, however
// often it is instantiated. A file that is not JSON, is nested too deep (ContentFile.h) or whose
// root is not an object does not load. A cycle may also span instantiations: a template created
// again while it is still being created (from a component's Awake, directly or by nesting it in
// a screen that Awake opens) is skipped, with one line, where the cycle closes.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/Template.h"

namespace Engine {

class GameObject;

class Templates {
public:
    // The parsed template; null when the file is missing (silently: callers decide) or malformed
    // (one log line, remembered for the run).
    static std::shared_ptr<const Template> Load(std::string_view path);
    static bool Exists(std::string_view path);

    // A new instance under `parent` (null: a scene root of the current world); its root is
    // returned. Null, with one log line, when the template does not load or no world runs.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);

    // Drops the parsed templates (Resources::ClearCache and SetRoot call it), and with them the
    // compiled forms of every template (TemplatePlan.h).
    static void ClearCache();
    // Counts the ClearCache calls: a compiled template records it to know it is still current.
    static uint64_t CacheGeneration();
};

}  // namespace Engine
