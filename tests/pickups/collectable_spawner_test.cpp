/*
 * Checks where the spawner places pickups on newly laid cubes and how it counts them. A test adds
 * spawn entries, each with a template, an interval in cubes and a maximum, then lays cubes; the
 * event raised for a cube makes the spawner put the entries that are due on its empty faces. Touch
 * and reset events are raised directly to change the counts. Placements are read back from the
 * faces by id, and the expected cube numbers assume that a test's first cube is number 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "case_name.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "pickups/collectable_spawner.h"
#include "pickups/heart_collectable.h"
#include "pickups/shield_collectable.h"
#include "runner/health.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/level_controller.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

template <class T>
engine::EntityTemplate PickupTemplate(std::string id) {
  // The id is captured by value because the builder runs later, after the argument is gone.
  return {id, [id](engine::Entity& root) { root.AddComponent<T>().id = id; }};
}

// A spawner, pickup templates, and cubes laid the way the track driver lays them: counted first,
// then announced. Cubes are built with the faces the case asks to be taken by an obstacle.
class CollectableSpawnerTest : public ::testing::Test {
 protected:
  CollectableSpawnerTest() {
    spawner = &runtime.CreateEntity("Spawner").AddComponent<CollectableSpawner>();
    runner->AddComponent<Health>();
    // Cases hold references to their entries.
    spawner->GetSpawnChances().reserve(8);
  }

  CollectableSpawnChance& Entry(const engine::EntityTemplate& pickup, int afterAmountOfCube,
                                int max = 1000) {
    CollectableSpawnChance& entry = spawner->GetSpawnChances().emplace_back();
    // Only the address is stored, so the template must outlive the entry. The fixture's own
    // templates do. The default maximum of 1000 keeps the limit out of the way of tests about
    // spacing.
    entry.collectableToSpawn = &pickup;
    entry.afterAmountOfCube = afterAmountOfCube;
    entry.max = max;
    return entry;
  }

  // Lays one cube with four faces, the first `takenFaces` of them holding an obstacle.
  Cube& Lay(int takenFaces = 0) {
    const engine::EntityTemplate cubeTemplate{
        "Cube", [takenFaces](engine::Entity& root) {
          Cube& built = root.AddComponent<Cube>();
          for (int side = 0; side < 4; ++side) {
            engine::Entity& faceEntity = root.CreateChild("Face" + std::to_string(side));
            CubeFace& face = faceEntity.AddComponent<CubeFace>();
            // Pickups placed by the spawner become children of this entity, apart from whatever
            // the face itself holds.
            face.spawnAt = &faceEntity.CreateChild("SpawnAt");
            // The occupant is a heart attached to the face and not to spawnAt, so the face counts
            // as taken while Placed still reports "" for it.
            if (side < takenFaces)
              faceEntity.CreateChild("Heart").AddComponent<HeartCollectable>().id = "heart";
            built.faceParents.emplace_back(&face);
          }
        }};
    Cube& cube = *runtime.Instantiate(cubeTemplate).GetComponent<Cube>();
    // The cube takes the old count and the counter moves on before the event is raised. The first
    // cube is number 0, and the spawner already sees a count of 1.
    cube.CubeNumber = LevelController::CUBES_SPAWNED++;
    LevelController::OnCubeSpawned.Raise(cube);
    cubes.push_back(&cube);
    return cube;
  }

  // The ids of what the spawner placed on a cube, face by face ("" for a face it left alone).
  static std::vector<std::string> Placed(const Cube& cube) {
    std::vector<std::string> ids;
    for (const engine::Ref<CubeFace>& face : cube.GetFaceParents()) {
      engine::Entity& spawnAt = *face->spawnAt;
      // Looks at the first child only, which must carry an Interactable.
      ids.push_back(spawnAt.ChildCount() ? spawnAt.GetChild(0).GetComponent<Interactable>()->id
                                         : "");
    }
    return ids;
  }
  // The face must hold a placed pickup, since its first child is taken without a check.
  static Collectable& PlacedOn(const Cube& cube, int face) {
    return *cube.GetFaceParents()[face]->spawnAt->GetChild(0).GetComponent<Collectable>();
  }
  // The cube numbers that received a pickup of this id.
  std::vector<int> CubesWith(const std::string& id) const {
    // A cube holding two pickups of the id is listed twice.
    std::vector<int> numbers;
    for (const Cube* cube : cubes) {
      for (const std::string& placed : Placed(*cube)) {
        if (placed == id) numbers.push_back(cube->CubeNumber);
      }
    }
    return numbers;
  }
  // The given number is included: from a fresh start, LayUntil(49) lays 50 cubes, 0 to 49. If that
  // cube already exists, nothing is laid.
  void LayUntil(int cubeNumber) {
    while (LevelController::CUBES_SPAWNED <= cubeNumber) Lay();
  }
  void Touch(Interactable& interactable) { Interactable::OnInterract.Raise(interactable, *runner); }

  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Entity* runner = &runtime.CreateEntity("Runner");
  CollectableSpawner* spawner = nullptr;
  engine::EntityTemplate heart = PickupTemplate<HeartCollectable>("heart");
  engine::EntityTemplate shield = PickupTemplate<ShieldCollectable>("shield");
  engine::EntityTemplate artifact = PickupTemplate<Artifact>("artifact");
  std::vector<Cube*> cubes;
};

struct SpacingCase {
  const char* name;
  friend void PrintTo(const SpacingCase& c, std::ostream* out) { *out << c.name; }
  int afterAmountOfCube;
  std::vector<int> cubeNumbers;  // of the first pickups placed
};

class CollectableSpawnerSpacingTest : public CollectableSpawnerTest,
                                      public ::testing::WithParamInterface<SpacingCase> {};

// The count includes the cube being announced, while an entry remembers the number of the cube it
// used. With an interval of 50 the first pickup lies on cube 49, at a count of 50, and the next on
// cube 98, at a count of 99, which is 50 past 49. Intervals of 2, 1 and 0 all give one pickup per
// cube once started.
TEST_P(CollectableSpawnerSpacingTest, PickupsOfOneEntryLieOneCubeLessApartThanTheInterval) {
  const SpacingCase& c = GetParam();
  Entry(heart, c.afterAmountOfCube);
  LayUntil(c.cubeNumbers.back());
  EXPECT_THAT(CubesWith("heart"), ElementsAreArray(c.cubeNumbers));
}

INSTANTIATE_TEST_SUITE_P(Intervals, CollectableSpawnerSpacingTest,
                         ::testing::Values(SpacingCase{"Fifty", 50, {49, 98, 147}},
                                           SpacingCase{"Three", 3, {2, 4, 6}},
                                           SpacingCase{"Two", 2, {1, 2, 3}},
                                           SpacingCase{"One", 1, {0, 1, 2}},
                                           SpacingCase{"Zero", 0, {0, 1, 2}}),
                         CaseName());

TEST_F(CollectableSpawnerTest, AnEntryStopsOnlyAfterOneTouchMoreThanItsMax) {
  // With a maximum of 1, the first touch brings the collected count to 1 and cube 98 still gets a
  // pickup. The second touch brings it to 2, and cubes 147 and 196, the next in line, stay without
  // one.
  CollectableSpawnChance& entry = Entry(heart, 50, /*max=*/1);
  LayUntil(49);
  Touch(PlacedOn(*cubes[49], 0));
  LayUntil(98);
  Touch(PlacedOn(*cubes[98], 0));
  LayUntil(200);

  EXPECT_THAT(CubesWith("heart"), ElementsAre(49, 98));
  EXPECT_EQ(entry.collected, 2);
  EXPECT_EQ(entry.activeAmount, 0);
}

