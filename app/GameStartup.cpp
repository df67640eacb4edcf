/*
 * Queues the building of the first scene and, when it runs, checks that the scene is playable.
 * BuildFirstScene registers the component classes, instantiates the template and then relies on
 * GameMain::Ins having been set by that build. A false return follows a log line that names the
 * cause.
 */
#include "app/GameStartup.h"

#include <string>

#include "app/App.h"
#include "app/KeyboardPlay.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/core/GameMain.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/RegisterSocialComponents.h"

namespace OrinChat {

void GameStartup::Install(App& app) {
    app.AddStartupStep("scene", &GameStartup::BuildFirstScene);
}

bool GameStartup::BuildFirstScene(App&) {
    // All four registrations precede Instantiate, so that the scene's components are known when it
    // is built.
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterConversationComponents();
    RegisterSocialComponents();
    Engine::GameObject* scene = Engine::Templates::Instantiate(kScene);
    if (!scene) {
        Engine::Log::Error(std::string("orin-chat: the first scene '") + kScene +
                           "' did not load; the content folder needs Scenes/Main.prefab");
        return false;
    }
    if (!GameMain::Ins) {
        Engine::Log::Error(std::string("orin-chat: the first scene '") + kScene +
                           "' holds no GameMain; add an object with the GameMain component");
        return false;
    }
    // Added to GameMain's own object, so the keyboard control shares its lifetime. This must
    // follow the null check above.
    GameMain::Ins->gameObject()->AddComponent<KeyboardPlay>();
    return true;
}

}  // namespace OrinChat
