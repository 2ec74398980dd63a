#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class Scene;
class Text;
}  // namespace engine

namespace game {
class LoadingScreen;
class NotificationHandler;
}  // namespace game

namespace content {

class GameContent;

// The pieces of interface the scenes hold, each built from its layout in layouts.json.
game::LoadingScreen& BuildLoadingScreen(engine::Scene& scene, const GameContent& content);
game::NotificationHandler& BuildNotifications(engine::Scene& scene, const GameContent& content);
// A button of a menu layout, by the layout's id and the widget's path in it.
struct MenuButton {
  std::string_view layout;
  std::string_view path;
};
inline constexpr MenuButton START_MENU_PLAY{"start_menu", "PlayButton"};
inline constexpr MenuButton ISLAND_MENU_PLAY{"island_menu", "PlayRun"};
// Every menu button a scene binds, checked when the content loads.
inline constexpr std::array MENU_BUTTONS{START_MENU_PLAY, ISLAND_MENU_PLAY};

// Builds a menu layout as the scene's "Menu" and makes the button do what its listener says.
engine::Entity& BuildMenu(engine::Scene& scene, const GameContent& content, MenuButton button,
                          std::function<void()> onClick);
// Another button of a menu already built.
void AddMenuAction(engine::Entity& menu, const GameContent& content, MenuButton button,
                   std::function<void()> onClick);

// What a run shows over the track: the goal rows' place, the score, the multiplier and the
// health icons, in the order the health display switches them on.
struct RunOverlay {
  engine::Entity* root = nullptr;
  engine::Entity* goalRows = nullptr;
  engine::Text* score = nullptr;
  engine::Text* multiplier = nullptr;
  std::vector<engine::Entity*> hearts;
  std::vector<engine::Entity*> shields;
};
RunOverlay BuildRunOverlay(engine::Scene& scene, const GameContent& content);

// Finds every widget the scenes bind to, so a layout that lost one stops start-up.
void CheckSceneLayouts(const GameContent& content);

}  // namespace content
