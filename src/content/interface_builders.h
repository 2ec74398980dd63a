#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace game {
class LoadingScreen;
class NotificationHandler;
}  // namespace game

namespace content {

class GameContent;

// The pieces of interface every scene has, built the same way in each.
game::LoadingScreen& BuildLoadingScreen(engine::Scene& scene);
game::NotificationHandler& BuildNotifications(engine::Scene& scene, const GameContent& content);
// A big button in the middle of the screen that does what its listener says.
void BuildPlayButton(engine::Scene& scene, const char* name, std::function<void()> onClick);

}  // namespace content
