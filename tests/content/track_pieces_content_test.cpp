/*
 * Tests the components that pieces of track scenery can carry, first as content and then in play.
 * The first half writes a made-up styles.json into a copy of the content and compares the result
 * of loading it with an expected message. The second half plays an endless run of the shipped
 * TEMPLE style, notes frame by frame when the runner meets each piece and when the piece moves or
 * vanishes, and checks the timings once the run is over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content_copy.h"
#include "core/player_data.h"
#include "core/style.h"
#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/bounds.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/math/quaternion.h"
#include "engine/runtime.h"
#include "runner/player_controller.h"
#include "shipped_run.h"
#include "track/destroy_platform.h"
#include "track/destroy_platform_section.h"
#include "track/level_controller.h"
#include "track/platform_down.h"
#include "track/random_rotator.h"
#include "track/style_data.h"
#include "track/style_manager.h"

namespace content {
namespace {

// A styles.json whose first style carries the given scenery, face and obstacle entries; the
// others are the least a style needs.
std::string Styles(const std::string& scenery, const std::string& face = R"({"mesh": "Cube"})",
                   const std::string& model = R"({"mesh": "Cube"})") {
  // The scenery text goes between the list's brackets as it stands: empty gives an empty list, and
  // two entries parted by a comma give indexes 0 and 1, which the expected error places rely on.
  std::string text = R"({"styles": [)";
  // One entry is written for each style the game knows. The ids style0, style1 and so on, and
  // model0, model1 and so on, stay distinct because each takes the style's number.
  for (int s = 0; s < game::STYLE_COUNT; ++s) {
    const bool first = s == 0;
    text += std::string(first ? "" : ",") + R"({"id": "style)" + std::to_string(s) +
            R"(", "style": ")" + std::string(game::STYLE_NAMES[static_cast<size_t>(s)]) +
            R"(", "background": "#000000", "sky": {"top": "#000000", "horizon": "#000000"},
                "profile": {}, "scenery": [)" +
            (first ? scenery : "") + R"(], "faces": [)" + (first ? face : R"({"mesh": "Cube"})") +
            R"(], "obstacles": [{"id": "model)" + std::to_string(s) +
            R"(", "chance": 1, "blocker": {}, "model": [)" +
            (first ? model : R"({"mesh": "Cube"})") + "]}]}";
  }
  return text + "]}";
}

// The texts are held as std::string because Styles and the joined messages are built at run time,
// so there is no literal to point to.
struct RefusedPiece {
  const char* name;
  std::string styles;
  std::string message;
};

class RefusedPieceTest : public ::testing::TestWithParam<RefusedPiece> {
 protected:
  engine::Runtime runtime;
  ContentCopy copy{"pieces"};
};

// LoadError answers "loaded" when nothing is wrong, which lets the first case check an accepted
// file through the same comparison.
TEST_P(RefusedPieceTest, IsRefusedWithItsPlace) {
  copy.Write("styles.json", GetParam().styles);
  EXPECT_EQ(copy.LoadError(), GetParam().message);
}

// The shared end of two messages: one for a decoration on a face, one for a piece of an obstacle's
// model.
constexpr const char* POOLED =
    "only scenery carries components: this piece is laid again with its cube, and one that they "
    "removed or moved would not come back";

// Lists count from 0, so the second scenery entry is /scenery/1. A repeated name is reported where
// it comes up again, here at index 2 of three. On a face or an obstacle the place stops at
// /components, because the list as a whole is refused there, whatever it names.
INSTANTIATE_TEST_SUITE_P(
    Components, RefusedPieceTest,
    ::testing::Values(
        RefusedPiece{"AllFourOnScenery",
                     Styles(R"({"mesh": "Cube", "components": ["RandomRotator", "DestroyPlatform",
                                 "DestroyPlatformSection", "PlatformDown"]})"),
                     "loaded"},
        RefusedPiece{"UnknownName",
                     Styles(R"({"mesh": "Cube"}, {"mesh": "Cube", "components": ["Spinner"]})"),
                     "styles.json at /styles/0/scenery/1/components/0: \"Spinner\" is none of "
                     "RandomRotator, DestroyPlatform, DestroyPlatformSection, PlatformDown"},
        RefusedPiece{"NamedTwice",
                     Styles(R"({"mesh": "Cube", "components": ["RandomRotator", "PlatformDown",
                                 "RandomRotator"]})"),
                     "styles.json at /styles/0/scenery/0/components/2: the piece already carries "
                     "RandomRotator"},
        RefusedPiece{"OnAFaceDecoration",
                     Styles("", R"({"mesh": "Cube", "components": ["RandomRotator"]})"),
                     std::string("styles.json at /styles/0/faces/0/components: ") + POOLED},
        RefusedPiece{
            "OnAnObstacleModel",
            Styles("", R"({"mesh": "Cube"})",
                   R"({"mesh": "Cube", "components": ["DestroyPlatform"]})"),
            std::string("styles.json at /styles/0/obstacles/0/model/0/components: ") + POOLED}),
    [](const auto& param) { return std::string(param.param.name); });

// A TEMPLE run of the shipped content, played without power-ups so that only the runner's body
// and the volume behind it touch the scenery.
class TrackPiecesRunTest : public ShippedRun {
 protected:
  // The order matters: the content is loaded, then the save record is set, and only then is the
  // run loaded, which takes its style from that record. A failed ASSERT in here keeps the test
  // body from running.
  void SetUp() override {
    LoadContent(9);
    game::PlayerData record;
    record.nextLevelSettings =
        game::NextLevelSettings{game::Style::TEMPLE, game::Difficulty::EASY, {}};
    game::WorldSaveData::SetPlayerData(record);
    LoadRun({.endless = true});  // nothing ends the run
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->GetStyle(), game::Style::TEMPLE);
    runner = &player->GetEntity();
    PressPlay();
    ASSERT_TRUE(game::TimeController::HasStarted());
  }
  // Asks the colliders themselves whether they touch, and skips the runner's disabled or inactive
  // ones. The piece's collider must still exist, so callers check its entity first.
  bool Touched(const engine::Collider& piece) const {
    std::vector<engine::Collider*> colliders;
    runner->GetComponentsInChildren(colliders);
    for (const engine::Collider* collider : colliders) {
      if (collider->IsActiveAndEnabled() && collider->Touches(piece)) return true;
    }
    return false;
  }
  // Whether a volume of the runner overlaps where a piece stood.
  bool Reaches(const engine::Bounds& place) const {
    std::vector<engine::Collider*> colliders;
    runner->GetComponentsInChildren(colliders);
    for (const engine::Collider* collider : colliders) {
      // Compares boxes and not the colliders, because the place is a box remembered from the
      // start. A piece that has already dropped can still be tested against where it stood.
      if (collider->IsActiveAndEnabled() && collider->WorldBounds().Overlaps(place)) return true;
    }
    return false;
  }
  float Now() const { return static_cast<float>(runtime.time.time); }

  engine::Entity* runner = nullptr;
};

// Three checks share one run: the turns of the ruins are compared before any frame is played, then
// all pieces are watched through the same frames, and the records are judged at the end.
TEST_F(TrackPiecesRunTest, RuinsStartTurnedLooseEdgingDropsWhenReachedAndPassedEdgingGoesAway) {
  // The scenery as designed, built where no hook runs, to compare the placed pieces with.
  engine::Entity& holder = runtime.CreateEntity("Designed");
  // The holder has to be inactive before the prefab is built under it. Otherwise RandomRotator
  // could turn the reference copy as well, and the comparison would mean nothing.
  holder.SetActive(false);
  const game::StyleData* style = game::StyleManager::Instance()->GetStyleData();
  ASSERT_NE(style, nullptr);
  engine::Entity& designed = runtime.Instantiate(*style->spawnPrefab, &holder);
  // Finds the designed piece by name among the direct children, taking the first match. When there
  // is none it records a failure and returns the parent's transform, so that the reference it
  // returns still points to something.
  auto designedPose = [&](const engine::Entity& piece) -> const engine::Transform& {
    for (int i = 0; i < designed.ChildCount(); ++i) {
      if (designed.GetChild(i).name == piece.name) return designed.GetChild(i).GetTransform();
    }
    ADD_FAILURE() << "no designed piece " << piece.name;
    return designed.GetTransform();
  };

  const std::vector<game::RandomRotator*> ruins = runtime.FindComponents<game::RandomRotator>();
  ASSERT_FALSE(ruins.empty());
  int turned = 0;
  for (const game::RandomRotator* ruin : ruins) {
    const engine::Transform& placed = ruin->GetTransform();
    const engine::Transform& design = designedPose(ruin->GetEntity());
    EXPECT_TRUE(engine::Vec3::Approximately(placed.Position(), design.Position()));
    // Stays at -1 when none of the four turns fits, which the check after the loop reports.
    int quarter = -1;
    // Tries turns of 0, 90, 180 and 270 degrees about the forward axis, each applied on top of the
    // designed rotation.
    for (int k = 0; k < 4; ++k) {
      if (engine::Quat::Approximately(
              placed.Rotation(),
              engine::Quat::AngleAxis(90.f * static_cast<float>(k), engine::Vec3::Forward()) *
                  design.Rotation())) {
        quarter = k;
      }
    }
    EXPECT_GE(quarter, 0) << ruin->GetEntity().name << " is not at a quarter turn of its design";
    // A single ruin may keep its designed turn, so quarter 0 is accepted for each one and only the
    // total has to be above zero.
    turned += quarter > 0 ? 1 : 0;
  }
  EXPECT_GT(turned, 0) << "every ruin kept the turn it was designed with";

  // What each piece met, and when.
  struct Watched {
    // The reference tests false once the entity is destroyed, and that is how the loop below
    // notices that a piece has gone.
    engine::Ref<engine::Entity> entity;
    // A plain pointer that dies with the entity, so it may be read only while the reference above
    // still holds.
    const engine::Collider* volume;
    bool waitsForTheExit;
    engine::Vec3 start;
    engine::Bounds place;
    // Times start at -1 for "not yet"; game time is never negative, so any value from 0 up means
    // it happened.
    float firstTouch = -1, lastTouch = -1, gone = -1, farEnd = 0, cameraWhenGone = 0;
    float reached = -1, movedAt = -1;
  };
  std::vector<Watched> cleanUps, drops;
  // A failed ASSERT leaves only this lambda: the piece is not recorded, the failure is kept, and
  // the test goes on with the others.
  auto watch = [&](std::vector<Watched>& into, engine::Component* component, bool waits) {
    engine::Entity& entity = component->GetEntity();
    const engine::Collider* volume = entity.GetComponent<engine::Collider>();
    ASSERT_NE(volume, nullptr) << entity.name << " has no trigger volume";
    into.push_back(
        {&entity, volume, waits, entity.GetTransform().Position(), volume->WorldBounds()});
    // Stored now because the volume no longer exists when this is compared with the camera's
    // position.
    into.back().farEnd = volume->WorldBounds().max.z;
  };
  for (auto* piece : runtime.FindComponents<game::DestroyPlatform>()) watch(cleanUps, piece, false);
  for (auto* piece : runtime.FindComponents<game::DestroyPlatformSection>()) {
    watch(cleanUps, piece, true);
  }
  for (auto* piece : runtime.FindComponents<game::PlatformDown>()) watch(drops, piece, false);
  // With an empty list the loops at the end would check nothing and still pass.
  ASSERT_FALSE(cleanUps.empty());
  ASSERT_FALSE(drops.empty());

  const float fixedStep = runtime.time.fixedDeltaTime;
  // Plays 3000 frames. That must be enough for the runner to meet every watched piece and for the
  // nine seconds after it to run out, since the checks below demand both.
  for (int frame = 0; frame < 60 * 50; ++frame) {
    Frames(1);
    for (Watched& piece : cleanUps) {
      if (piece.gone >= 0) continue;
      // This comes before any use of the volume, which is gone together with the entity. The
      // camera is read in the same frame because it keeps moving.
      if (!piece.entity) {
        piece.gone = Now();
        piece.cameraWhenGone = engine::Camera::Main()->GetTransform().Position().z;
        continue;
      }
      if (Touched(*piece.volume)) {
        if (piece.firstTouch < 0) piece.firstTouch = Now();
        // Renewed on each frame of contact, so it ends up as the last moment the runner was still
        // touching the piece.
        piece.lastTouch = Now();
      }
    }
    for (Watched& drop : drops) {
      // Both times are noted after the same frame, so their difference is not skewed by when they
      // were sampled.
      if (drop.reached < 0 && Reaches(drop.place)) drop.reached = Now();
      if (drop.movedAt < 0 &&
          !engine::Vec3::Approximately(drop.entity->GetTransform().Position(), drop.start)) {
        drop.movedAt = Now();
      }
    }
  }

  for (const Watched& piece : cleanUps) {
    SCOPED_TRACE(piece.waitsForTheExit ? "DestroyPlatformSection" : "DestroyPlatform");
    ASSERT_GE(piece.firstTouch, 0) << "the runner never met a piece at z " << piece.start.z;
    ASSERT_GE(piece.gone, 0) << "a piece at z " << piece.start.z << " stayed";
    // DestroyPlatform counts from the first touch and DestroyPlatformSection from the last. If the
    // contact lasts from 4.0 to 5.5 seconds, the first kind is gone at about 13.0 and the second
    // at about 14.5.
    const float startedAt = piece.waitsForTheExit ? piece.lastTouch : piece.firstTouch;
    EXPECT_NEAR(piece.gone - startedAt, 9, 0.05f);
    // Out of the player's sight by then.
    EXPECT_LT(piece.farEnd, piece.cameraWhenGone);
  }
  for (const Watched& drop : drops) {
    SCOPED_TRACE("PlatformDown at z " + std::to_string(drop.start.z));
    ASSERT_GE(drop.reached, 0) << "the runner never reached it";
    ASSERT_GE(drop.movedAt, 0) << "it never moved";
    // On the physics step that met it: within a frame and a step of the meeting.
    EXPECT_NEAR(drop.movedAt, drop.reached, 0.04f);
    // One move of ten along its own up, which the content turns to face down; no more after it.
    const engine::Vec3 once =
        drop.start + drop.entity->GetTransform().Rotation() * engine::Vec3{0, 10, fixedStep};
    // The position is read after the whole run, so a second move would show as a piece some twenty
    // units below its start instead of ten.
    EXPECT_TRUE(engine::Vec3::Approximately(drop.entity->GetTransform().Position(), once));
    EXPECT_NEAR(drop.entity->GetTransform().Position().y, drop.start.y - 10, 1e-3f);
  }
}

}  // namespace
}  // namespace content
