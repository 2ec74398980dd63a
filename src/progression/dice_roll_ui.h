#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/text.h"

namespace game {

// The animated die: shows a number of random faces one after another; the last one is the roll.
class DiceRollUI : public engine::Component {
 public:
  engine::Event<> OnStartRoll;
  engine::Event<int> OnStopRoll;  // the result

  // Designer-set.
  engine::Ref<engine::Text> diceText;  // optional: the face as a number when there are no sprites
  engine::Ref<engine::Image> image;
  int rolls = 0;                            // faces shown per roll
  float timeBetweenRolls = 0.1f;            // game seconds
  std::vector<std::string> diceEyeSprites;  // entry k - 1 shows face k

  int current = 0;  // the face shown last
  int min = 0, max = 0;
  engine::TaskHandle co_RollDice;

  void OnDisable() override;

  // The face range, both ends included; shows min.
  void Init(int newMin, int newMax);
  // Starts a roll unless one is running.
  void StartRoll();
  // Ends a running roll at once: the last face is drawn and shown and OnStopRoll raised. A roll
  // is paid for before it starts, so one cut short must still give its result.
  void FinishRoll();
  bool IsRolling() const { return rolling; }
  // For the die's look: how many faces this roll has shown, and the face on display, which
  // `current` runs ahead of while the next face is being waited for.
  int FacesShown() const { return facesShown; }
  int Shown() const { return shown; }
  // The picture of a face, or none when the die shows numbers or has no picture for it.
  const std::string* FaceSprite(int val) const;

 private:
  engine::Task RollDice();
  int DrawFace() const;
  void SetUI(int val);
  void EndRoll();

  bool rolling = false;
  int facesShown = 0;
  int shown = 0;
};

}  // namespace game
