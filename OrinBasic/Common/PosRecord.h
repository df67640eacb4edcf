#pragma once
// Named position markers in a scene: a PosRecord on an object marks its place, and Init(root)
// makes every marker under `root` findable by its object's name (a later marker with the same
// name replaces an earlier one). A marker that goes away leaves the table with it.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace OrinBasic::Common {

class PosRecord final : public Engine::Component {
public:
    ~PosRecord() override;
    std::string_view TypeName() const override { return "PosRecord"; }

    static void Init(Engine::GameObject* root);
    static void Clear();
    // The marker's pivot in canvas space (z from its position); an unknown name gives one log
    // line and the origin.
    static Engine::Vector3 Pos(const std::string& name);
    static Engine::Vector3 LocalPos(const std::string& name);
    // Null for an unknown name.
    static Engine::RectTransform* Transform(const std::string& name);

    static std::map<std::string, PosRecord*> recordDic;

private:
    static void Collect(Engine::GameObject* object);
    static PosRecord* Find(const std::string& name, const char* operation);
};

}  // namespace OrinBasic::Common
