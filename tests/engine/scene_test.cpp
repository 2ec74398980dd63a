/*
 * Follows scene loads through one journal that mixes component hooks with the scene manager's own
 * events, so a test can compare the exact order of both. The fixture registers two scenes, Boot at
 * index 0 and Level at index 1, and subscribes to the unloaded, active-changed and loaded events.
 * A load is requested first and carried out by a later runtime step, so the tests step before they
 * look at the result. Some tests replace the build list to try entities that survive loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "hook_recorder.h"
#include "support/logged_errors.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookRecorder;

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    // With a fixed step of one second, frames of 1/60 s are too short to reach a physics tick.
    runtime.time.fixedDeltaTime = 1.f;  // keeps physics ticks out of the journal
    runtime.Scenes().SetBuildList({
        {"Boot",
         [this](Scene& scene) {
           scene.CreateEntity("boot").AddComponent<HookRecorder>(journal, "boot");
         }},
        {"Level",
         [this](Scene& scene) {
           Entity& root = scene.CreateEntity("level");
           root.AddComponent<HookRecorder>(journal, "level");
           EXPECT_FALSE(root.ActiveInHierarchy()) << "hooks wait until the scene is built";
         }},
    });
    auto& scenes = runtime.Scenes();
    scenes.sceneUnloaded.Subscribe(
        nullptr, [this](const SceneInfo& s) { journal.push_back("unloaded " + s.name); });
    scenes.activeSceneChanged.Subscribe(nullptr,
                                        [this](const SceneInfo& from, const SceneInfo& to) {
                                          journal.push_back("active " + from.name + "->" + to.name);
                                        });
    scenes.sceneLoaded.Subscribe(
        nullptr, [this](const SceneInfo& s) { journal.push_back("loaded " + s.name); });
  }

  // Declared before the runtime because hooks and event handlers write to it, possibly until the
  // runtime is gone.
  std::vector<std::string> journal;
  Runtime runtime;
};

TEST_F(SceneTest, LoadReplacesTheActiveSceneAtTheEndOfTheFrameAndKeepsKeptEntities) {
  runtime.Scenes().LoadScene("Boot");
  runtime.Step(1 / 60.f);
  Entity& kept = runtime.CreateEntity("kept");
  kept.AddComponent<HookRecorder>(journal, "kept");
  kept.KeepAcrossSceneLoads();
  // Drops the lines from loading Boot and waking the kept entity, so the list below starts with
  // the frame of the switch.
  journal.clear();

  runtime.Scenes().LoadScene(1);
  // The request alone changes nothing; Boot stays active until the step.
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "Boot");
  runtime.Step(1 / 60.f);

  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "Level");
  EXPECT_EQ(runtime.Scenes().GetActiveScene().BuildIndex(), 1);
  // The frame's ticks, then the switch: the kept entity carries on untouched.
  EXPECT_THAT(journal,
              ElementsAre("boot.first", "kept.first", "boot.frame", "kept.frame", "boot.late",
                          "kept.late", "boot.disable", "boot.destroy", "unloaded Boot",
                          "level.create", "level.enable", "active Boot->Level", "loaded Level"));
  // The two are kept and level; the recorder in Boot was destroyed.
  EXPECT_EQ(runtime.FindComponents<HookRecorder>().size(), 2u);
}

TEST_F(SceneTest, AnEntityTheBuilderKeepsAcrossLoadsWakesWithTheScene) {
  runtime.Scenes().SetBuildList({{"Boot", [this](Scene& scene) {
                                    Entity& service = scene.CreateEntity("service");
                                    service.AddComponent<HookRecorder>(journal, "service");
                                    service.KeepAcrossSceneLoads();
                                  }}});
  runtime.Scenes().LoadScene(0);
  runtime.Step(1 / 60.f);
  EXPECT_EQ(&runtime.FindComponent<HookRecorder>()->GetEntity().GetScene(),
            &runtime.Scenes().KeptScene());
  // The scene active before the first load has an empty name, hence "unloaded " and "active
  // ->Boot". The service wakes at the same point as an ordinary entity of the scene, although it
  // belongs to the kept scene.
  EXPECT_THAT(journal, ElementsAre("unloaded ", "service.create", "service.enable", "active ->Boot",
                                   "loaded Boot"));
}

// A service that keeps itself across loads when it is created, as the persistent managers do.
class SelfKeeping : public Component {
 public:
  // Moves its entity to the kept scene while the new scene's roots are still being woken.
  void OnCreate() override { GetEntity().KeepAcrossSceneLoads(); }
};

TEST_F(SceneTest, AnEntityKeepingItselfOnCreateLetsTheRootsAfterItWake) {
  runtime.Scenes().SetBuildList({{"Boot", [this](Scene& scene) {
                                    scene.CreateEntity("service").AddComponent<SelfKeeping>();
                                    // These two follow the service in the scene, so they are the
                                    // ones a walk over the roots could skip once the service has
                                    // left. The service itself writes nothing to the journal.
                                    for (const char* name : {"a", "b"}) {
                                      scene.CreateEntity(name).AddComponent<HookRecorder>(journal,
                                                                                          name);
                                    }
                                  }}});
  runtime.Scenes().LoadScene(0);
  runtime.Step(1 / 60.f);
  EXPECT_THAT(journal, ElementsAre("unloaded ", "a.create", "a.enable", "b.create", "b.enable",
                                   "active ->Boot", "loaded Boot"));
}

TEST_F(SceneTest, BackgroundLoadReportsProgressOverSeveralFramesAndWaitsForActivation) {
  runtime.Scenes().backgroundLoadFrames = 4;
  auto load = runtime.Scenes().LoadSceneAsync("Level");
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    runtime.Step(1 / 60.f);
    progress.push_back(load->Progress());
  }
  // Loading fills progress up to 0.9 over the four frames, 0.9 / 4 = 0.225 each, and then holds
  // there until activation is allowed.
  EXPECT_THAT(progress,
              ElementsAre(::testing::FloatNear(0.225f, 1e-4f), ::testing::FloatNear(0.45f, 1e-4f),
                          ::testing::FloatNear(0.675f, 1e-4f), 0.9f, 0.9f, 0.9f));
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "");

  load->allowSceneActivation = true;
  // One more step is needed after activation is allowed; progress then jumps from 0.9 to 1.
  runtime.Step(1 / 60.f);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(load->Progress(), 1.f);
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "Level");
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndNothingChanges) {
  testing_support::ExpectErrors expectErrors;  // the unknown scenes
  LogCapture log;
  runtime.Scenes().LoadScene("Nowhere");
  runtime.Scenes().LoadScene(7);
  // The asynchronous form returns null for an unknown scene, so a caller must check the handle
  // before using it.
  EXPECT_EQ(runtime.Scenes().LoadSceneAsync("Nowhere"), nullptr);
  runtime.Step(1 / 60.f);
  // One error for each request: by name, by index 7 where the list has two entries, and
  // asynchronously.
  EXPECT_EQ(log.Count("not in the build list"), 3);
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "");
}

}  // namespace
}  // namespace engine
