/*
 * Exercises the popup manager and its opener inside a simulated runtime: which popups open, which
 * are refused, which events follow, and when the manager lets go of a popup. The shared fixture
 * builds a popup canvas, puts opener and manager on one entity and counts open, close, pause and
 * resume events. Tests open popups from templates built in code, advance time in fixed frames and
 * compare the counters. Tests that read the close count set it to zero first, because scene and
 * focus events and enabling the manager raise closes too. Derived fixtures run tables of focus,
 * scene and size cases.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time_controller.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "monetisation/ad_player.h"
#include "platform/simulated_ads.h"
#include "ui/custom_popup.h"
#include "ui/custom_popup_opener.h"
#include "ui/openable.h"

namespace game {
namespace {

using engine::Entity;
using engine::EntityTemplate;

// A popup canvas holding the parent popups open under, and the manager with its opener.
class UIManagerTest : public ::testing::Test {
 protected:
  UIManagerTest() {
    // The screen object is reached through a global getter, so its size is set here before any
    // canvas or popup is built.
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    Entity& canvas = runtime.CreateEntity("PopupCanvas");
    // The backdrop test relies on this 10: it expects the backdrop one below, at 9.
    canvas.AddComponent<engine::Canvas>().sortOrder = 10;
    parent = &canvas.CreateChild("PopupParent");
    parent->AddComponent<engine::RectTransform>().Stretch();
    Entity& managerEntity = runtime.CreateEntity("UI");
    // The opener is added before the manager and is not handed to it; the first test expects the
    // manager to have found it by itself.
    opener = &managerEntity.AddComponent<CustomPopupOpener>();
    opener->parent = parent;
    manager = &managerEntity.AddComponent<UIManager>();
    // The listeners join after the manager was added, so whatever it raised while being added is
    // not counted.
    manager->OnPopupOpen.AddListener(nullptr, [this] { ++opened; });
    manager->OnPopupClose.AddListener(nullptr, [this] { ++closed; });
    TimeController::OnPause.Subscribe(nullptr, [this] { ++pauses; });
    TimeController::OnResume.Subscribe(nullptr, [this] { ++resumes; });
  }

  // The size is captured by value because the lambda runs later, when the template is
  // instantiated, after this function has returned.
  static EntityTemplate PopupTemplate(const char* name, engine::Vec2 size = {800, 600}) {
    return {name, [size](Entity& root) {
              root.AddComponent<engine::RectTransform>().sizeDelta = size;
              root.AddComponent<CustomPopup>();
            }};
  }
  // Runs whole frames until their sum reaches the asked time, so time is rounded up: 0.12 takes
  // three frames, 0.15 in all. Float rounding can add one more frame, so waits need a margin
  // around the moment under test.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) runtime.Step(0.05f);
  }
  // Both the popup and its CustomPopup must exist, as neither pointer is checked.
  static CustomPopup& Custom(Entity* popup) { return *popup->GetComponent<CustomPopup>(); }

  engine::Runtime runtime;
  Entity* parent;
  CustomPopupOpener* opener;
  UIManager* manager;
  EntityTemplate first = PopupTemplate("First"), second = PopupTemplate("Second");
  int opened = 0, closed = 0, pauses = 0, resumes = 0;
};

TEST_F(UIManagerTest, TakesTheOpenerOnItsOwnEntityAndOpensOnePopupAtATime) {
  EXPECT_EQ(manager->popupOpener.Get(), opener);
  closed = 0;
  Entity* popup = manager->OpenPopup(&first, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetParent(), parent);
  EXPECT_EQ(manager->OpenPopupEntity(), popup);
  EXPECT_TRUE(manager->HasPopup());
  EXPECT_EQ(opened, 1);

  EXPECT_EQ(manager->OpenPopup(&second, false), nullptr);
  // Allowing the popup over the shop does not lift the rule of one popup at a time.
  EXPECT_EQ(manager->OpenPopup(&second, true), nullptr);
  // With a usable template set, the refusal below can come only from the popup that is already
  // open.
  manager->confirmationPopupPrefab = &second;
  manager->ShowConfirmation("Header", "Text", 1, true, "", [] {});
  EXPECT_EQ(manager->OpenPopupEntity(), popup);
  EXPECT_EQ(parent->ChildCount(), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);
}

TEST_F(UIManagerTest, TheOpenShopRefusesPopupsUnlessTheCallerAllowsIt) {
  // No popup entity stands behind this: the parent stays without children, yet HasPopup is true
  // and a plain open is refused.
  manager->StoreOpen(true);
  EXPECT_TRUE(manager->HasPopup()) << "the shop counts as a popup";
  EXPECT_EQ(manager->OpenPopup(&first, false), nullptr);
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_NE(manager->OpenPopup(&first, true), nullptr);
}

TEST_F(UIManagerTest, ATemplateWithoutAPopupWidgetOpensNothingAndLeavesNothing) {
  int created = 0;
  // The Openable acts as a tripwire. Had the instance been shown before it was rejected for
  // lacking a popup widget, OnOpen would have counted it.
  EntityTemplate plain{"Plain", [&](Entity& root) {
                         root.AddComponent<engine::RectTransform>();
                         root.AddComponent<Openable>().OnOpen.AddContentListener(
                             nullptr, [&] { ++created; });
                       }};
  EXPECT_EQ(manager->OpenPopup(&plain, false), nullptr);
  // Gives a destruction that is put off to the end of the frame time to happen before the children
  // are counted.
  runtime.Step(0.05f);
  EXPECT_FALSE(manager->HasPopup());
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(created, 0) << "none of its hooks ran";
  EXPECT_EQ(opened, 0);
  // A rejected template must not leave the manager believing that something is open.
  EXPECT_NE(manager->OpenPopup(&first, false), nullptr);
}

// Closing through the manager merely starts the widget's closing. The manager is not reset, so it
// raises no close event, does not resume the clock and refuses other popups until the entity is
// destroyed.
TEST_F(UIManagerTest, ClosingThroughTheManagerLeavesThePopupOpenUntilTheWidgetDestroysIt) {
  manager->pauseOnOpen = true;
  Entity* popup = manager->OpenPopup(&first, false);
  EXPECT_EQ(pauses, 1);
  closed = 0;
  manager->ClosePopup(parent);  // not the open popup
  EXPECT_FALSE(Custom(popup).IsClosing());

  manager->ClosePopup(popup);
  EXPECT_TRUE(Custom(popup).IsClosing());
  EXPECT_TRUE(manager->HasPopup());
  EXPECT_EQ(manager->OpenPopup(&second, false), nullptr) << "still open while it closes";
  // The extra 0.1 is two frames of margin beyond the widget's closing time.
  Seconds(platform::PopupWidget::CLOSE_SECONDS + 0.1f);
  EXPECT_EQ(manager->OpenPopupEntity(), nullptr) << "destroyed by the widget";
  EXPECT_FALSE(manager->HasPopup());
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(resumes, 0) << "the pause taken on opening stays on this path";
}

// Closing through the popup itself raises its OnClose. The manager subscribed while opening the
// popup, so its reset and the resume come before the code listeners added here.
TEST_F(UIManagerTest, TheOwnCloseButtonResetsTheManagerThenResumesThenRunsLaterListeners) {
  manager->pauseOnOpen = true;
  Entity* popup = manager->OpenPopup(&first, false);
  CustomPopup& custom = Custom(popup);
  std::vector<std::string> order;
  closed = 0;
  manager->OnPopupClose.AddListener(nullptr, [&] { order.push_back("reset"); });
  TimeController::OnResume.Subscribe(nullptr, [&] { order.push_back("resume"); });
  // Added after the manager's own listener, yet heard first: content listeners run before code
  // listeners.
  custom.OnClose.AddContentListener(nullptr, [&] { order.push_back("content"); });
  custom.OnClose.AddListener(nullptr, [&] {
    order.push_back("altar");
    EXPECT_EQ(manager->OpenPopupEntity(), nullptr) << "the manager was reset before";
  });
  custom.OnClose.AddListener(nullptr, [&] { order.push_back("later"); });

  custom.ClosePopup();
  EXPECT_EQ(order, (std::vector<std::string>{"content", "reset", "resume", "altar", "later"}))
      << "removing the code listeners during the raise stops none of them";
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(manager->HasPopup()) << "reset at once, while the widget still closes";
  // The raise has removed the code listeners, the manager's included, while the content listener
  // stays.
  EXPECT_EQ(custom.OnClose.ListenerCount(), 0);
  EXPECT_EQ(custom.OnClose.ContentListenerCount(), 1);

  order.clear();
  // A second raise reaches just the content listener, so the manager is not reset twice and the
  // close count stays at 1.
  custom.OnClose.Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"content"}));
  EXPECT_EQ(closed, 1);
  EXPECT_NE(manager->OpenPopup(&second, false), nullptr);
}

TEST_F(UIManagerTest, ResetWithoutAnOpenPopupDoesNothing) {
  closed = 0;
  // With no popup to forget, the reset must end before it raises the close event.
  manager->ResetPopup();
  EXPECT_EQ(closed, 0);
}

TEST_F(UIManagerTest, WithoutPauseOnOpenTheClockIsLeftAlone) {
  // Takes the path that resumes the clock when pauseOnOpen is set, so zero resumes shows that
  // resuming depends on that flag.
  Custom(manager->OpenPopup(&first, false)).ClosePopup();
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(resumes, 0);
}

TEST_F(UIManagerTest, CloseAfterClosesOnlyTheOpenPopupAndOnlyOneAtATime) {
  Entity* popup = manager->OpenPopup(&first, false);
  manager->CloseAfter(parent, 0.1f);
  EXPECT_FALSE(manager->IsCloseAfterPending()) << "not the open popup";
  manager->CloseAfter(popup, 0.5f);
  // Had this call replaced the first, the popup would already be closing at the check after 0.3
  // seconds. The first wait of 0.5 ends within the second 0.3.
  manager->CloseAfter(popup, 0.1f);  // refused: one is pending
  Seconds(0.3f);
  EXPECT_FALSE(Custom(popup).IsClosing());
  Seconds(0.3f);
  EXPECT_TRUE(Custom(popup).IsClosing());
  EXPECT_FALSE(manager->IsCloseAfterPending());
}

TEST_F(UIManagerTest, ACloseAfterWhosePopupClosedMeanwhileClosesNothing) {
  Entity* popup = manager->OpenPopup(&first, false);
  manager->CloseAfter(popup, 0.5f);
  // The popup's own close resets the manager at once, so the second popup can open while the first
  // is still closing and its close-after is still pending.
  Custom(popup).ClosePopup();
  Entity* next = manager->OpenPopup(&second, false);
  ASSERT_NE(next, nullptr);
  // Runs past the 0.5 of the first close-after, which must find its popup replaced, leave the new
  // one open and clear the pending mark.
  Seconds(0.7f);
  EXPECT_FALSE(Custom(next).IsClosing());
  EXPECT_FALSE(manager->IsCloseAfterPending());
  manager->CloseAfter(next, 0.1f);
  Seconds(0.2f);
  EXPECT_TRUE(Custom(next).IsClosing()) << "a later close-after works again";
}

// The first three flags set the scene and raises is the expected result, for the close event and
// the log line alike.
struct FocusCase {
  const char* name;
  bool focused, popupOpen, storeOpen;
  bool raises;
};

class UIManagerFocusTest : public UIManagerTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(UIManagerFocusTest, RegainingFocusWithNothingOpenRaisesPopupClose) {
  const FocusCase& c = GetParam();
  runtime.Step(0.05f);  // focus reaches components from their first frame on
  if (c.popupOpen) manager->OpenPopup(&first, false);
  manager->StoreOpen(c.storeOpen);
  // Cleared after the setup so that just the focus change is counted.
  closed = 0;
  engine::LogCapture log;
  runtime.SetFocus(c.focused);
  EXPECT_EQ(closed, c.raises ? 1 : 0);
  EXPECT_EQ(log.Contains("CLOSING POPS", engine::LogLevel::Debug), c.raises);
}

// The close needs regained focus, no popup and no shop. The first row meets all three and each
// other row breaks exactly one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIManagerFocusTest,
    ::testing::Values(FocusCase{"RegainedWithNothingOpen", true, false, false, true},
                      FocusCase{"Lost", false, false, false, false},
                      FocusCase{"RegainedWithAPopupOpen", true, true, false, false},
                      FocusCase{"RegainedWithTheShopOpen", true, false, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

struct SceneCase {
  const char* name;
  const char* sceneName;
  bool interstitial;
};

class UIManagerSceneTest : public UIManagerTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(UIManagerSceneTest, AChangeOfSceneLoadsAdsAndTheWorldMapShowsAnInterstitial) {
  runtime.CreateEntity("Ads").AddComponent<AdPlayer>();
  runtime.Step(0.05f);
  auto& ads = platform::SimulatedAds::Get();
  // The simulated ads are reached through a global getter and may hold earlier requests, so the
  // test compares against this starting count.
  const int rewardedLoads = ads.LoadRequestCount(platform::AdFormat::Rewarded);
  closed = 0;
  engine::LogCapture log;
  runtime.Scenes().activeSceneChanged.Raise({"Boot", 0}, {GetParam().sceneName, 1});
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(log.ContainsText("Loading interstitial"), GetParam().interstitial);
  // The rewarded load is given five frames, 0.25 seconds, to be requested, whereas the
  // interstitial line is expected in the log at once.
  for (int i = 0; i < 5; ++i) runtime.Step(0.05f);
  EXPECT_GT(ads.LoadRequestCount(platform::AdFormat::Rewarded), rewardedLoads)
      << "ads are loaded on every change";
}

// "World" counts in any letter case and IslandLevel counts as well; an empty name shows no
// interstitial.
INSTANTIATE_TEST_SUITE_P(Cases, UIManagerSceneTest,
                         ::testing::Values(SceneCase{"WorldMap", "WorldMap", true},
                                           SceneCase{"AnyCase", "theWORLD", true},
                                           SceneCase{"TheIsland", "IslandLevel", true},
                                           SceneCase{"Run", "RunLevel", false},
                                           SceneCase{"Unnamed", "", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UIManagerTest, EnablingAndLoadingASceneRaisePopupClose) {
  closed = 0;
  manager->SetEnabled(false);
  runtime.Scenes().sceneLoaded.Raise({"Run", 2});
  EXPECT_EQ(closed, 0) << "unsubscribed while disabled";
  // Enabling raises one close by itself and the scene loaded next raises another, hence 1 and then
  // 2.
  manager->SetEnabled(true);
  EXPECT_EQ(closed, 1);
  runtime.Scenes().sceneLoaded.Raise({"Run", 2});
  EXPECT_EQ(closed, 2);
}

struct CapCase {
  const char* name;
  engine::Vec2 size, shown;
};

class CustomPopupOpenerCapTest : public UIManagerTest,
                                 public ::testing::WithParamInterface<CapCase> {};

TEST_P(CustomPopupOpenerCapTest, APopupIsShownNoLargerThanTheReferenceScreen) {
  EntityTemplate sized = PopupTemplate("Sized", GetParam().size);
  int openedEvents = 0;
  opener->OnPopupOpened.AddListener(nullptr, [&] { ++openedEvents; });
  // Goes straight to the opener, so the cap and OnPopupOpened are checked without the manager's
  // rules.
  Entity* popup = opener->OpenPopup(sized);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponent<engine::RectTransform>()->Size(), GetParam().shown);
  EXPECT_TRUE(popup->ActiveInHierarchy());
  // A scale of one shows that the size itself was cut, not the popup shrunk by scaling.
  EXPECT_EQ(popup->GetTransform().LocalScale(), engine::Vec3::One());
  EXPECT_EQ(openedEvents, 1);
}

// Width and height are capped separately and the aspect ratio is not kept: 2000 by 500 becomes
// 1920 by 500, where scaling would have given 480 high.
INSTANTIATE_TEST_SUITE_P(Cases, CustomPopupOpenerCapTest,
                         ::testing::Values(CapCase{"Larger", {2400, 1300}, {1920, 1080}},
                                           CapCase{"Smaller", {800, 600}, {800, 600}},
                                           CapCase{"TooWideOnly", {2000, 500}, {1920, 500}},
                                           CapCase{"TooHighOnly", {500, 1200}, {500, 1080}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UIManagerTest, ThePopupWidgetShowsABackdropUnderThePopupAndRemovesItOnClose) {
  Entity* popup = manager->OpenPopup(&first, false);
  Entity* backdrop = Custom(popup).Backdrop();
  ASSERT_NE(backdrop, nullptr);
  // One below the popup canvas's 10, so the backdrop is drawn behind the popup.
  EXPECT_EQ(backdrop->GetComponent<engine::Canvas>()->sortOrder, 9);
  // Without an argument this closes whichever popup is open. The backdrop is gone a frame later,
  // while the popup still counts as open.
  manager->ClosePopup();
  runtime.Step(0.05f);
  EXPECT_EQ(Custom(popup).Backdrop(), nullptr);
  EXPECT_TRUE(manager->HasPopup());
}

TEST(OpenableTest, ShowingAndHidingRaiseOpenAndClose) {
  engine::Runtime runtime;
  Entity& panel = runtime.CreateEntity("Panel");
  // Starts hidden so that the listeners are in place before the first showing.
  panel.SetActive(false);
  auto& openable = panel.AddComponent<Openable>();
  std::vector<std::string> heard;
  openable.OnOpen.AddListener(nullptr, [&] { heard.push_back("open"); });
  openable.OnClose.AddListener(nullptr, [&] { heard.push_back("close"); });
  panel.SetActive(true);
  // Switching the component off and on raises the same pair of events as hiding and showing its
  // entity.
  openable.SetEnabled(false);
  openable.SetEnabled(true);
  panel.SetActive(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"open", "close", "open", "close"}));
}

}  // namespace
}  // namespace game
