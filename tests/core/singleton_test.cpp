/*
 * Checks which instance a singleton type reports as components are added, destroyed and activated.
 * Registration happens when a component is created, so a component on an inactive entity does not
 * count yet. Each test uses its own `Runtime` and steps it once where a destruction has to take
 * effect.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "engine/runtime.h"

namespace game {
namespace {

class Service : public Singleton<Service> {
 public:
  void OnCreate() override {
    Singleton::OnCreate();
    ++createdCount;  // still runs for an instance whose entity is being destroyed
  }
  static inline int createdCount = 0;
};

class Bystander : public engine::Component {};

TEST(SingletonTest, ASecondInstanceDestroysItsWholeEntityAndTheFirstStaysRegistered) {
  engine::Runtime runtime;
  // The counter is static and no runtime resets it, so the test that reads it zeroes it first.
  Service::createdCount = 0;
  Service& first = runtime.CreateEntity("first").AddComponent<Service>();
  engine::Entity& second = runtime.CreateEntity("second");
  second.AddComponent<Bystander>();
  second.AddComponent<Service>();
  // The reference tests false once its target is destroyed, so it can be checked after the step,
  // when a plain pointer would dangle.
  engine::Ref<Bystander> bystander(second.GetComponent<Bystander>());

  EXPECT_EQ(Service::Instance(), &first);
  runtime.Step(1 / 60.f);
  EXPECT_FALSE(bystander) << "the whole entity goes, other components included";
  EXPECT_EQ(Service::Instance(), &first);
  // Two, because the duplicate's `OnCreate` ran to its end as well.
  EXPECT_EQ(Service::createdCount, 2);
}

TEST(SingletonTest, ADestroyedInstanceCountsAsNoneAndTheNextOneRegisters) {
  engine::Runtime runtime;
  EXPECT_EQ(Service::Instance(), nullptr);
  Service& first = runtime.CreateEntity("first").AddComponent<Service>();
  runtime.Destroy(first.GetEntity());
  runtime.Step(1 / 60.f);
  EXPECT_EQ(Service::Instance(), nullptr);
  Service& next = runtime.CreateEntity("next").AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), &next);
}

TEST(SingletonTest, AnInactiveEntitysInstanceRegistersOnlyOnceItIsCreated) {
  engine::Runtime runtime;
  engine::Entity& entity = runtime.CreateEntity("later");
  entity.SetActive(false);
  Service& service = entity.AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nullptr);
  entity.SetActive(true);
  EXPECT_EQ(Service::Instance(), &service);
}

}  // namespace
}  // namespace game
