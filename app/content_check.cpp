/*
 * Tries out a content folder without playing it and reports what is wrong. CheckContent loads the
 * folder, starts the run scene in a runtime of its own, builds the templates there, samples the
 * track recipes and renders the audio clips. Each stage adds lines to one shared list of problems,
 * so a single pass can report many of them. The list decides the outcome: it is printed with a
 * total and 1 is returned, or a summary is printed and 0 is returned.
 */
#include "content_check.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/content_error.h"
#include "content/content_problems.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "track/cube.h"
#include "track/level_controller.h"

namespace app {
namespace {

// The cube counts a track recipe is drawn at: its start, and later, when entries bounded by
// spawnOnlyAfter and spawnOnlyBefore come and go.
constexpr int DRAWN_AT_CUBES[] = {0, 10, 25, 50, 100, 250, 1000};
// Must stay at least 2, because the spacing of the draws divides by this number less one.
constexpr int DRAWS_PER_COUNT = 5;
// A clip whose every sample is within this of zero is not heard.
constexpr int16_t AUDIBLE_SAMPLE = 64;

// Accepts a cube on the built entity itself or on its first child; one on a later child or deeper
// down does not count.
bool LaysACube(const engine::Entity& built) {
  if (built.GetComponent<game::Cube>()) return true;
  return built.ChildCount() > 0 && built.GetChild(0).GetComponent<game::Cube>();
}

// Builds one template and takes it down again; what it throws or logs as an error is a problem.
void TryTemplate(engine::Runtime& runtime, const engine::EntityTemplate& made,
                 std::vector<std::string>& problems) {
  const std::string name = "the template \"" + made.name + "\"";
  // Opened before the build and read after the step, so that errors logged while building,
  // destroying or stepping are all put down to this template.
  engine::LogCapture log;
  try {
    engine::Entity& built = runtime.Instantiate(made);
    runtime.Destroy(built);
    runtime.Step(0);
  } catch (const std::exception& failure) {
    // Catching here keeps one broken template from ending the check of the others.
    problems.push_back(name + " cannot be built: " + failure.what());
  }
  for (const engine::LogLine& line : log.Lines()) {
    if (line.level == engine::LogLevel::Error) {
      problems.push_back(name + " logs an error when built: " + line.text);
    }
  }
}

// Tries every recipe of every preset at several cube counts. It catches nothing itself: an
// exception ends the drawing and becomes one problem in CheckContent.
void DrawRecipes(engine::Runtime& runtime, const content::GameContent& loaded,
                 std::vector<std::string>& problems) {
  for (const game::DifficultySetting* preset : loaded.Presets()) {
    for (const game::CubeSpawnSettings* recipe : preset->cubeSpawnSettings) {
      for (int cubes : DRAWN_AT_CUBES) {
        const float total = game::LevelController::CandidateWeight(recipe->spawnableCubes, cubes);
        if (total < 1) continue;  // the track lays its fall-back cube, which is checked below
        for (int d = 0; d < DRAWS_PER_COUNT; ++d) {
          // Spreads the draws evenly from 1 to the total weight, both ends included, in place of
          // random numbers: a total of 9 gives 1, 3, 5, 7 and 9.
          const float r = 1 + (total - 1) * static_cast<float>(d) / (DRAWS_PER_COUNT - 1);
          const engine::EntityTemplate* drawn =
              game::LevelController::DrawnTemplate(recipe->spawnableCubes, cubes, r);
          if (!drawn) continue;
          engine::Entity& built = runtime.Instantiate(*drawn);
          if (!LaysACube(built)) {
            problems.push_back("difficulties.json: the recipe \"" + recipe->id + "\" drew \"" +
                               drawn->name + "\" after " + std::to_string(cubes) +
                               " cubes, which lays no cube");
          }
          runtime.Destroy(built);
        }
      }
      // The fall-back does not depend on the cube count, so it is built once per recipe.
      if (recipe->fallBackCube) {
        engine::Entity& fallBack = runtime.Instantiate(*recipe->fallBackCube);
        if (!LaysACube(fallBack)) {
          problems.push_back("difficulties.json: the recipe \"" + recipe->id +
                             "\" falls back on \"" + recipe->fallBackCube->name +
                             "\", which lays no cube");
        }
        runtime.Destroy(fallBack);
      }
      runtime.Step(0);
    }
  }
}

}  // namespace

int CheckContent(const std::filesystem::path& folder, std::ostream& out) {
  std::vector<std::string> problems;
  std::unique_ptr<content::GameContent> loaded;
  try {
    // When this throws, loaded stays null and the stages that need content are skipped.
    loaded = content::GameContent::Load(folder);
  } catch (const content::ContentProblems& found) {
    for (const content::ContentError& problem : found.Problems())
      problems.push_back(problem.what());
  } catch (const std::exception& failure) {
    problems.push_back(failure.what());
  }
  size_t templates = 0;
  if (loaded) {
    // Declared inside this block so that it is destroyed before the content its entities were
    // built from.
    engine::Runtime runtime;
    try {
      // Templates are built where the game builds them: in a run, whose services they look for.
      loaded->Publish();
      runtime.Scenes().SetBuildList(content::GameScenes(*loaded, {}));
      runtime.Scenes().LoadScene(content::RUN_SCENE_INDEX);
      for (int frame = 0; frame < 2; ++frame) runtime.Step(1 / 60.f);
      const std::vector<const engine::EntityTemplate*> all = loaded->Templates();
      templates = all.size();
      for (const engine::EntityTemplate* made : all) TryTemplate(runtime, *made, problems);
      DrawRecipes(runtime, *loaded, problems);
    } catch (const std::exception& failure) {
      // A failure ends the trials in the runtime, but the clips below are still checked.
      problems.push_back(std::string("trying the content failed: ") + failure.what());
    }
    // The game renders a clip when it is first heard; the check renders every one now.
    for (const engine::AudioClipRef& clip : loaded->Clips()) {
      const std::vector<int16_t>& samples = clip->Samples();
      // One sample beyond the threshold in either direction is enough to pass: 65 counts as heard,
      // 64 does not. A clip with no samples at all is reported as silent.
      if (std::none_of(samples.begin(), samples.end(),
                       [](int16_t s) { return s > AUDIBLE_SAMPLE || s < -AUDIBLE_SAMPLE; })) {
        problems.push_back("audio.json: the clip \"" + clip->Name() + "\" renders silent");
      }
    }
  }
  for (const std::string& problem : problems) out << problem << '\n';
  if (!problems.empty()) {
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
        << folder.string() << '\n';
    return 1;
  }
  size_t files = 0;
  // Counts the .json files directly in the folder, without going into subfolders.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") ++files;
  }
  out << "Content OK: " << files << " files checked, " << templates << " templates built, "
      << loaded->Clips().size() << " clips synthesised (" << folder.string() << ")\n";
  return 0;
}

}  // namespace app
