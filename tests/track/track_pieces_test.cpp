/*
 * Steps a bare runtime to check the pieces a track is dressed with: platforms that remove
 * themselves after a contact, a platform that shifts when touched, and a random quarter turn at
 * creation. The fixture moves one body onto a trigger piece and away again; the contact is noticed
 * during the steps that follow, so a Touch or Leave needs a Seconds after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/math/quaternion.h"
#include "engine/physics_body.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "track/destroy_platform.h"
#include "track/destroy_platform_section.h"
#include "track/platform_down.h"
#include "track/random_rotator.h"

namespace game::testing {
namespace {

// A piece standing at the origin and a moving body that is put onto it and taken off it.
class TrackPieceTest : public ::testing::Test {
 protected:
  engine::Entity& Piece(engine::Quat rotation = engine::Quat::Identity(),
                        engine::Vec3 scale = engine::Vec3::One()) {
    engine::Entity& piece = runtime.CreateEntity("Piece");
    piece.GetTransform().SetRotation(rotation);
    piece.GetTransform().SetLocalScale(scale);
    piece.AddComponent<engine::Collider>().isTrigger = true;
    return piece;
  }
  void Touch() { mover.GetTransform().SetPosition({0, 0, 0}); }
  void Leave() { mover.GetTransform().SetPosition({0, 0, -50}); }
  void Seconds(float seconds) {
    // Steps of 1/60 second. The 0.5 rounds to the nearest whole step, since a product that falls
    // just short of 534 (8.9 s) would otherwise lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime.Step(1 / 60.f);
  }

  engine::Runtime runtime;
  // Built by a lambda run on the spot, using runtime, so runtime has to stay declared above it.
  // The body starts 50 units off, clear of the piece at the origin.
  engine::Entity& mover = [this]() -> engine::Entity& {
    engine::Entity& entity = runtime.CreateEntity("Mover");
    entity.GetTransform().SetPosition({0, 0, -50});
    entity.AddComponent<engine::PhysicsBody>();
    entity.AddComponent<engine::Collider>();
    return entity;
  }();
};

struct CleanUpCase {
  const char* name;
  std::function<void(engine::Entity&)> add;
  bool waitsForTheExit;
};

class CleanUpTest : public TrackPieceTest, public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(CleanUpTest, ThePieceGoesNineSecondsAfterItsContactBeganOrEnded) {
  engine::Entity& entity = Piece();
  GetParam().add(entity);
  engine::Ref<engine::Entity> piece = &entity;
  Touch();
  Seconds(8.9f);
  EXPECT_TRUE(piece);
  Seconds(3);  // twelve seconds in contact
  // DestroyPlatform counts its nine seconds from the touch and is gone by now;
  // DestroyPlatformSection has not begun to count and lasts until nine seconds after the exit.
  EXPECT_EQ(static_cast<bool>(piece), GetParam().waitsForTheExit);
  Leave();
  Seconds(8.9f);
  EXPECT_EQ(static_cast<bool>(piece), GetParam().waitsForTheExit);
  Seconds(0.2f);
  EXPECT_FALSE(piece);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, CleanUpTest,
    ::testing::Values(
        CleanUpCase{"DestroyPlatform",
                    [](engine::Entity& piece) { piece.AddComponent<DestroyPlatform>(); }, false},
        CleanUpCase{"DestroyPlatformSection",
                    [](engine::Entity& piece) { piece.AddComponent<DestroyPlatformSection>(); },
                    true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TrackPieceTest, APlatformDownMovesTenAlongItsOwnUpOncePerTouch) {
  struct Case {
    engine::Quat rotation;
    engine::Vec3 moved;  // world offset of one touch, with a physics step of 0.02 s
  };
  // Each touch adds 10 along the piece's own up and 0.02 along its own forward. Turned 180 degrees
  // about Z, up becomes -y while forward stays z; turned 90 degrees about Y, up stays y while
  // forward becomes x.
  const Case cases[] = {{engine::Quat::Identity(), {0, 10, 0.02f}},
                        {engine::Quat::Euler(0, 0, 180), {0, -10, 0.02f}},
                        {engine::Quat::Euler(0, 90, 0), {0.02f, 10, 0}}};
  for (const Case& c : cases) {
    // Long enough that it still overlaps the mover after the move.
    engine::Entity& piece = Piece(c.rotation, {30, 30, 30});
    piece.AddComponent<PlatformDown>();
    Touch();
    // Many physics steps pass in this second of contact, yet the offset is that of one touch; it
    // takes a new touch to add another.
    Seconds(1);
    EXPECT_TRUE(engine::Vec3::Approximately(piece.GetTransform().Position(), c.moved))
        << piece.GetTransform().Position().y;
    Leave();
    Seconds(0.1f);
    Touch();
    Seconds(0.1f);
    EXPECT_TRUE(engine::Vec3::Approximately(piece.GetTransform().Position(), c.moved * 2));
    Leave();
    runtime.Destroy(piece);
    Seconds(0.1f);
  }
}

TEST(RandomRotatorTest, ItTurnsItsPieceAQuarterTurnAtRandomAboutTheWorldForwardAxisInPlace) {
  engine::Runtime runtime;
  engine::Random::InitState(5);
  // Off the world axis, so a turn that swung the piece around the origin would change its position
  // and fail.
  const engine::Vec3 at{3, 1, 5};
  const engine::Quat designed = engine::Quat::Euler(0, 40, 0);
  const engine::EntityTemplate piece{"Ruin", [&](engine::Entity& root) {
                                       root.GetTransform().SetPosition(at);
                                       root.GetTransform().SetRotation(designed);
                                       root.AddComponent<RandomRotator>();
                                     }};
  std::array<int, 4> turns{};
  for (int i = 0; i < 40; ++i) {
    engine::Entity& copy = runtime.Instantiate(piece);
    EXPECT_TRUE(engine::Vec3::Approximately(copy.GetTransform().Position(), at));
    int found = -1;
    for (int k = 0; k < 4; ++k) {
      const engine::Quat expected =
          engine::Quat::AngleAxis(90.f * static_cast<float>(k), engine::Vec3::Forward()) * designed;
      if (engine::Quat::Approximately(copy.GetTransform().Rotation(), expected)) found = k;
    }
    ASSERT_GE(found, 0) << "not a quarter turn about world forward of the designed rotation";
    ++turns[static_cast<size_t>(found)];
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(turns[static_cast<size_t>(k)], 0) << k * 90;
}

}  // namespace
}  // namespace game::testing
