/*
 * Drives a notification handler with six stub toast templates and checks how it splits texts,
 * picks a template and keeps one message on screen at a time. The fixture steps the runtime by
 * hand, so the life of a message is measured in frames of fixed length. A test calls one of the
 * Show methods, then reads the widget back through the handler or counts the canvas's children.
 * The save notice test puts a display component on the handler's own entity, so that queued
 * reports compete for the same single place as ordinary messages.
 */
#include "ui/notification_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_notices.h"
#include "engine/runtime.h"
#include "ui/save_notice_display.h"

namespace game {
namespace {

using platform::NotificationWidget;

// The constructor body can use the entities and templates declared at the bottom, because members
// are initialised before it runs. Parent, duration and prefabs are plain fields, set before a test
// shows its first message.
class NotificationHandlerTest : public ::testing::Test {
 protected:
  NotificationHandlerTest() {
    handler.parent = &canvasEntity.AddComponent<engine::Canvas>();
    // One second is four steps of Frames(): a message is still up after Frames(3) and gone after
    // one more.
    handler.duration = 1;
    const engine::EntityTemplate* prefabs[] = {&info, &success, &warning, &error, &alert, &help};
    handler.infoNotificationPrefab = prefabs[0];
    handler.successNotificationPrefab = prefabs[1];
    handler.warningNotificationPrefab = prefabs[2];
    handler.errorNotificationPrefab = prefabs[3];
    handler.alertNotificationPrefab = prefabs[4];
    handler.helpNotificationPrefab = prefabs[5];
  }
  // The root carries just a bare widget. The name tells the templates apart, which is what
  // KindTest relies on.
  static engine::EntityTemplate Toast(const char* name) {
    return {name, [](engine::Entity& root) { root.AddComponent<NotificationWidget>(); }};
  }
  // A step of 0.25 is exact in binary, so four of them add up to 1 with no rounding error and a
  // duration ends on a known frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.25f);
  }
  // Counts the entities under the canvas instead of asking the handler, so a toast left behind
  // would show up here.
  int Shown() const { return canvasEntity.ChildCount(); }

  // Declared ahead of the runtime on purpose: members are destroyed in reverse order, so the
  // handler, which holds pointers to these templates, goes first.
  engine::EntityTemplate info = Toast("info"), success = Toast("success"),
                         warning = Toast("warning"), error = Toast("error"), alert = Toast("alert"),
                         help = Toast("help");
  engine::Runtime runtime;
  // Both references are bound from the runtime, so they have to stay below it in the declaration
  // order.
  engine::Entity& canvasEntity = runtime.CreateEntity("canvas");
  NotificationHandler& handler =
      runtime.CreateEntity("notifications").AddComponent<NotificationHandler>();
};

struct SplitCase {
  const char* text;
  const char* title;
  const char* message;
};

class SplitTest : public NotificationHandlerTest,
                  public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, TheBarSeparatesTitleFromMessage) {
  handler.ShowSuccess(GetParam().text);
  ASSERT_NE(handler.Notification(), nullptr);
  EXPECT_EQ(handler.Notification()->Title(), GetParam().title);
  EXPECT_EQ(handler.Notification()->Message(), GetParam().message);
}

// Text after a second bar is dropped: "A|B|C" gives "A" and "B". Without a bar the whole text is
// the title and the message stays empty, and an empty text still shows a notification.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTest,
    ::testing::Values(SplitCase{"Settings|Settings updated!", "Settings", "Settings updated!"},
                      SplitCase{"A|B|C", "A", "B"},
                      SplitCase{"Purchase failed", "Purchase failed", ""},
                      SplitCase{"|only message", "", "only message"},
                      SplitCase{"Title|", "Title", ""}, SplitCase{"", "", ""}));

TEST_F(NotificationHandlerTest, OneAtATimeTheRestAreDropped) {
  handler.ShowSuccess("First|one");
  handler.ShowSuccess("Second|one");
  // This overload takes title and message apart, without a bar. It is dropped like the others, so
  // an error has no priority over a success message.
  handler.ShowNotification(TypeNotification::ERROR, "Third", "one");
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(handler.Notification()->Title(), "First");
  // 0.75 s of the 1 s have passed, so the first message still holds the place.
  Frames(3);
  handler.ShowInfo("Dropped|too");
  EXPECT_EQ(handler.Notification()->Title(), "First");
  Frames(1);  // the duration is over
  EXPECT_EQ(handler.Notification(), nullptr);
  handler.ShowInfo("Next|one");  // in the same frame, before the old entity is gone
  EXPECT_EQ(handler.Notification()->Title(), "Next");
  // One step lets the finished toast's entity go. The count of 1 is then the new toast alone.
  Frames(1);
  EXPECT_EQ(Shown(), 1);
}

