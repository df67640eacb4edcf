#pragma once
// Registers the game core's components (GameMain, UImain, TextShow) and the framework's UI
// components with the template component registry. Call it before the first scene is built;
// running it twice does nothing more.
void RegisterGameCoreComponents();
