/*
 * Runs the moving parts of the framework gallery page. Start does the one-time wiring: the first
 * number roll and its repeat, the list's cell callback, the name tag and the item on its cell.
 * After that, Update works out the clock, the bar, the scroll offset and the dot's place from the
 * game time alone, so no position builds up from frame to frame. References are tested before use,
 * so a page that leaves one unset still shows the rest.
 */
#include "app/FrameworkGalleryDemo.h"

#include <cmath>
#include <string>

#include "OrinBasic/UI/HUDMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"

namespace OrinChat {
namespace {

// An item on a grid cell that shows where the cell puts it.
class GalleryGoods : public Engine::Component, public OrinBasic::Common::IGoosForGrid {
public:
    std::string_view TypeName() const override { return "GalleryGoods"; }
    void SetPositionByGrid(Engine::Vector3 pos) override {
        Engine::WorldTransform::SetPosition(gameObject(), pos);
    }
    void SetGoodsGrid(OrinBasic::Common::GoodsGrid*) override {}
    void OnGridClick(bool) override {}
    void OnBeginDrag(OrinBasic::Common::GoodsGrid*) override {}
    void OnEndDrag(OrinBasic::Common::GoodsGrid*, OrinBasic::Common::GoodsGrid* target) override {
        // A drag that ends over no cell has a null target and changes nothing here.
        if (target) target->SetGoods(this);
    }
};

constexpr int kListColumns = 3;
constexpr int kListRows = 50;
constexpr int kCellRows = 5;  // one more than the view shows, for the row half in view

}  // namespace

void FrameworkGalleryDemo::Start() {
    Roll();
    // Roll is also called directly above, so the numbers move at once and not only when the repeat
    // first fires.
    InvokeRepeating("Roll", 4, 4, [this] { Roll(); });
    if (OrinBasic::UI::CircularList* l = list.Get()) {
        l->InitData(kListColumns, kCellRows,
                    OrinBasic::UI::CircularList::RenderCallback(
                        [l](int cell, int data, Engine::Vector3 pos) {
                            // `cell` picks one of the few reused items and `data` is the entry it
                            // shows now. A negative cell turns into a huge size_t and fails this
                            // test too.
                            if (static_cast<size_t>(cell) >= l->_items.size()) return;
                            Engine::GameObject* item = l->_items[static_cast<size_t>(cell)].Get();
                            if (!item) return;
                            item->rectTransform()->SetLocalPosition(pos);
                            if (auto* text = item->GetComponentInChildren<Engine::Text>())
                                text->SetText("第 " + std::to_string(data + 1) + " 格");
                        }));
        l->RefreshData(kListColumns, kListRows);
    }
    Engine::Camera* camera = Engine::Camera::main(gameObject()->world());
    if (planet && tag && camera)
        OrinBasic::UI::HUDMgr::Instance()->Add("planet", camera, planet.Get(), camera, tag.Get());
    if (firstCell && item)
        if (auto* goods = item->AddComponent<GalleryGoods>()) firstCell->SetGoods(goods);
}

void FrameworkGalleryDemo::Roll() {
    if (OrinBasic::UI::UINumGun* g = gun.Get()) {
        g->SetData(0, 98765, 3);
        g->GunDong();
    }
}

void FrameworkGalleryDemo::Update() {
    const double t = Engine::Time::time();
    if (clock) clock->SetValue(static_cast<int64_t>(t * 10));
    if (bar) {
        // A cosine eases at both ends: 0 at time 0, 1 after about 3.9 seconds, 0 again after about
        // 7.9.
        float p = static_cast<float>(0.5 - 0.5 * std::cos(t * 0.8));
        bar->SetProgress(p);
        bar->SetText("进度 " + std::to_string(static_cast<int>(p * 100 + 0.5f)) + "%");
    }
    if (list && list->_container) {
        // Down the rows and back up, a row a second.
        const float cell = list->_cellSize.y;
        // The view shows kCellRows - 1 = 4 rows, so the last row is reached after 50 - 4 = 46
        // cells.
        const float span = cell * (kListRows - kCellRows + 1);
        float y = std::fmod(static_cast<float>(t) * cell, 2 * span);
        // Folds the 92-row cycle into a there-and-back path: at 50 seconds y is 50 cells, past the
        // span, which gives 92 - 50 = 42.
        list->_container->SetAnchoredPosition({0, y > span ? 2 * span - y : y});
    }
    if (Engine::GameObject* p = planet.Get())
        p->rectTransform()->SetAnchoredPosition({static_cast<float>(std::cos(t * 1.5) * 150),
                                                 static_cast<float>(std::sin(t * 1.5) * 40)});
}

}  // namespace OrinChat
