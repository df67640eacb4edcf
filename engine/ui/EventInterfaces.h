#pragma once
// The pointer-event handler interfaces. A component implements the ones it wants; the event
// system sends each event to the nearest object, from the raycast target up its parents, that has
// an active and enabled component implementing the interface (so a click on a button's label
// reaches the button). Every handler on that object gets it.
#include "engine/ui/GuiEvent.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

#define ENGINE_UI_HANDLER(Name, Method, Arg) \
    class Name {                             \
    public:                                  \
        virtual void Method(Arg) = 0;        \
                                             \
    protected:                               \
        ~Name() = default;                   \
    };

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData& eventData)
// Sent on press to the object that would handle a drag (before the threshold is crossed).
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag,
                  PointerEventData& eventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData& eventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData& eventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData& eventData)
// Sent to the object under the pointer where a drag ends.
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData& eventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData& eventData)
// The GUI event stream: every active and enabled component implementing it gets every GUI event,
// wherever the pointer is, in tree order.
ENGINE_UI_HANDLER(IGuiEventHandler, OnGUI, const GuiEvent& event)

#undef ENGINE_UI_HANDLER

}  // namespace Engine