// A save problem must reach the player even when another message holds the screen.
TEST_F(NotificationHandlerTest, SaveNoticesWaitTheirTurnAndAreToldOnceEach) {
  handler.GetEntity().AddComponent<SaveNoticeDisplay>();
  handler.ShowInfo("Too far|first");
  SaveNotices::Report("Your progress could not be saved: the disk is full.");
  SaveNotices::Report("Your progress could not be saved: the disk is full.");
  SaveNotices::Report("Your level progress was damaged and has been reset.");
  // The first message still has 0.75 s left, so the reports made above must be waiting.
  Frames(1);
  EXPECT_EQ(handler.Notification()->Title(), "Too far");
  std::vector<std::string> told;
  // Twenty frames are 5 s, to cover the rest of the first message and the two notices after it.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // The order of the tests matters: the pointer is checked before it is used, and told.empty()
    // before told.back(), which is undefined on an empty vector. A notice stays up for several
    // frames, so it is noted when its message differs from the last one noted.
    if (handler.Notification() &&
        (told.empty() || told.back() != handler.Notification()->Message()) &&
        handler.Notification()->Title() == "Saved progress") {
      told.push_back(handler.Notification()->Message());
    }
  }
  EXPECT_EQ(told,
            (std::vector<std::string>{"Your progress could not be saved: the disk is full.",
                                      "Your level progress was damaged and has been reset."}));
  EXPECT_FALSE(SaveNotices::HasPending());
}

TEST_F(NotificationHandlerTest, ADestroyedNotificationCountsAsGone) {
  handler.ShowAlert("Item unavailable|This item has already been used or activated.");
  // The widget is destroyed without telling the handler. Just 0.25 s pass before the next alert,
  // so its appearance cannot be put down to the first one's duration running out.
  runtime.Destroy(handler.Notification()->GetEntity());
  Frames(1);
  handler.ShowAlert("Again|shown");
  ASSERT_NE(handler.Notification(), nullptr);
  EXPECT_EQ(handler.Notification()->Title(), "Again");
}

TEST_F(NotificationHandlerTest, ItLaunchesWithTheDesignerSetLook) {
  // The look is set before the Show call, as the widget is given it at launch.
  handler.type = platform::NotificationAnimation::Shake;
  handler.position = platform::NotificationPosition::BottomLeft;
  handler.ShowWarning("Careful|now");
  const NotificationWidget& shown = *handler.Notification();
  EXPECT_EQ(shown.Animation(), platform::NotificationAnimation::Shake);
  EXPECT_EQ(shown.Position(), platform::NotificationPosition::BottomLeft);
  EXPECT_FLOAT_EQ(shown.Duration(), 1);
  // The toast must hang directly under the canvas given as parent, which is also what makes
  // Shown() count it.
  EXPECT_EQ(shown.GetEntity().GetParent(), &canvasEntity);
}

struct KindCase {
  TypeNotification kind;
  const char* templateName;
};

class KindTest : public NotificationHandlerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, EachKindHasItsTemplate) {
  EXPECT_EQ(handler.GetPrefab(GetParam().kind)->name, GetParam().templateName);
  handler.ShowNotification(GetParam().kind, "Title|Message");
  // The new entity bears its template's name, so this proves which template was really used, not
  // just which one GetPrefab returns.
  EXPECT_EQ(handler.Notification()->GetEntity().name, GetParam().templateName);
}

// The last two rows cast the raw integers 6 and -1 and expect the help template, the same as HELP
// itself.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         ::testing::Values(KindCase{TypeNotification::INFO, "info"},
                                           KindCase{TypeNotification::SUCCESS, "success"},
                                           KindCase{TypeNotification::WARNING, "warning"},
                                           KindCase{TypeNotification::ERROR, "error"},
                                           KindCase{TypeNotification::ALERT, "alert"},
                                           KindCase{TypeNotification::HELP, "help"},
                                           KindCase{static_cast<TypeNotification>(6), "help"},
                                           KindCase{static_cast<TypeNotification>(-1), "help"}));

}  // namespace
}  // namespace game
