/*
 * Checks that a SoundFXPlayer plays its coin clip when a collider tagged as the player enters its
 * trigger, and stays silent for another tag. Each test places a trigger, sends a runner through it
 * and reads from the audio history what the trigger's own source played.
 */
#include "audio/sound_fx_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio_rig.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/physics_body.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundFXPlayerTest : public AudioRig {
 protected:
  engine::AudioSource& Trigger(const char* name, float z) {
    engine::Entity& trigger = runtime.CreateEntity(name);
    trigger.GetTransform().SetPosition({0, 0, z});
    trigger.AddComponent<engine::Collider>().isTrigger = true;
    auto& source = trigger.AddComponent<engine::AudioSource>();
    trigger.AddComponent<SoundFXPlayer>().coin = Clip("coin");
    return source;
  }
  // The runner moves 10 units along z in the one second the tests step, well past a trigger at z
  // 3.
  void Runner(const char* tag) {
    engine::Entity& runner = runtime.CreateEntity("Runner");
    runner.tag = tag;
    runner.AddComponent<engine::Collider>();
    runner.AddComponent<engine::PhysicsBody>().velocity = {0, 0, 10};
  }
};

TEST_F(SoundFXPlayerTest, PlaysItsCoinOnceWhenThePlayerRunsIntoIt) {
  engine::AudioSource& coin = Trigger("Coin", 3);
  Runner("Player");
  Seconds(1);
  EXPECT_THAT(PlayedOn(coin), ElementsAre("coin"));
}

TEST_F(SoundFXPlayerTest, SomethingElseRunningIntoItPlaysNothing) {
  engine::AudioSource& coin = Trigger("Coin", 3);
  Runner("Untagged");
  Seconds(1);
  EXPECT_THAT(PlayedOn(coin), IsEmpty());
}

}  // namespace
}  // namespace game
