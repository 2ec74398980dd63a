/*
 * Checks the runner's health, shields and timed invulnerability, and the rows of icons that mirror
 * them. The base fixture subscribes to the health's events and appends each one to a transcript,
 * so tests can compare which events were raised and in what order as well as the final numbers.
 * The display fixture builds on it and reads the icon rows back as short strings. Timed effects
 * advance only when a test steps the runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "runner/health.h"
#include "runner/health_display.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A runner entity with its Health, and a transcript of everything the health announced.
class HealthTest : public ::testing::Test {
 protected:
  HealthTest() {
    health.OnHealthUpdated.Subscribe(nullptr, [this](int h) { said.push_back("health " + S(h)); });
    health.OnShieldUpdated.Subscribe(nullptr, [this](int s) { said.push_back("shield " + S(s)); });
    health.OnDamageDealth.Subscribe(nullptr, [this] { said.push_back("damage"); });
    Health::OnHealthDepleted.Subscribe(nullptr, [this] { said.push_back("depleted"); });
    // The flag is read at the moment of the event, which shows whether invulnerability was set
    // before or after the announcement.
    Health::OnRevive.Subscribe(nullptr, [this] {
      said.push_back(health.invulnerable ? "revive while invulnerable" : "revive");
    });
  }
  static std::string S(int value) { return std::to_string(value); }
  // Runs in steps of 0.1 s before time scaling. The added half rounds to the nearest step, so a
  // product just under 7 still gives 7 steps rather than 6.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) runtime.Step(0.1f);
  }

  engine::Runtime runtime;
  // Must stay below runtime: members are initialised in declaration order, and this one creates
  // its entity there.
  Health& health = runtime.CreateEntity("runner").AddComponent<Health>();
  std::vector<std::string> said;
};

struct DamageCase {
  const char* name;
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
  int health, shield, damage;
  bool ignoreShields, invulnerable;
  int healthAfter, shieldAfter;
  // The exact events in order, so an extra or misplaced one fails the case; empty means the hit
  // was ignored altogether.
  std::vector<std::string> said;
};

class HealthDamageTest : public HealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(HealthDamageTest, ShieldsTakeTheHitFirstAndTheExcessReachesHealth) {
  const DamageCase& c = GetParam();
  // The fields are written directly because SetHealth would announce the starting values and add
  // them to the transcript.
  health.currentHealth = c.health;
  health.currentShield = c.shield;
  health.invulnerable = c.invulnerable;

  health.DealDamage(c.damage, c.ignoreShields);

  EXPECT_EQ(health.currentHealth, c.healthAfter);
  EXPECT_EQ(health.currentShield, c.shieldAfter);
  EXPECT_EQ(said, c.said);
}

// In ShieldOverflowHurts, 3 damage meets 1 shield: the shield drops to 0, the remaining 2 reach
// health, and 3 - 2 = 1. Events follow that path: shield, damage, health, then depleted if health
// reached 0. A hit the shields absorb whole raises no damage event, and one that skips the shields
// raises no shield event.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthDamageTest,
    ::testing::Values(
        DamageCase{"ShieldAbsorbsWholeHit", 3, 1, 1, false, false, 3, 0, {"shield 0"}},
        DamageCase{"OneOfTwoShields", 3, 2, 1, false, false, 3, 1, {"shield 1"}},
        DamageCase{
            "ShieldOverflowHurts", 3, 1, 3, false, false, 1, 0, {"shield 0", "damage", "health 1"}},
        DamageCase{"OverflowDepletes",
                   1,
                   1,
                   3,
                   false,
                   false,
                   0,
                   0,
                   {"shield 0", "damage", "health 0", "depleted"}},
        DamageCase{"NoShields", 3, 0, 1, false, false, 2, 0, {"damage", "health 2"}},
        DamageCase{"IgnoredShields", 3, 2, 1, true, false, 2, 2, {"damage", "health 2"}},
        DamageCase{"LethalHitFloorsAtZero",
                   1,
                   0,
                   5,
                   false,
                   false,
                   0,
                   0,
                   {"damage", "health 0", "depleted"}},
        DamageCase{"AlreadyDepleted", 0, 0, 1, false, false, 0, 0, {}},
        DamageCase{"Invulnerable", 3, 1, 5, false, true, 3, 1, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HealthTest, DepletionIsAnnouncedOnceAndLaterHitsDoNothing) {
  health.SetHealth(1, 0);
  said.clear();
  // Health stops at 0 rather than -4. The two hits that follow find it already at 0 and announce
  // nothing, whether or not they skip shields.
  health.DealDamage(5, false);
  health.DealDamage(1, false);
  health.DealDamage(1, true);
  EXPECT_THAT(said, ElementsAre("damage", "health 0", "depleted"));
}

TEST_F(HealthTest, ADepletedRunnerIsNotHealedBackToLifeOnlyAContinueRevivesIt) {
  health.SetHealth(1, 0);
  health.DealDamage(1, false);
  said.clear();
  health.Heal(1, false);  // a heart touched behind the lost popup
  EXPECT_EQ(health.currentHealth, 0);
  EXPECT_THAT(said, ElementsAre());
  // Setting health directly is the way back from 0; once it is above 0, Heal works again and 2 + 1
  // gives 3.
  health.SetHealth(2, -1);
  health.Heal(1, false);
  EXPECT_EQ(health.currentHealth, 3);
}

TEST_F(HealthTest, SetHealthAppliesNoCapAndANegativeShieldLeavesShieldsAlone) {
  // Both values lie above the caps of 3 and 2 that Heal and Shield keep to.
  health.SetHealth(5, 4);
  EXPECT_THAT(said, ElementsAre("health 5", "shield 4"));
  said.clear();

  // A negative shield also suppresses the shield event, so only the health is announced.
  health.SetHealth(3, -1);
  EXPECT_EQ(health.currentShield, 4);
  EXPECT_THAT(said, ElementsAre("health 3"));
}

TEST_F(HealthTest, HealAndShieldStopAtTheirCapsAndAlwaysAnnounce) {
  health.SetHealth(2, 1);
  said.clear();
  // 2 + 5 is cut to 3. The later calls made at a cap change nothing but still raise their event,
  // so four calls leave four entries.
  health.Heal(5, true);  // shields are never healed, whatever the flag says
  health.Heal(1, false);
  health.Shield(1);
  health.Shield(1);
  EXPECT_EQ(health.currentHealth, 3);
  EXPECT_EQ(health.currentShield, 2);
  EXPECT_THAT(said, ElementsAre("health 3", "health 3", "shield 2", "shield 2"));
}

TEST_F(HealthTest, InvincibilityLastsItsScaledSecondsAndBlocksDamage) {
  health.SetHealth(3, 0);
  // At half speed, 1 second of invincibility takes 2 seconds of stepping. After 1.5 only 0.75 has
  // passed and the hit is blocked; after 2.5 it is 1.25 and the next hit lands.
  runtime.time.timeScale = 0.5f;
  health.SetInvincible(1, false);
  Seconds(1.5f);
  health.DealDamage(1, false);
  EXPECT_TRUE(health.invulnerable);
  EXPECT_EQ(health.currentHealth, 3);

  Seconds(1);
  EXPECT_FALSE(health.invulnerable);
  health.DealDamage(1, false);
  EXPECT_EQ(health.currentHealth, 2);
}

TEST_F(HealthTest, OverlappingInvincibilitiesAreIndependentSoTheFirstToEndClears) {
  health.SetInvincible(1, false);
  Seconds(0.5f);
  health.SetInvincible(2, false);
  // The clock is now at 1.2 s. The first call ended at 1.0 and cleared the flag, although the
  // second, begun at 0.5, runs until 2.5; a longer call does not extend an earlier one.
  Seconds(0.7f);
  EXPECT_FALSE(health.invulnerable);  // the second is still waiting
  EXPECT_EQ(runtime.Tasks().RunningCount(), 1);
  Seconds(2);
  EXPECT_FALSE(health.invulnerable);
  EXPECT_EQ(runtime.Tasks().RunningCount(), 0);
}

TEST_F(HealthTest, ReviveIsAnnouncedAtOnceWithTheRunnerAlreadyInvulnerable) {
  health.SetInvincible(2, true);
  EXPECT_THAT(said, ElementsAre("revive while invulnerable"));
  // With false as the second argument the runner becomes invulnerable without a revive being
  // announced, so the transcript keeps its single entry.
  health.SetInvincible(2, false);
  EXPECT_THAT(said, ElementsAre("revive while invulnerable"));
}

// A display with three health and two shield icons under its own entity.
class HealthDisplayTest : public HealthTest {
 protected:
  HealthDisplay& MakeDisplay() {
    engine::Entity& entity = runtime.CreateEntity("display");
    // Kept inactive until the health and both icon rows are assigned, so that they are in place
    // when activation creates the display.
    entity.SetActive(false);
    auto& display = entity.AddComponent<HealthDisplay>();
    display.health = &health;
    for (int i = 0; i < 3; ++i) display.healthImages.emplace_back(&entity.CreateChild("heart"));
    for (int i = 0; i < 2; ++i) display.shieldImages.emplace_back(&entity.CreateChild("shield"));
    entity.SetActive(true);
    return display;
  }
  // Writes one character per icon from its own active flag: two of three hearts lit reads "##.".
  static std::string Shown(const std::vector<engine::Ref<engine::Entity>>& images) {
    std::string shown;
    for (const auto& image : images) shown += image->ActiveSelf() ? '#' : '.';
    return shown;
  }
};

TEST_F(HealthDisplayTest, ShowsTheFirstIconsOfEachRowEvenWhileDisabled) {
  HealthDisplay& display = MakeDisplay();
  health.SetHealth(3, 2);
  EXPECT_EQ(Shown(display.healthImages), "###");
  EXPECT_EQ(Shown(display.shieldImages), "##");

  display.SetEnabled(false);  // it listens from creation to destruction
  // Two shields absorb 2 of the 3 damage and the last point takes health from 3 to 2. The rows
  // follow even though the display is disabled, because disabling does not end its subscriptions.
  health.DealDamage(3, false);
  EXPECT_EQ(Shown(display.healthImages), "##.");
  EXPECT_EQ(Shown(display.shieldImages), "..");

  health.SetHealth(7, 0);  // more than the row holds: the whole row
  EXPECT_EQ(Shown(display.healthImages), "###");
}

TEST_F(HealthDisplayTest, ADestroyedDisplayNoLongerListens) {
  HealthDisplay& display = MakeDisplay();
  runtime.Destroy(display.GetEntity());
  // Gives the destruction a frame to take effect before the listeners are counted.
  runtime.Step(0.1f);
  EXPECT_EQ(health.OnHealthUpdated.Count(), 1);  // only the fixture's transcript
  EXPECT_EQ(health.OnShieldUpdated.Count(), 1);
}

}  // namespace
}  // namespace game
