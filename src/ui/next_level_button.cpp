/*
 * Puts the next level's number into the button's label at creation, in place of each "{0}".
 */
#include "ui/next_level_button.h"

#include <string>
#include <string_view>

#include "core/world_save_data.h"

namespace game {

void NextLevelButton::OnCreate() {
  const int next = WorldSaveData::GetPlayerData().NextLevel();
  const std::string number = std::to_string(next);
  constexpr std::string_view placeholder = "{0}";
  std::string& text = buttonText->text;
  // The search goes on behind the inserted number, so replaced text is not scanned again.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + number.size())) {
    text.replace(at, placeholder.size(), number);
  }
}

}  // namespace game
