/*
 * Checks how a CollectionManager tallies touched interactables. The fixture builds one runtime
 * holding a runner and the manager, and raises Interactable::OnInterract by hand, so no physics
 * and no stepping take part. The tests then read the rows of GetCollectableCounts, or ask KindKey
 * which key a freshly made kind counts under.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "case_name.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "pickups/collection_manager.h"
#include "pickups/heart_collectable.h"
#include "pickups/level_collectable.h"
#include "runner/health.h"
#include "track/obstacle.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

MATCHER_P2(Row, key, amount, "") {
  return arg.CollectableKey == key && arg.Amount == amount;
}

class CollectionManagerTest : public ::testing::Test {
 protected:
  template <class T>
  T& Pickup(float value) {
    T& pickup = runtime.CreateEntity("Pickup").AddComponent<T>();
    pickup.value = value;
    return pickup;
  }
  void Touch(Interactable& interactable) { Interactable::OnInterract.Raise(interactable, *runner); }

  // Members initialize in declaration order, so the runtime must stay above the runner and the
  // manager, which both create entities in it.
  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Entity* runner = [this] {
    engine::Entity& e = runtime.CreateEntity("Runner");
    e.AddComponent<Health>();
    return &e;
  }();
  CollectionManager& manager = runtime.CreateEntity("Tally").AddComponent<CollectionManager>();
};

TEST_F(CollectionManagerTest, TracksCoinsAndArtifactsAndStartsEmpty) {
  EXPECT_THAT(manager.trackableItems, ElementsAre("coin", "artifact"));
  EXPECT_THAT(manager.GetCollectableCounts(), IsEmpty());
}

TEST_F(CollectionManagerTest, ValuesAreTruncatedAndAddedPerKeyInTheOrderKeysWereFirstTouched) {
  Touch(Pickup<Artifact>(1));
  Touch(Pickup<Coin>(1));
  Touch(Pickup<Coin>(1));
  Touch(Pickup<Coin>(2.7f));
  Touch(Pickup<Artifact>(1.9f));

  // Each value loses its fraction: the coins give 1 + 1 + 2 = 4 and the artifacts 1 + 1 = 2. The
  // artifact row leads because an artifact was touched first, although trackableItems lists the
  // coin first.
  EXPECT_THAT(manager.GetCollectableCounts(), ElementsAre(Row("artifact", 2), Row("coin", 4)));
}

TEST_F(CollectionManagerTest, KindsThatAreNotTrackedChangeNoRow) {
  Touch(Pickup<HeartCollectable>(1));
  Touch(Pickup<LevelCollectable>(3));
  // Asleep: only its kind matters here, not the model it would take from the style.
  engine::Entity& rock = runtime.CreateEntity("Rock");
  rock.SetActive(false);
  Touch(rock.AddComponent<Obstacle>());
  EXPECT_THAT(manager.GetCollectableCounts(), IsEmpty());
}

struct KindCase {
  const char* name;
  friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }
  // The parameters are built before a fixture exists, so a case carries a function that makes the
  // interactable later, in the running test's own runtime.
  Interactable& (*make)(engine::Runtime&);
  std::string key;
};

template <class T>
Interactable& Make(engine::Runtime& runtime) {
  return runtime.CreateEntity("Kind").AddComponent<T>();
}

class CollectionManagerKindTest : public CollectionManagerTest,
                                  public ::testing::WithParamInterface<KindCase> {};

TEST_P(CollectionManagerKindTest, TheKeyIsTheKindNameInLowerCase) {
  EXPECT_EQ(manager.KindKey(GetParam().make(runtime)), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectionManagerKindTest,
    ::testing::Values(KindCase{"Coin", Make<Coin>, "coin"},
                      KindCase{"Artifact", Make<Artifact>, "artifact"},
                      KindCase{"Heart", Make<HeartCollectable>, "heartcollectable"},
                      KindCase{"Level", Make<LevelCollectable>, "levelcollectable"}),
    CaseName());

TEST_F(CollectionManagerTest, ADisabledManagerCountsNothing) {
  // Switched off before the touch, so a coin that would otherwise open a row leaves the list
  // empty.
  manager.SetEnabled(false);
  Touch(Pickup<Coin>(1));
  EXPECT_THAT(manager.GetCollectableCounts(), IsEmpty());
}

}  // namespace
}  // namespace game
