#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/game_content.h"
#include "track/blocker_info.h"
#include "track/obstacle_chance.h"

namespace content {
namespace {

// How long a recipe says its clip lasts: an effect its seconds, a loop its steps at its tempo.
float RecipeSeconds(const nlohmann::json& recipe) {
  if (recipe.contains("seconds")) return recipe["seconds"].get<float>();
  std::istringstream notes(recipe["tracks"][0]["notes"].get<std::string>());
  int steps = 0;
  for (std::string token; notes >> token;) steps += token == "|" ? 0 : 1;
  return static_cast<float>(steps * 60.0 /
                            (recipe["bpm"].get<double>() * recipe.value("stepsPerBeat", 2)));
}

TEST(AudioContentTest, EveryShippedClipLastsWhatItsRecipeSaysAndIsHeard) {
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  const nlohmann::json file =
      nlohmann::json::parse(std::ifstream(GameContent::DefaultFolder() / "audio.json"));
  const float rate = file["sampleRate"].get<float>();
  size_t recipes = 0;
  for (const char* list : {"effects", "loops"}) {
    for (const nlohmann::json& recipe : file[list]) {
      ++recipes;
      const std::string id = recipe["id"].get<std::string>();
      engine::AudioClipRef clip = content->FindClip(id);
      ASSERT_NE(clip, nullptr) << id;
      // A loop is a whole number of steps, each rounded to a sample.
      const float steps = recipe.contains("tracks") ? 64.f : 1.f;
      EXPECT_NEAR(clip->Length(), RecipeSeconds(recipe), steps / rate) << id;
      EXPECT_EQ(clip->SampleRate(), static_cast<int>(rate)) << id;
      int peak = 0;
      for (int16_t sample : clip->Samples()) peak = std::max(peak, std::abs(int{sample}));
      EXPECT_GT(peak, 3000) << id;
      EXPECT_LE(peak, 32767 * 0.96) << id << " would clip";
    }
  }
  EXPECT_EQ(content->Clips().size(), recipes);

  const GameContent::SoundSet& sounds = content->Sounds();
  EXPECT_EQ(sounds.swipeSounds.size(), 3u);
  EXPECT_GE(sounds.collectSounds.size(), 2u);
  ASSERT_NE(sounds.coinCollectSound, nullptr);
  for (const auto* songs : {&sounds.menuSongs, &sounds.runSongs}) {
    ASSERT_FALSE(songs->empty());
    // Each song outlasts its cross-fade, so a fade ends before the next begins.
    for (const engine::AudioClipRef& song : *songs)
      EXPECT_GT(song->Length(), sounds.transitionTime);
  }
  for (const game::StyleData* style : content->Styles()) {
    for (const game::ObstacleChance& model : style->obstaclePrefabs) {
      EXPECT_NE(model.blocker->onDestroy, nullptr) << model.blocker->id;
    }
  }
}

}  // namespace
}  // namespace content
