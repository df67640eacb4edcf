#pragma once
// Registers every UI component class with its field table in the component registry, so that
// templates can create them by name: Canvas, CanvasScaler, GraphicRaycaster, Image, Text,
// InvisibleGraphic, RectMask, Button, ScrollRect, VerticalLayoutGroup, ContentSizeFitter,
// LayoutElement. Safe to call more than once.
namespace Engine {

void RegisterUiComponents();

}  // namespace Engine
