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

namespace engine {
class Button;
}  // namespace engine

namespace game {
class LoadingScreen;
class NotificationHandler;
class UIManager;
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
  // The button's entity is named by the last part of its path.
  constexpr std::string_view Name() const { return path.substr(path.rfind('/') + 1); }
};
inline constexpr MenuButton START_MENU_PLAY{"start_menu", "SafeArea/PlayButton"};
inline constexpr MenuButton ISLAND_MENU_PLAY{"island_menu", "SafeArea/PlayRun"};
inline constexpr MenuButton START_MENU_SETTINGS{"start_menu", "SafeArea/SettingsButton"};
inline constexpr MenuButton START_MENU_TUTORIAL{"start_menu", "SafeArea/TutorialButton"};
inline constexpr MenuButton ISLAND_MENU_SETTINGS{"island_menu", "SafeArea/SettingsButton"};
inline constexpr MenuButton ISLAND_MENU_TUTORIAL{"island_menu", "SafeArea/TutorialButton"};
inline constexpr MenuButton ISLAND_MENU_SHOP{"island_menu", "SafeArea/Shop"};
inline constexpr MenuButton ISLAND_MENU_DICE{"island_menu", "SafeArea/Dice"};
inline constexpr MenuButton ISLAND_MENU_CHEST{"island_menu", "SafeArea/Chest"};
inline constexpr MenuButton ISLAND_MENU_ZOOM{"island_menu", "SafeArea/Zoom"};
// Every menu button a scene binds or a player is known to press, checked when the content loads.
inline constexpr std::array MENU_BUTTONS{
    START_MENU_PLAY,      ISLAND_MENU_PLAY,     START_MENU_SETTINGS, START_MENU_TUTORIAL,
    ISLAND_MENU_SETTINGS, ISLAND_MENU_TUTORIAL, ISLAND_MENU_SHOP,    ISLAND_MENU_DICE,
    ISLAND_MENU_CHEST,    ISLAND_MENU_ZOOM};

// Builds a menu layout as the scene's "Menu"; its buttons call the actions its layout names.
engine::Entity& BuildMenu(engine::Scene& scene, const GameContent& content,
                          std::string_view layout);
// Makes a button of a menu already built do what a scene wires to it.
void AddMenuAction(engine::Entity& menu, const GameContent& content, MenuButton button,
                   std::function<void()> onClick);

// The popup manager of a scene, on the canvas popups open on, with the settings, tutorial and
// confirmation popups it opens; a run adds its ad player beside it.
game::UIManager& BuildPopupManager(engine::Scene& scene, const GameContent& content);
// What a run shows over the track: the goal rows' place, the score, the multiplier and the
// health icons, in the order the health display switches them on; the settings and tutorial
// buttons and the swipe hint, whose actions the layout names.
struct RunOverlay {
  engine::Entity* root = nullptr;
  engine::Entity* goalRows = nullptr;
  engine::Text* score = nullptr;
  engine::Text* multiplier = nullptr;
  std::vector<engine::Entity*> hearts;
  std::vector<engine::Entity*> shields;
  engine::Button* settingsButton = nullptr;
  engine::Button* tutorialButton = nullptr;
  engine::Button* swipeHint = nullptr;
};
RunOverlay BuildRunOverlay(engine::Scene& scene, const GameContent& content);

// What a continued run counts down on, over the runner and whatever the camera shows: a panel,
// hidden until a countdown shows it, with the level number and the seconds left.
struct RunCountdown {
  engine::Entity* panel = nullptr;
  engine::Text* level = nullptr;
  engine::Text* remaining = nullptr;
};
RunCountdown BuildRunCountdown(engine::Scene& scene, const GameContent& content);

// Finds every widget the scenes bind to, so a layout that lost one stops start-up.
void CheckSceneLayouts(const GameContent& content);

}  // namespace content
