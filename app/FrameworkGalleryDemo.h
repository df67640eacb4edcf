#pragma once
// What moves on the framework page of the gallery (content/UI/GalleryFramework.prefab): the
// number roller rolls again every few seconds, the bar fills and empties, the grid list scrolls
// through its rows and back, a dot circles with a name tag kept over it by HUDMgr, and an item
// sits on the first of three grid cells. Everything runs on the game clock, so a headless run
// draws the same frames every time.
#include "OrinBasic/Common/GoodsGrid.h"
#include "OrinBasic/UI/CircularList.h"
#include "OrinBasic/UI/ProgressBar.h"
#include "OrinBasic/UI/UINumGun.h"
#include "OrinBasic/UI/UINumberX.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace OrinChat {

class FrameworkGalleryDemo : public Engine::Component {
public:
    FrameworkGalleryDemo() = default;
    std::string_view TypeName() const override { return "FrameworkGalleryDemo"; }

    Engine::Ref<OrinBasic::UI::UINumGun> gun;
    Engine::Ref<OrinBasic::UI::UINumberX> clock;
    Engine::Ref<OrinBasic::UI::ProgressBar> bar;
    Engine::Ref<OrinBasic::UI::CircularList> list;
    Engine::Ref<Engine::GameObject> planet;
    Engine::Ref<Engine::GameObject> tag;
    Engine::Ref<OrinBasic::Common::GoodsGrid> firstCell;
    Engine::Ref<Engine::GameObject> item;

    static void Reflect(Engine::TypeBuilder<FrameworkGalleryDemo>& t) {
        t.Name("FrameworkGalleryDemo")
            .Field("gun", &FrameworkGalleryDemo::gun)
            .Field("clock", &FrameworkGalleryDemo::clock)
            .Field("bar", &FrameworkGalleryDemo::bar)
            .Field("list", &FrameworkGalleryDemo::list)
            .Field("planet", &FrameworkGalleryDemo::planet)
            .Field("tag", &FrameworkGalleryDemo::tag)
            .Field("firstCell", &FrameworkGalleryDemo::firstCell)
            .Field("item", &FrameworkGalleryDemo::item);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Roll();
};

}  // namespace OrinChat