TEST_F(CollectableSpawnerTest, DueEntriesTakeTheEmptyFacesInOrderAndTheRestWaitForTheNextCube) {
  Entry(heart, 3);
  Entry(shield, 3);
  CollectableSpawnChance& third = Entry(artifact, 3);
  // Lays cubes 0 and 1, so all three entries first fall due on cube 2, the one with two free
  // faces.
  LayUntil(1);

  const Cube& tight = Lay(/*takenFaces=*/2);
  const Cube& next = Lay();

  EXPECT_THAT(Placed(tight), ElementsAre("", "", "heart", "shield"));
  // On cube 3 the heart and the shield are not due again, as they were placed one cube earlier, so
  // the waiting artifact gets the first face.
  EXPECT_THAT(Placed(next), ElementsAre("artifact", "", "", ""));
  EXPECT_EQ(third.lastSpawn, next.CubeNumber);
  EXPECT_EQ(third.activeAmount, 1);
}

TEST_F(CollectableSpawnerTest, ACubeWithoutAnEmptyFaceReceivesNothingAndChangesNoCount) {
  // An interval of 1 makes the entry due at once, so the lack of a free face is what stops it.
  CollectableSpawnChance& entry = Entry(heart, 1);
  const Cube& full = Lay(/*takenFaces=*/4);

  EXPECT_THAT(CubesWith("heart"), IsEmpty());
  EXPECT_EQ(entry.lastSpawn, 0);
  EXPECT_EQ(entry.activeAmount, 0);
  EXPECT_THAT(Placed(full), ElementsAre("", "", "", ""));
}

