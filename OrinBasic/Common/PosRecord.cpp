/*
 * Keeps a static table from object names to markers and answers position queries from it. Init
 * rebuilds the table by walking the tree under a root, so it has to run before the lookups. The
 * table holds plain pointers that it doesn't own, and each marker's destructor takes its own
 * entries out.
 */
#include "OrinBasic/Common/PosRecord.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace OrinBasic::Common {

std::map<std::string, PosRecord*> PosRecord::recordDic;

PosRecord::~PosRecord() {
    // Matches by pointer, not by name: a later marker of the same name may hold the entry, and it
    // must stay.
    std::erase_if(recordDic, [this](const auto& entry) { return entry.second == this; });
}

void PosRecord::Init(Engine::GameObject* root) {
    Clear();
    if (root) Collect(root);
}

void PosRecord::Collect(Engine::GameObject* object) {
    // A parent is entered before its children, so on equal names the deeper one wins.
    if (auto* marker = object->GetComponent<PosRecord>()) recordDic[object->name()] = marker;
    for (const auto& child : object->children())
        Collect(child.get());
}

void PosRecord::Clear() {
    recordDic.clear();
}

PosRecord* PosRecord::Find(const std::string& name, const char* operation) {
    auto it = recordDic.find(name);
    if (it != recordDic.end()) return it->second;
    Engine::Log::Error(std::string("PosRecord.") + operation + ": no marker is named '" + name +
                       "'; the origin stands in. Put a PosRecord on an object of that name "
                       "under the root given to PosRecord.Init");
    return nullptr;
}

Engine::Vector3 PosRecord::Pos(const std::string& name) {
    PosRecord* marker = Find(name, "Pos");
    if (!marker) return {};
    const Engine::RectTransform* t = marker->gameObject()->rectTransform();
    const Engine::Rect r = t->WorldRect();
    // The pivot is a fraction of the rectangle: x 100, width 50 and pivot 0.5 give 125.
    return {r.x + t->pivot().x * r.width, r.y + t->pivot().y * r.height, t->anchoredPosition3D().z};
}

Engine::Vector3 PosRecord::LocalPos(const std::string& name) {
    PosRecord* marker = Find(name, "LocalPos");
    return marker ? marker->gameObject()->rectTransform()->localPosition() : Engine::Vector3{};
}

Engine::RectTransform* PosRecord::Transform(const std::string& name) {
    // Searches the table directly instead of through Find, so an unknown name logs nothing.
    auto it = recordDic.find(name);
    return it == recordDic.end() ? nullptr : it->second->gameObject()->rectTransform();
}

}  // namespace OrinBasic::Common
