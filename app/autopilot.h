#pragma once

#include <chrono>
#include <deque>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object.h"
#include "island_autopilot.h"

namespace engine {
class Runtime;
}

namespace engine {
class Camera;
}

namespace game {
class Activatable;
class Collectable;
class Cube;
class Interactable;
}  // namespace game

namespace app {

// A player for the game, in the window and headless alike. It looks at the cubes ahead of the
// runner and turns each one, through the input service exactly as a finger would (press on the
// cube, drag up or down, let go), so that the face coming up carries no obstacle and, where it
// can, something worth taking. It presses a power-up's button the same way when the power-up
// would help, and the start screen's play button when the game begins there. On the island it
// plays as IslandAutopilot does.
class Autopilot {
 public:
  explicit Autopilot(engine::Runtime& runtime);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Whether a lost run is continued, for coins or an ad, when the lost popup offers it.
  bool continues = true;
  // Real seconds a result screen (the won popup, an end screen) stays before the autopilot goes
  // on, so a watcher can read it; none headless.
  double readingSeconds = 0;

  // Decides and injects this frame's input; call before each step of the runtime.
  void BeforeFrame();
  int Swipes() const { return swipes_; }

 private:
  enum class Gesture { None, Pressed, Dragged, PressingButton };
  void Cube_Laid(game::Cube& cube);
  // Presses the button a popup offers, as a finger would: play on the start popup; on the lost
  // popup, continue for coins when they cover it, else for an ad while it is offered. True while
  // a press is under way.
  bool PressPopupButton();
  // Whether the result screen has been up for readingSeconds of real time.
  bool HasRead(const engine::Object& screen);
  void Press(engine::Vec2 point);
  // On the start screen: presses its play button. True when it did.
  bool PressMenuPlay();
  // Presses the first ready power-up button whose power-up would help now. True when it did.
  bool PressPowerUp();
  bool WouldHelp(const game::Activatable& button);
  // The cube to turn next and by how many quarter turns (+1 up, -1 down), or none.
  bool ChooseTurn(game::Cube*& cube, int& turn);

  engine::Runtime& runtime_;
  IslandAutopilot island_;
  bool onIsland_ = false;
  std::deque<engine::Ref<game::Cube>> ahead_;
  engine::Ref<engine::Camera> camera_;  // the run's main camera, found once per run
  std::vector<engine::Ref<game::Activatable>> buttons_;  // the run's power-up buttons, likewise
  std::vector<game::Collectable*> pickups_;              // reused when counting pickups ahead
  std::vector<game::Interactable*> things_;              // reused when weighing a face
  // The lost popup already answered: one continue is asked for per popup, then it waits.
  engine::Ref<engine::Object> answered_;     // laid and not yet entered, in track order
  const engine::Object* reading_ = nullptr;  // compared only, never followed
  std::chrono::steady_clock::time_point readingSince_;
  Gesture gesture_ = Gesture::None;
  engine::Vec2 pressedAt_;
  float dragPixels_ = 0;
  double lastPress_ = -10;
  double lastLook_ = -10;
  int swipes_ = 0;
};

}  // namespace app
