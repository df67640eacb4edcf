#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr Color kButtonColor = Color::FromRGBA8(0x2E, 0x7D, 0x5B);
constexpr Color kLabelColor = Color::White();
constexpr Color kTextColor = Color::FromRGBA8(0x33, 0x33, 0x33);
constexpr int kLabelSize = 32;

// A top-left anchored box at `rect` (top-left origin, y down) inside its parent.
void Place(RectTransform* box, const Rect& rect) {
    box->SetAnchorMin({0, 1});
    box->SetAnchorMax({0, 1});
    box->SetPivot({0, 1});
    box->SetAnchoredPosition({rect.x, -rect.y});
    box->SetSizeDelta({rect.width, rect.height});
}

}  // namespace

ImmediateGui::ImmediateGui(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Layout, this);
}

ImmediateGui::~ImmediateGui() {
    world_.RemoveSystem(this);
}

void ImmediateGui::Tick(float) {
    for (Owner& owner : owners_)
        owner.controls.clear();
    world_.Service<EventSystem>().SendRepaint();
    std::erase_if(owners_, [](const Owner& o) { return !o.component; });
    for (Owner& owner : owners_)
        Sync(owner);
}

ImmediateGui::Owner& ImmediateGui::OwnerOf(Component& component) {
    for (Owner& owner : owners_)
        if (owner.component.Get() == &component) return owner;
    owners_.push_back({Ref<Component>(&component), {}, {}, {}});
    return owners_.back();
}

void ImmediateGui::Record(Component& owner, const Rect& rect, const std::string& label,
                          bool button) {
    OwnerOf(owner).controls.push_back({rect, label, button});
}

void ImmediateGui::Sync(Owner& owner) {
    Component* component = owner.component.Get();
    GameObject* overlay = owner.overlay.Get();
    if (!overlay) {
        // Made last under the owner's object, so its controls draw over what the object holds.
        overlay = world_.CreateGameObject("GUI", component->gameObject());
        RectTransform* box = overlay->rectTransform();
        box->SetAnchorMin({0, 0});
        box->SetAnchorMax({1, 1});
        box->SetSizeDelta({0, 0});
        owner.overlay = overlay;
    }
    for (size_t i = 0; i < owner.controls.size(); ++i) {
        if (i == owner.pool.size() || !owner.pool[i]) {
            GameObject* button = world_.CreateGameObject("Button", overlay);
            button->AddComponent<Image>();
            button->AddComponent<GuiControl>();
            GameObject* caption = world_.CreateGameObject("Label", button);
            RectTransform* fill = caption->rectTransform();
            fill->SetAnchorMin({0, 0});
            fill->SetAnchorMax({1, 1});
            fill->SetSizeDelta({0, 0});
            Text* text = caption->AddComponent<Text>();
            text->SetFontSize(kLabelSize);
            text->SetAlignment(TextAnchor::MiddleCenter);
            text->SetRaycastTarget(false);
            if (i == owner.pool.size())
                owner.pool.push_back(Ref<GameObject>(button));
            else
                owner.pool[i] = Ref<GameObject>(button);
        }
        GameObject* button = owner.pool[i].Get();
        const Control& control = owner.controls[i];
        button->SetName(control.label);
        button->GetComponent<GuiControl>()->label = control.label;
        Place(button->rectTransform(), control.rect);
        if (Image* face = button->GetComponent<Image>())
            face->SetColor(control.button ? kButtonColor : Color::Clear());
        if (!button->children().empty())
            if (Text* text = button->children().front()->GetComponent<Text>()) {
                text->SetText(control.label);
                text->SetColor(control.button ? kLabelColor : kTextColor);
            }
        button->SetActive(true);
    }
    for (size_t i = owner.controls.size(); i < owner.pool.size(); ++i)
        if (GameObject* spare = owner.pool[i].Get()) spare->SetActive(false);
}

GuiLayout::GuiLayout(Component& owner, const GuiEvent& event)
    : owner_(owner), event_(event), gui_(owner.gameObject()->world()->Service<ImmediateGui>()) {}

void GuiLayout::Label(const std::string& text) {
    const float width = owner_.rectTransform()->rect().width - 2 * kMargin;
    const Rect rect{kMargin, y_, width, kButtonHeight};
    y_ += kButtonHeight + kGap;
    ++next_;
    if (event_.type == GuiEventType::Repaint) gui_.Record(owner_, rect, text, false);
}

Vector2 GuiLayout::Local() const {
    const float height = owner_.rectTransform()->rect().height;
    return {event_.canvasPosition.x, height - event_.canvasPosition.y};
}

bool GuiLayout::Button(const std::string& label) {
    const float width = owner_.rectTransform()->rect().width - 2 * kMargin;
    const Rect rect{kMargin, y_, width, kButtonHeight};
    y_ += kButtonHeight + kGap;
    const int control = next_++;
    switch (event_.type) {
        case GuiEventType::Repaint:
            gui_.Record(owner_, rect, label);
            return false;
        case GuiEventType::MouseDown:
            if (event_.button == 0 && rect.Contains(Local())) gui_.Press(owner_, control);
            return false;
        case GuiEventType::MouseUp:
            if (!gui_.IsPressed(owner_, control)) return false;
            gui_.ReleasePress();
            return rect.Contains(Local());
        default:
            return false;
    }
}

}  // namespace Engine