TEST_F(CollectableSpawnerTest, AnInactiveEntryIsNeverPlaced) {
  Entry(heart, 1).active = false;
  LayUntil(10);
  EXPECT_THAT(CubesWith("heart"), IsEmpty());
}

TEST_F(CollectableSpawnerTest, APlacedPickupLeavesItsFaceEmpty) {
  Entry(heart, 1);
  const Cube& cube = Lay();
  // A pickup under spawnAt does not make the face count as taken.
  EXPECT_TRUE(cube.GetFaceParents()[0]->IsEmpty());
  EXPECT_TRUE(PlacedOn(cube, 0).GetEntity().ActiveInHierarchy());
}

TEST_F(CollectableSpawnerTest, APassedPickupLowersTheActiveAmountButIsNotCollected) {
  CollectableSpawnChance& entry = Entry(heart, 1);
  Lay();
  Lay();
  // Two cubes gave an active amount of 2, and the reset of one pickup brings it down to 1.
  Collectable::OnCollectableReset.Raise(PlacedOn(*cubes[0], 0));

  EXPECT_EQ(entry.activeAmount, 1);
  EXPECT_EQ(entry.collected, 0);
}

TEST_F(CollectableSpawnerTest, TouchesCountByIdWhoeverPlacedThePickup) {
  // Intervals of 1000 keep the spawner from placing anything here, so the counts change through
  // touches alone.
  CollectableSpawnChance& hearts = Entry(heart, 1000);
  CollectableSpawnChance& shields = Entry(shield, 1000);
  const Cube& cube = Lay(/*takenFaces=*/1);  // the cube's own heart, not placed by the spawner
  Interactable& own = *cube.GetFaceParents()[0]->GetInteractable();
  Coin& stranger = runtime.CreateEntity("Stranger").AddComponent<Coin>();
  stranger.id = "coin";

  Touch(own);
  Touch(stranger);

  EXPECT_EQ(hearts.collected, 1);
  // The amount is not held at zero: a touched heart that the spawner never placed takes it to -1.
  EXPECT_EQ(hearts.activeAmount, -1);
  EXPECT_EQ(shields.collected, 0);
  EXPECT_EQ(shields.activeAmount, 0);
}

TEST_F(CollectableSpawnerTest, ADisabledSpawnerNeitherPlacesNorCounts) {
  CollectableSpawnChance& entry = Entry(heart, 1);
  const Cube& first = Lay();
  spawner->SetEnabled(false);
  // This heart was placed while the spawner was enabled, yet touching it afterwards leaves the
  // collected count alone.
  Touch(PlacedOn(first, 0));
  Lay();

  EXPECT_THAT(CubesWith("heart"), ElementsAre(0));
  EXPECT_EQ(entry.collected, 0);
}

}  // namespace
}  // namespace game
