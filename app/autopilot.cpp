#include "autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "content/interface_builders.h"
#include "content/island_scene.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "pickups/activatable.h"
#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "pickups/collectable.h"
#include "pickups/heart_collectable.h"
#include "pickups/heart_regeneration_power_up.h"
#include "pickups/level_collectable.h"
#include "pickups/magnet_power_up.h"
#include "pickups/powerup.h"
#include "pickups/shield_collectable.h"
#include "pickups/time_power_up.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "runner/health.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/cube_rotator.h"
#include "track/level_controller.h"
#include "track/obstacle.h"
#include "ui/game_data_ui.h"
#include "ui/game_lost_popup.h"
#include "ui/game_start_popup.h"
#include "ui/game_won_popup.h"
#include "ui/start_popup_finder.h"
#include "ui/ui_manager.h"

namespace app {
namespace {

// Presses closer together than the input's double-click time would not select a new cube.
constexpr double PRESS_SPACING = 0.55;
// A player glances at the track a few times a second, not every frame.
constexpr double LOOK_SPACING = 0.1;
// A menu's play button loads a scene, which takes a moment; pressing again sooner would ask twice.
constexpr double MENU_SPACING = 2;
constexpr float DRAG_PIXELS = 70;
constexpr float OBSTACLE = -1000;
// The magnet is worth a use when this many pickups lie on the cubes just ahead.
constexpr int PICKUPS_WORTH_A_MAGNET = 4;
constexpr float MAGNET_LOOKAHEAD = 20;
// Slow time helps once the runner is this much faster than it started; runs rarely last long
// enough to come near the top speed.
constexpr float FAST_FACTOR = 1.25f;

// How much the runner wants what lies on a face. `things` is scratch space, kept by the caller so
// looking allocates nothing.
float Worth(const game::CubeFace& face, const game::Health* health,
            std::vector<game::Interactable*>& things) {
  things.clear();
  face.GetEntity().GetComponentsInChildren(things);
  float worth = 0;
  for (const game::Interactable* thing : things) {
    if (dynamic_cast<const game::Obstacle*>(thing)) return OBSTACLE;
    if (dynamic_cast<const game::LevelCollectable*>(thing)) worth += 40;
    const bool hurt = health && health->currentHealth < health->maxHealth;
    if (dynamic_cast<const game::HeartCollectable*>(thing)) worth += hurt ? 30 : 2;
    if (dynamic_cast<const game::ShieldCollectable*>(thing)) worth += 12;
    if (dynamic_cast<const game::Artifact*>(thing)) worth += 10;
    if (dynamic_cast<const game::Coin*>(thing)) worth += 5;
  }
  return worth;
}

// Which face would be on top after the cube turns by this many quarter turns about its x.
const game::CubeFace* TopFaceAfter(const game::Cube& cube, int turns) {
  const engine::Quat turned =
      cube.GetTransform().Rotation() * engine::Quat::Euler(90.f * static_cast<float>(turns), 0, 0);
  const engine::Quat inverse = cube.GetTransform().Rotation().Inverse();
  const game::CubeFace* top = nullptr;
  float highest = -2;
  for (const engine::Ref<game::CubeFace>& face : cube.GetFaceParents()) {
    if (!face) continue;
    engine::Quat local = inverse * face->GetTransform().Rotation();
    float up = ((turned * local) * engine::Vec3::Up()).y;
    if (up > highest) {
      highest = up;
      top = face.Get();
    }
  }
  return top;
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& runtime) : runtime_(runtime), island_(runtime) {
  game::LevelController::OnCubeSpawned.Subscribe(nullptr,
                                                 [this](game::Cube& cube) { Cube_Laid(cube); });
}

Autopilot::~Autopilot() = default;

void Autopilot::Cube_Laid(game::Cube& cube) {
  ahead_.emplace_back(&cube);
}

bool Autopilot::ChooseTurn(game::Cube*& chosen, int& turn) {
  game::LevelController* track = game::LevelController::Instance();
  if (!track || !track->player) return false;
  const game::PlayerController& player = *track->player;
  const float runnerZ = player.GetTransform().Position().z;
  // Far enough that a turn of half a second ends before the runner arrives.
  const float nearest = runnerZ + 1.5f + player.speed * 0.6f;
  while (!ahead_.empty() && (!ahead_.front() || !ahead_.front()->IsActive ||
                             ahead_.front()->GetTransform().Position().z < nearest)) {
    ahead_.pop_front();
  }
  const game::Health* health = player.GetHealth();
  for (const engine::Ref<game::Cube>& candidate : ahead_) {
    game::Cube* cube = candidate.Get();
    if (!cube || !cube->IsActive || cube->GetTransform().Position().z > runnerZ + 30) break;
    if (cube->GetCubeRotator() && cube->GetCubeRotator()->IsTurning()) return false;
    float best = Worth(*TopFaceAfter(*cube, 0), health, things_);
    int bestTurn = 0;
    for (int option : {1, -1}) {
      float worth = Worth(*TopFaceAfter(*cube, option), health, things_);
      if (worth > best) {
        best = worth;
        bestTurn = option;
      }
    }
    // A face only two turns away is reached one turn at a time.
    float opposite = Worth(*TopFaceAfter(*cube, 2), health, things_);
    if (opposite > best && best <= OBSTACLE) bestTurn = 1;
    if (bestTurn != 0) {
      chosen = cube;
      turn = bestTurn;
      return true;
    }
  }
  return false;
}

void Autopilot::Press(engine::Vec2 point) {
  pressedAt_ = point;
  engine::Input::Get().InjectPointerDown(point);
  gesture_ = Gesture::PressingButton;
}

bool Autopilot::PressPopupButton() {
  if (gesture_ == Gesture::PressingButton) {
    engine::Input::Get().InjectPointerUp(pressedAt_);
    gesture_ = Gesture::None;
    return true;
  }
  auto pressable = [](const engine::Ref<engine::Button>& button) {
    return button && button->IsInteractable() && button->GetEntity().ActiveInHierarchy();
  };
  auto middle = [](const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenRect().Center() : engine::Vec2{};
  };
  if (game::GameStartPopup* start = game::OpenStartPopup(); start && pressable(start->playButton)) {
    Press(middle(*start->playButton));
    return true;
  }
  game::UIManager* popups = game::UIManager::Instance();
  engine::Entity* open = popups ? popups->OpenPopupEntity() : nullptr;
  // A result screen: the won popup goes on to its end screen, an end screen back to the island.
  // Each is read for a while first when someone watches.
  engine::Object* result = nullptr;
  const char* goOn = nullptr;
  if (auto* won = open ? open->GetComponent<game::GameWonPopup>() : nullptr) {
    result = won;
    goOn = "Continue";
  } else if (auto* end = open ? open->GetComponent<game::GameDataUI>() : nullptr) {
    result = end;
    goOn = "Island";
  }
  if (result && answered_ != result) {
    engine::Entity* next = open->FindChild(goOn);
    auto* button = next ? next->GetComponent<engine::Button>() : nullptr;
    if (!button || !pressable(button) || !HasRead(*result)) return false;
    answered_ = result;
    Press(middle(*button));
    return true;
  }
  auto* lost = open ? open->GetComponent<game::GameLostPopup>() : nullptr;
  // Without continues nothing is pressed: the countdown runs out and the run is lost.
  if (!lost || answered_ == lost || !continues) return false;
  game::ItemManager* inventory = game::ItemManager::Instance();
  const bool canPay =
      inventory && inventory->coin && inventory->CanSpend(*inventory->coin, lost->coinsToPay);
  if (canPay && pressable(lost->coinsButton)) {
    Press(middle(*lost->coinsButton));
  } else if (pressable(lost->adButton)) {
    Press(middle(*lost->adButton));
  } else {
    return false;  // nothing to press: the countdown runs out
  }
  answered_ = lost;
  return true;
}

bool Autopilot::HasRead(const engine::Object& screen) {
  if (readingSeconds <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  if (reading_ != &screen) {
    reading_ = &screen;
    readingSince_ = now;
  }
  return std::chrono::duration<double>(now - readingSince_).count() >= readingSeconds;
}

bool Autopilot::WouldHelp(const game::Activatable& button) {
  const game::Powerup* effect = button.powerup.Get();
  game::LevelController* track = game::LevelController::Instance();
  if (!effect || !track || !track->player) return false;
  const game::PlayerController& player = *track->player;
  if (dynamic_cast<const game::HeartRegenerationPowerUp*>(effect)) {
    const game::Health* health = player.GetHealth();
    return health && health->currentHealth < health->maxHealth;
  }
  if (dynamic_cast<const game::TimePowerUp*>(effect)) {
    return player.minSpeed > 0 && player.speed >= FAST_FACTOR * player.minSpeed;
  }
  if (dynamic_cast<const game::MagnetPowerUp*>(effect)) {
    const float runnerZ = player.GetTransform().Position().z;
    int near = 0;
    for (const engine::Ref<game::Cube>& cube : ahead_) {
      if (!cube || cube->GetTransform().Position().z > runnerZ + MAGNET_LOOKAHEAD) break;
      pickups_.clear();
      cube->GetEntity().GetComponentsInChildren(pickups_);
      near += static_cast<int>(pickups_.size());
    }
    return near >= PICKUPS_WORTH_A_MAGNET;
  }
  return false;
}

bool Autopilot::PressMenuPlay() {
  if (game::LevelController::Instance()) return false;
  for (engine::Button* button : runtime_.FindComponents<engine::Button>()) {
    const std::string& name = button->GetEntity().name;
    if (name != content::START_MENU_PLAY.Name() || !button->IsInteractable()) {
      continue;
    }
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    Press(rect->ScreenRect().Center());
    return true;
  }
  return false;
}

bool Autopilot::PressPowerUp() {
  if (!game::TimeController::HasStarted()) return false;
  if (game::UIManager* popups = game::UIManager::Instance(); popups && popups->OpenPopupEntity()) {
    return false;
  }
  if (buttons_.empty() || !buttons_.front()) {
    buttons_.clear();
    for (game::Activatable* button : runtime_.FindComponents<game::Activatable>()) {
      buttons_.emplace_back(button);
    }
  }
  for (const engine::Ref<game::Activatable>& ref : buttons_) {
    game::Activatable* button = ref.Get();
    if (!button || button->GetState() != game::PowerupState::IDLE) continue;
    // The cached amount is fresh enough: every spend and look-up refreshes it.
    const game::Powerup* effect = button->powerup.Get();
    if (!effect || !effect->item || effect->item->GetAmount() <= 0) continue;
    const auto* face = button->GetComponent<engine::Button>();
    if (!face || !face->IsInteractable() || !WouldHelp(*button)) continue;
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    Press(rect->ScreenRect().Center());
    return true;
  }
  return false;
}

void Autopilot::BeforeFrame() {
  if (runtime_.Scenes().GetActiveScene().Name() == content::ISLAND_SCENE) {
    if (!onIsland_) island_.Arrive();
    onIsland_ = true;
    island_.BeforeFrame();
    return;
  }
  onIsland_ = false;
  if (gesture_ == Gesture::None || gesture_ == Gesture::PressingButton) {
    if (PressPopupButton()) return;
  }
  engine::Input& input = engine::Input::Get();
  switch (gesture_) {
    case Gesture::Pressed:
      input.InjectPointerMove({pressedAt_.x, pressedAt_.y + dragPixels_ / 2});
      gesture_ = Gesture::Dragged;
      return;
    case Gesture::Dragged:
      input.InjectPointerUp({pressedAt_.x, pressedAt_.y + dragPixels_});
      gesture_ = Gesture::None;
      ++swipes_;
      return;
    case Gesture::None:
    case Gesture::PressingButton:
      break;
  }
  const double now = runtime_.time.fixedUnscaledTime;
  if (now - lastPress_ >= MENU_SPACING && PressMenuPlay()) {
    lastPress_ = now;
    return;
  }
  if (now - lastPress_ < PRESS_SPACING || now - lastLook_ < LOOK_SPACING) return;
  lastLook_ = now;
  if (PressPowerUp()) {
    lastPress_ = now;
    return;
  }
  if (!camera_) camera_ = engine::Camera::Main();
  engine::Camera* camera = camera_.Get();
  game::Cube* cube = nullptr;
  int turn = 0;
  if (!camera || !ChooseTurn(cube, turn)) return;
  const engine::Vec3 top = cube->GetTransform().Position() + engine::Vec3{0, 1, 0};
  const engine::Vec3 pixel = camera->WorldToScreenPoint(top);
  if (pixel.z <= 0) return;
  pressedAt_ = {pixel.x, pixel.y};
  // An upward drag turns the cube forward, a quarter turn about its x.
  dragPixels_ = turn > 0 ? DRAG_PIXELS : -DRAG_PIXELS;
  input.InjectPointerDown(pressedAt_);
  lastPress_ = now;
  gesture_ = Gesture::Pressed;
}

}  // namespace app
