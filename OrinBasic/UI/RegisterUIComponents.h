#pragma once
// Registers the framework's UI components, the common components templates name (Rotate,
// FixShader) and the engine's widgets they build on with the template component registry. The
// app and the tests call it before the first template is loaded; running it twice does nothing
// more.
namespace OrinBasic::UI {

void RegisterUIComponents();

}  // namespace OrinBasic::UI
