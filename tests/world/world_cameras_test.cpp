/*
 * Exercises the map's camera components, the zoom button and the character's speed animation on
 * entities created directly in a runtime. The shared base owns the runtime and the log capture and
 * steps time in quarter-second frames, while the pointer tests use sixtieths of a second. Tests
 * set public fields or inject pointer and scroll input, step the runtime where the effect needs a
 * frame, and read back poses, enabled flags, sprites and log lines. Derived fixtures add a camera
 * rig or a popup manager on top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "platform/camera_brain.h"
#include "platform/camera_confiner.h"
#include "platform/easing.h"
#include "platform/tween.h"
#include "platform/virtual_camera.h"
#include "ui/custom_popup.h"
#include "ui/custom_popup_opener.h"
#include "ui/ui_manager.h"
#include "world/animation_camera.h"
#include "world/camera_follow.h"
#include "world/character.h"
#include "world/click_and_drag_camera.h"
#include "world/zoomout.h"

namespace game::testing {
namespace {

using engine::Entity;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// Quarter-second frames sum exactly, so one-second tweens end on a known frame.
constexpr float FRAME = 0.25f;

// The runtime is the first member, so it is constructed before the log capture and before the
// entity references in derived fixtures, and destroyed after them.
class WorldCamerasTest : public ::testing::Test {
 protected:
  // Four frames make one second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(FRAME);
  }
  // Builds under an inactive entity, so fields are set before the components are created.
  template <class Build>
  Entity& Created(const char* name, Build build) {
    Entity& entity = runtime.CreateEntity(name);
    entity.SetActive(false);
    build(entity);
    entity.SetActive(true);
    return entity;
  }
  // Lines are matched whole: "Speed: 1" must not pass for "Speed: 15".
  int Lines(const std::string& text) const {
    int count = 0;
    for (const engine::LogLine& line : log.Lines()) count += line.text == text ? 1 : 0;
    return count;
  }
  // Both comparisons are approximate, because rotations built from angles and poses reached by a
  // tween need not match bit for bit.
  static bool AtPose(const Entity& entity, Vec3 position, Quat rotation) {
    return Vec3::Approximately(entity.GetTransform().Position(), position) &&
           Quat::Approximately(entity.GetTransform().Rotation(), rotation);
  }

  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Input& input = engine::Input::Get();
};

// --- AnimationCamera ---------------------------------------------------------------------------

// The playing camera starts at its playing pose inside the map's box; the start pose lies outside
// it. The scene's camera cuts to whatever pose the virtual camera has.
class AnimationCameraTest : public WorldCamerasTest {
 protected:
  AnimationCameraTest() {
    start.GetTransform().SetPosition(START);
    start.GetTransform().SetRotation(START_TURN);
    playing.GetTransform().SetPosition(PLAYING);
    playing.GetTransform().SetRotation(PLAYING_TURN);
    vCam.GetTransform().SetPosition(PLAYING);
    vCam.GetTransform().SetRotation(PLAYING_TURN);
    confiner.min = {-50, 0, -50};
    confiner.max = {50, 40, 50};
    brain.blendTime = 0;
    rig.vCam = &vCam;
    rig.startPosition = &start;
    rig.playingTransform = &playing;
    rig.confiner = &confiner;
  }
  bool AtStart() const { return AtPose(vCam, START, START_TURN); }
  bool AtPlaying() const { return AtPose(vCam, PLAYING, PLAYING_TURN); }

  // The start pose leaves the confiner's box on two axes, with y = 60 above 40 and z = -120 below
  // -50, so it can only be held while the confiner is off. The playing pose fits on every axis.
  static constexpr Vec3 START{0, 60, -120};
  static constexpr Vec3 PLAYING{0, 25, -30};
  const Quat START_TURN = Quat::Euler(20, 0, 0);
  const Quat PLAYING_TURN = Quat::Euler(50, 30, 0);

  // These initialisers run in the order of declaration: an entity has to come before the
  // components added to it, and all of them before the constructor's body, which wires them
  // together.
  Entity& start = runtime.CreateEntity("StartPose");
  Entity& playing = runtime.CreateEntity("PlayingPose");
  Entity& vCam = runtime.CreateEntity("Playing");
  platform::VirtualCamera& virtualCamera = vCam.AddComponent<platform::VirtualCamera>();
  platform::CameraConfiner& confiner = vCam.AddComponent<platform::CameraConfiner>();
  Entity& scene = runtime.CreateEntity("MainCamera");
  engine::Camera& lens = scene.AddComponent<engine::Camera>();
  platform::CameraBrain& brain = scene.AddComponent<platform::CameraBrain>();
  AnimationCamera& rig = runtime.CreateEntity("Cameras").AddComponent<AnimationCamera>();
};

TEST_F(AnimationCameraTest, TriggerStartPositionShowsTheStartPoseOnTheNextFrame) {
  Frames(1);
  rig.TriggerStartPosition();
  // The confiner goes off within the call itself, a frame before the pose is checked.
  EXPECT_FALSE(confiner.Enabled());
  Frames(1);
  EXPECT_TRUE(AtStart());
  EXPECT_TRUE(AtPose(scene, START, START_TURN));
  // Empty handles show that this was a jump, with no tween started for the position or the
  // rotation.
  EXPECT_FALSE(rig.transitionTweenPos);
  EXPECT_FALSE(rig.transitionTweenRot);
}

TEST_F(AnimationCameraTest, TriggerStartPositionLeavesARunningMoveAndTurnAlone) {
  rig.TriggerStartPosition();
  Frames(1);
  rig.TransitionToPlayingPosition();
  Frames(1);
  // The move to the playing pose is a quarter done here, so a jump back to the start would break
  // it off.
  rig.TriggerStartPosition();
  Frames(1);
  EXPECT_FALSE(AtStart());
  // One frame before the trigger, one after it and these two add up to the full second, so the
  // move ended on its original schedule.
  Frames(2);
  EXPECT_TRUE(AtPlaying());
}

TEST_F(AnimationCameraTest, TheConfinerIsOffOnTheWayOutAndOnOnceThePlayingPoseIsReached) {
  rig.TransitionToStartPosition(false);
  EXPECT_FALSE(confiner.Enabled());
  // Three quarters of a second must not be enough and the fourth frame must land on the pose,
  // which pins the default way out to one second.
  Frames(3);
  EXPECT_FALSE(AtStart());
  Frames(1);
  EXPECT_TRUE(AtStart());  // outside the box, and left there
  EXPECT_FALSE(confiner.Enabled());

  rig.TransitionToPlayingPosition();
  Frames(3);
  // Still off one frame before arrival; it comes back only together with the playing pose.
  EXPECT_FALSE(confiner.Enabled());
  Frames(1);
  EXPECT_TRUE(AtPlaying());
  EXPECT_TRUE(confiner.Enabled());
}

TEST_F(AnimationCameraTest, TheWayOutTakesTheTransitionTime) {
  rig.transitionTime = 2;
  rig.TransitionToStartPosition(false);
  // Seven frames are 1.75 seconds and the eighth completes the two that were asked for.
  Frames(7);
  EXPECT_FALSE(AtStart());
  Frames(1);
  EXPECT_TRUE(AtStart());
}

TEST_F(AnimationCameraTest, TransitionToPlayingPositionTwiceWithinASecondStartsOneMoveAndOneTurn) {
  rig.TriggerStartPosition();
  Frames(1);
  rig.TransitionToPlayingPosition();
  // One tween moves the camera and the other turns it.
  EXPECT_EQ(platform::TweenService::Get().RunningCount(), 2);
  Frames(2);
  rig.TransitionToPlayingPosition();
  // Half a second in, both handles are still taken, so the second call starts nothing and logs no
  // further "Move" line.
  EXPECT_EQ(platform::TweenService::Get().RunningCount(), 2);
  EXPECT_EQ(Lines("Move"), 1);
  Frames(2);  // one second after the first call, not the second
  EXPECT_TRUE(AtPlaying());
  EXPECT_EQ(platform::TweenService::Get().RunningCount(), 0);

  // Both handles cleared at the end, so the next request is taken.
  rig.TransitionToPlayingPosition();
  EXPECT_EQ(platform::TweenService::Get().RunningCount(), 2);
  EXPECT_TRUE(log.Contains("Move", engine::LogLevel::Debug));
  EXPECT_EQ(Lines("Move"), 2);
}

TEST_F(AnimationCameraTest, TurnsEaseInOutAndARunningTurnIsNotReplaced) {
  // Starting from no rotation makes the angle reached equal to 90 degrees times the eased
  // fraction.
  vCam.GetTransform().SetRotation(Quat::Identity());
  rig.TransitionRotationTo({0, 90, 0}, 1);
  Frames(1);
  // In-out cubic easing gives 4 * 0.25^3 = 0.0625 at a quarter of the time, so about 5.6 degrees;
  // a linear turn would already be at 22.5.
  const float eased = platform::Easing::Evaluate(platform::Ease::InOutCubic, 0.25f);
  EXPECT_TRUE(
      Quat::Approximately(vCam.GetTransform().Rotation(), Quat::Euler(0, 90 * eased, 0), 0.05f));
  // Refused, because the one-second turn still runs. Three more frames finish that turn at 90
  // degrees, and the position never changes since only the rotation is tweened.
  rig.RotateToPlayingRotation(0.5f);
  Frames(3);
  EXPECT_TRUE(AtPose(vCam, PLAYING, Quat::Euler(0, 90, 0)));

  // With the earlier turn finished the same request is taken, and half a second is two frames.
  rig.RotateToPlayingRotation(0.5f);
  Frames(2);
  EXPECT_TRUE(AtPlaying());
}

// --- ClickAndDragCamera ------------------------------------------------------------------------

// A camera looking down and ahead, and a popup manager that can open a real popup.
class ClickAndDragCameraTest : public WorldCamerasTest {
 protected:
  ClickAndDragCameraTest() {
    // The screen is a shared object, so its size is set for each test and does not depend on what
    // ran before.
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    camera.GetTransform().SetPosition(ORIGIN);
    // The tilt tells the two motions apart: a drag has to keep the height, while the wheel follows
    // this sloping forward vector.
    camera.GetTransform().SetRotation(Quat::Euler(50, 0, 0));
    Entity& popupParent = runtime.CreateEntity("PopupParent");
    popupParent.AddComponent<engine::RectTransform>().Stretch();
    Entity& ui = runtime.CreateEntity("UI");
    ui.AddComponent<CustomPopupOpener>().parent = &popupParent;
    popups = &ui.AddComponent<UIManager>();
  }

  Vec3 Moved() const { return camera.GetTransform().Position() - ORIGIN; }
  // Injected input is picked up by the step that follows, so each of these helpers runs exactly
  // one frame.
  void Press(Vec2 at) {
    input.InjectPointerDown(at);
    runtime.Step(1 / 60.f);
  }
  void DragTo(Vec2 at) {
    input.InjectPointerMove(at);
    runtime.Step(1 / 60.f);
  }
  // A failed ASSERT returns from this helper only; the calling test goes on, though it is marked
  // as failed.
  void OpenPopup() { ASSERT_NE(popups->OpenPopup(&popup, false), nullptr); }

  static constexpr Vec3 ORIGIN{4, 30, -10};
  Entity& camera = runtime.CreateEntity("Playing");
  ClickAndDragCamera& drag = camera.AddComponent<ClickAndDragCamera>();
  UIManager* popups = nullptr;
  engine::EntityTemplate popup{"Popup", [](Entity& root) {
                                 root.AddComponent<engine::RectTransform>().sizeDelta = {800, 600};
                                 root.AddComponent<CustomPopup>();
                               }};
};

TEST_F(ClickAndDragCameraTest, DraggingRightAndUpMovesTheCameraTowardsMinusXAndMinusZ) {
  Press({100, 100});
  EXPECT_EQ(drag.clickOrigin, (Vec3{100, 100, 0}));
  EXPECT_EQ(Moved(), Vec3{});
  DragTo({103, 102});
  // Three pixels right and two up give -30 in x and -20 in z, which is ten units a pixel, with y
  // unchanged.
  EXPECT_TRUE(Vec3::Approximately(Moved(), {-30, 0, -20}));
  // A second frame at the same point must add nothing, so the movement depends on how far the
  // pointer went and not on how long it is held.
  DragTo({103, 102});  // held still
  EXPECT_TRUE(Vec3::Approximately(Moved(), {-30, 0, -20}));
  DragTo({101, 102});
  // Two pixels back to the left return 20 units, leaving the one pixel still between the pointer
  // and the click in x.
  EXPECT_TRUE(Vec3::Approximately(Moved(), {-10, 0, -20}));
  EXPECT_EQ(drag.clickOrigin, (Vec3{100, 100, 0}));

  input.InjectPointerUp({101, 102});
  runtime.Step(1 / 60.f);
  DragTo({500, 500});  // hovering, no button held
  EXPECT_TRUE(Vec3::Approximately(Moved(), {-10, 0, -20}));
}

TEST_F(ClickAndDragCameraTest, TheScrollWheelMovesAlongTheViewByDeltaTimesZoomSpeed) {
  const Vec3 forward = camera.GetTransform().Forward();
  Vec3 expected;
  // With a factor of two the steps are 2, -5 and 0.5 units, so the camera ends 2.5 units behind
  // its origin along the view. The expected value is summed up because Moved measures from the
  // origin, not from the last frame.
  for (float delta : {1.f, -2.5f, 0.25f}) {
    input.InjectScroll(delta);
    runtime.Step(1 / 60.f);
    expected += forward * (delta * 2);
    EXPECT_TRUE(Vec3::Approximately(Moved(), expected)) << delta;
  }
}

// What covers the map when the press begins, or just after.
enum class Cover { Widget, Popup, Shop, PopupAfterPress };

// The name labels the generated test, so it must be unique and hold only characters that
// googletest accepts in a test name.
struct BlockedDragCase {
  const char* name;
  Cover cover;
};

class BlockedDragTest : public ClickAndDragCameraTest,
                        public ::testing::WithParamInterface<BlockedDragCase> {};

// Widgets cover the screen's left 200 pixels; the pointer ends every drag well clear of them.
TEST_P(BlockedDragTest, APressThatBeganOnTheInterfaceDragsNothing) {
  const Cover cover = GetParam().cover;
  input.SetPointerOverUITest([](Vec2 at) { return at.x < 200; });
  if (cover == Cover::Popup) OpenPopup();
  if (cover == Cover::Shop) popups->StoreOpen(true);
  // Only the widget case presses inside the left 200 pixels. The others press at x = 300, so that
  // nothing but the popup or the shop can be what blocks them.
  Press(cover == Cover::Widget ? Vec2{100, 100} : Vec2{300, 100});
  // This popup opens a frame after the press was taken on the free map, so it has to stop a drag
  // that had already begun.
  if (cover == Cover::PopupAfterPress) OpenPopup();
  for (Vec2 at : {Vec2{320, 150}, Vec2{400, 220}, Vec2{420, 300}}) DragTo(at);
  EXPECT_EQ(Moved(), Vec3{});
}

INSTANTIATE_TEST_SUITE_P(Presses, BlockedDragTest,
                         ::testing::Values(BlockedDragCase{"OnAWidget", Cover::Widget},
                                           BlockedDragCase{"WithAPopupOpen", Cover::Popup},
                                           BlockedDragCase{"WithTheShopOpen", Cover::Shop},
                                           BlockedDragCase{"OnTheMapBeforeAPopupOpened",
                                                           Cover::PopupAfterPress}),
                         CaseName());

TEST_F(ClickAndDragCameraTest, TheWheelZoomsNothingWhileAPopupIsOpen) {
  OpenPopup();
  // With no popup open, this scroll would move the camera six units along its view.
  input.InjectScroll(3);
  runtime.Step(1 / 60.f);
  EXPECT_EQ(Moved(), Vec3{});
}

// Moves made while switched off are not caught up on when switched back on mid-press.
TEST_F(ClickAndDragCameraTest, ToggleActiveStopsTheDragAndAHeldPressDoesNotResumeIt) {
  Press({100, 100});
  drag.ToggleActive();
  EXPECT_FALSE(drag.Enabled());
  // These 200 pixels pass while the component is off.
  DragTo({300, 100});
  EXPECT_EQ(Moved(), Vec3{});
  drag.ToggleActive();
  EXPECT_TRUE(drag.Enabled());
  DragTo({310, 100});
  // Neither the 200 pixels missed nor the ten made since switching on may count, as the button has
  // been down all along.
  EXPECT_EQ(Moved(), Vec3{});

  // Only a release and a fresh press arm the drag again; one pixel then gives the usual ten units.
  input.InjectPointerUp({310, 100});
  runtime.Step(1 / 60.f);
  Press({100, 100});
  DragTo({101, 100});
  EXPECT_TRUE(Vec3::Approximately(Moved(), {-10, 0, 0}));
}

// --- Zoomout -----------------------------------------------------------------------------------

TEST_F(WorldCamerasTest, ZoomoutStartsZoomedInAndToggleZoomTwiceRestoresPictureAndCamera) {
  platform::VirtualCamera& wide =
      runtime.CreateEntity("ZoomedOut").AddComponent<platform::VirtualCamera>();
  engine::Image* image = nullptr;
  Zoomout* zoom = nullptr;
  Created("ZoomButton", [&](Entity& button) {
    image = &button.AddComponent<engine::Image>();
    zoom = &button.AddComponent<Zoomout>();
    zoom->zoomInSprite = "zoom_in";
    zoom->zoomOutSprite = "zoom_out";
    zoom->zoomImage = image;
    zoom->cam = &wide;
  });
  // Checked without stepping a frame, so the wide camera must already be off once the button's
  // entity becomes active.
  EXPECT_FALSE(wide.Enabled());
  // The picture shows the move on offer, not the current state: zoom_out while the wide camera is
  // off, zoom_in while it is on.
  EXPECT_EQ(image->sprite, "zoom_out");

  zoom->ToggleZoom();
  EXPECT_TRUE(wide.Enabled());
  EXPECT_EQ(image->sprite, "zoom_in");
  zoom->ToggleZoom();
  EXPECT_FALSE(wide.Enabled());
  EXPECT_EQ(image->sprite, "zoom_out");

  image->sprite = "something_else";  // anything but the zoom-in picture flips to it
  zoom->ToggleZoom();
  EXPECT_EQ(image->sprite, "zoom_in");
}

// --- CameraFollow ------------------------------------------------------------------------------

TEST_F(WorldCamerasTest, CameraFollowSticksToTargetPlusOffsetUntilTheTargetIsCleared) {
  Entity& character = runtime.CreateEntity("Character");
  character.GetTransform().SetPosition({5, 0, 5});
  Entity& camera = runtime.CreateEntity("Playing");
  camera.GetTransform().SetPosition({-7, 3, 9});
  CameraFollow& follow = camera.AddComponent<CameraFollow>();
  follow.offset = {0, 10, -10};
  Frames(1);
  EXPECT_EQ(camera.GetTransform().Position(), (Vec3{-7, 3, 9}));  // no target, no move

  follow.target = &character;
  // One frame is enough to reach each place exactly, without smoothing: a target at (5, 0, 5) puts
  // the camera at (5, 10, -5).
  for (Vec3 at : {Vec3{5, 0, 5}, Vec3{6.5f, 0, 8}, Vec3{-2, 1, 0}}) {
    character.GetTransform().SetPosition(at);
    Frames(1);
    EXPECT_TRUE(Vec3::Approximately(camera.GetTransform().Position(), at + follow.offset));
  }

  follow.target.Reset();
  character.GetTransform().SetPosition({40, 0, 40});
  Frames(1);
  // The camera stays where the last followed place left it: (-2, 1, 0) plus the offset (0, 10,
  // -10).
  EXPECT_TRUE(Vec3::Approximately(camera.GetTransform().Position(), {-2, 11, -10}));
}

// --- Character ---------------------------------------------------------------------------------

struct SpeedCase {
  const char* name;
  float idleSpeed;
  float walkSpeed;
  const char* idleLine;
  const char* walkLine;
};

class CharacterTest : public WorldCamerasTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CharacterTest, IdleOnCreationThenIdleAndWalkSetAndLogTheSpeed) {
  const SpeedCase& speeds = GetParam();
  engine::Animator* animator = nullptr;
  Character* character = nullptr;
  Created("Character", [&](Entity& entity) {
    animator = &entity.AddComponent<engine::Animator>();
    // No case uses 99, so finding the idle speed afterwards proves that the character set it on
    // creation.
    animator->SetFloat("Speed", 99);
    character = &entity.AddComponent<Character>();
    character->idleSpeed = speeds.idleSpeed;
    character->walkSpeed = speeds.walkSpeed;
  });
  EXPECT_EQ(character->animator.Get(), animator);
  EXPECT_EQ(animator->GetFloat("Speed"), speeds.idleSpeed);
  // Creation has logged the idle line once; the explicit Idle call below brings the count to two.
  EXPECT_EQ(Lines(speeds.idleLine), 1);

  character->Walk();
  EXPECT_EQ(animator->GetFloat("Speed"), speeds.walkSpeed);
  EXPECT_EQ(Lines(speeds.walkLine), 1);
  EXPECT_TRUE(log.Contains(speeds.walkLine, engine::LogLevel::Debug));
  character->Idle();
  EXPECT_EQ(animator->GetFloat("Speed"), speeds.idleSpeed);
  EXPECT_EQ(Lines(speeds.idleLine), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, CharacterTest,
    ::testing::Values(SpeedCase{"Defaults", 0, 15, "Speed: 0", "Speed: 15"},
                      SpeedCase{"Fractions", 0.1f, 0.5f, "Speed: 0.1", "Speed: 0.5"},
                      SpeedCase{"Negative", -2.25f, 1234.5f, "Speed: -2.25", "Speed: 1234.5"}),
    CaseName());

}  // namespace
}  // namespace game::testing
