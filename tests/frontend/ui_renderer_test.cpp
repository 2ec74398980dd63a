#include "frontend/ui_renderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/interface_builders.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/video_clip.h"
#include "engine/video_player.h"
#include "frontend/sprite_book.h"
#include "offscreen_gl.h"
#include "platform/popup_widget.h"
#include "platform/simulated_ads.h"
#include "png_file.h"
#include "support/logged_errors.h"
#include "ui/game_start_popup.h"
#include "ui/loading_screen.h"
#include "ui/notification_handler.h"
#include "ui/settings_popup.h"
#include "ui/start_popup_finder.h"
#include "ui/ui_manager.h"

namespace frontend {
namespace {

constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";

struct Pixel {
  int r, g, b;
  int Brightness() const { return (r + g + b) / 3; }
  int Saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// A window of a virtual display with a GLES3 context, drawing into an offscreen picture of any
// size; the scene is built by each test in canvas units of the 1920 x 1080 reference.
class UiRendererTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!Ready()) return;
    ASSERT_NO_THROW(renderer_ = std::make_unique<UiRenderer>(FONT_FOLDER));
  }
  void TearDown() override { renderer_.reset(); }

  void UseScreen(int width, int height) {
    width_ = width;
    height_ = height;
    engine::Screen::Get().width = width;
    engine::Screen::Get().height = height;
    ASSERT_TRUE(target_.Make(width, height, /*withDepth=*/false));
  }

  // Clears to mid grey, as if a 3D picture were under the UI, under the shade the UI lays over
  // the screen as the frame loop has the picture take it on; draws and reads the pixels back.
  void Draw() {
    renderer_->Prepare(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
    glViewport(0, 0, width_, height_);
    const engine::Color grey = renderer_->SceneShade().Over({0.5f, 0.5f, 0.5f, 1});
    glClearColor(grey.r, grey.g, grey.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->Submit();
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  // In screen pixels, origin bottom left, as the widgets' rectangles are.
  Pixel At(float x, float y) const {
    const size_t i = (static_cast<size_t>(y) * width_ + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  Pixel At(engine::Vec2 p) const { return At(p.x, p.y); }
  int BrightPixelsIn(const engine::Rect& r, int above) const {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        count += At(static_cast<float>(x), static_cast<float>(y)).Brightness() > above;
      }
    }
    return count;
  }
  void SavePicture(const std::string& name) const {
    std::vector<uint8_t> flipped(pixels_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
      std::copy_n(&pixels_[y * row], row, &flipped[(height_ - 1 - y) * row]);
    }
    const std::string path = ::testing::TempDir() + name;
    WritePng(path, width_, height_, flipped);
    std::printf("picture: %s\n", path.c_str());
  }

  engine::Entity& Canvas(const char* name, int sortOrder) {
    engine::Entity& entity = runtime.CreateEntity(name);
    entity.AddComponent<engine::RectTransform>().Stretch();
    entity.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return entity;
  }
  static engine::Entity& Widget(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 offset = {}) {
    engine::Entity& entity = parent.CreateChild(name);
    entity.AddComponent<engine::RectTransform>().SetAnchored(anchor, size, offset);
    return entity;
  }
  static engine::Image& Picture(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                                engine::Vec2 size, const std::string& sprite,
                                engine::Color color = engine::Color::White()) {
    auto& image = Widget(parent, name, anchor, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
  }
  static engine::Button& Button(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                                const char* label) {
    engine::Image& face =
        Picture(parent, name, anchor, {360, 120}, "button", {0.2f, 0.65f, 0.3f, 1});
    engine::Entity& text = face.GetEntity().CreateChild("Label");
    text.AddComponent<engine::RectTransform>().Stretch();
    auto& words = text.AddComponent<engine::Text>();
    words.text = label;
    words.raycastTarget = false;
    return face.GetEntity().AddComponent<engine::Button>();
  }
  static engine::Vec2 Centre(const engine::Component& widget) {
    return widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  static engine::Rect ScreenRect(const engine::Component& widget) {
    return widget.GetComponent<engine::RectTransform>()->ScreenRect();
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<content::GameContent> gameContent;
  engine::Runtime runtime;
  std::unique_ptr<UiRenderer> renderer_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;

 private:
  OffscreenTarget target_;
};

TEST_F(UiRendererTest, DrawsAScreenOfWidgetsInOneCallAndShowsWhatEachIs) {
  UseScreen(1280, 720);
  engine::Entity& screen = Canvas("Screen", 0);
  engine::Button& play = Button(screen, "Play", {0.15f, 0.85f}, "PLAY");
  engine::Button& locked = Button(screen, "Locked", {0.4f, 0.85f}, "LOCKED");
  locked.interactable = false;
  auto& slider = Widget(screen, "Volume", {0.75f, 0.85f}, {500, 60}).AddComponent<engine::Slider>();
  slider.GetEntity().AddComponent<engine::Image>();
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.SetValueWithoutNotify(2.5f);
  engine::Image& cooldown =
      Picture(screen, "Cooldown", {0.12f, 0.55f}, {240, 240}, "", {1, 1, 1, 1});
  cooldown.fillMethod = engine::FillMethod::Radial360;
  cooldown.fillAmount = 0.25f;
  const auto& names = SpriteBook::Names();
  for (size_t i = 0; i < names.size(); ++i) {
    const float column = static_cast<float>(i % 17), row = static_cast<float>(i / 17);
    Picture(screen, "Sprite", {0.04f + column * 0.055f, 0.3f - row * 0.1f}, {96, 96},
            std::string(names[i]));
  }
  // A popup over the rest, with its backdrop.
  engine::Entity& popups = Canvas("Popups", 50);
  engine::Image& plate =
      Picture(popups, "Popup", {0.6f, 0.55f}, {800, 360}, "panel", {0.12f, 0.14f, 0.2f, 1});
  engine::Entity& title = Widget(plate.GetEntity(), "Title", {0.5f, 0.7f}, {700, 110});
  auto& titleText = title.AddComponent<engine::Text>();
  titleText.text = "LEVEL COMPLETE";
  titleText.fontSize = 64;
  plate.GetEntity().AddComponent<platform::PopupWidget>().Open();
  for (int i = 0; i < 20; ++i) runtime.Step(1 / 60.f);
  Draw();
  SavePicture("ui_renderer_landscape.png");

  // A call per change between plain rectangles and shapes, never one per widget.
  EXPECT_LE(renderer_->DrawCalls(), 16);
  // Round the popup, the grey picture under its backdrop is dimmed to about 40 %.
  EXPECT_NEAR(At(1260, 20).Brightness(), 51, 12);
  const Pixel enabled = At(Centre(play) + engine::Vec2{-60, -20});
  EXPECT_GT(enabled.g, enabled.r + 40);
  const Pixel disabled = At(Centre(locked) + engine::Vec2{-60, -20});
  EXPECT_LT(disabled.Saturation(), enabled.Saturation() / 2);
  // A quarter of the cooldown shows: clockwise from the top, so the upper right quadrant (white
  // under the backdrop, against the dimmed grey).
  const engine::Rect dial = ScreenRect(cooldown);
  EXPECT_GT(At(dial.x + dial.width * 0.75f, dial.y + dial.height * 0.75f).Brightness(), 90);
  EXPECT_NEAR(At(dial.x + dial.width * 0.25f, dial.y + dial.height * 0.75f).Brightness(), 51, 8);
  EXPECT_NEAR(At(dial.x + dial.width * 0.75f, dial.y + dial.height * 0.25f).Brightness(), 51, 8);
  // The slider is filled up to a quarter, the rest is its track.
  const engine::Rect track = ScreenRect(slider);
  const Pixel filled = At(track.x + track.width * 0.1f, track.y + track.height / 2);
  const Pixel empty = At(track.x + track.width * 0.6f, track.y + track.height / 2);
  EXPECT_GT(filled.b, empty.b + 60);
  // The title is drawn in light glyphs over the dark plate, and the plate is there round it.
  const engine::Rect words = ScreenRect(titleText);
  const int lit = BrightPixelsIn(words, 180);
  EXPECT_GT(lit, 600);
  EXPECT_LT(lit, static_cast<int>(words.width * words.height / 2));
  EXPECT_LT(At(ScreenRect(plate).x + 30, ScreenRect(plate).y + 30).Brightness(), 50);
}

// Batching: two hundred icons with their labels take the draw call that one takes.
TEST_F(UiRendererTest, ManyWidgetsTakeNoMoreCallsThanOne) {
  UseScreen(1280, 720);
  engine::Entity& screen = Canvas("Screen", 0);
  auto labelled = [&screen](int i) {
    engine::Image& icon =
        Picture(screen, "Icon", {0.02f + (i % 20) * 0.05f, 0.05f + (i / 20) * 0.09f}, {80, 80},
                i % 2 ? "coin" : "heart");
    engine::Entity& label = Widget(icon.GetEntity(), "Label", {0.5f, 0}, {90, 40});
    label.AddComponent<engine::Text>().text = std::to_string(i);
  };
  labelled(0);
  runtime.Step(1 / 60.f);
  Draw();
  const int one = renderer_->DrawCalls();
  for (int i = 1; i < 200; ++i) labelled(i);
  runtime.Step(1 / 60.f);
  Draw();
  EXPECT_EQ(one, 1);
  EXPECT_EQ(renderer_->DrawCalls(), one);
}

// A tutorial clip is acted out on its screen: the step that is due, with its caption.
TEST_F(UiRendererTest, PlaysATutorialClipStepByStep) {
  UseScreen(1280, 720);
  // Content outlives every scene, so the clip must outlive the runtime that plays it.
  static engine::VideoClip clip;
  clip.title = "Take the coins";
  clip.length = 3;
  clip.steps = {{0, "cube_shown", ""}, {1, "collect_coin", "Coins pay for continues"}};
  engine::Image& screen = Picture(Canvas("Screen", 0), "Video", {0.5f, 0.5f}, {900, 600}, "video",
                                  {0.05f, 0.06f, 0.09f, 1});
  auto& player = screen.GetEntity().AddComponent<engine::VideoPlayer>();
  player.SetClip(&clip);
  player.Play();
  for (int frame = 0; frame < 80; ++frame) runtime.Step(1 / 60.f);
  ASSERT_EQ(player.CurrentStep()->action, "collect_coin");
  Draw();
  SavePicture("ui_renderer_video.png");
  const engine::Rect area = ScreenRect(screen);
  int gold = 0;
  for (float y = area.y + area.height * 0.3f; y < area.y + area.height * 0.8f; y += 3) {
    for (float x = area.x + area.width * 0.3f; x < area.x + area.width * 0.7f; x += 3) {
      const Pixel p = At(x, y);
      gold += p.r > 200 && p.g > 150 && p.b < 100;
    }
  }
  EXPECT_GT(gold, 200);
  const engine::Rect caption{area.x, area.y, area.width, area.height * 0.25f};
  EXPECT_GT(BrightPixelsIn(caption, 180), 300);
}

TEST_F(UiRendererTest, AMissingFontStopsWithAMessageNamingIt) {
  testing_support::ExpectErrors expectErrors;  // the font's own line
  try {
    UiRenderer broken("/nowhere");
    ADD_FAILURE() << "a renderer without its font was made";
  } catch (const std::runtime_error& failure) {
    EXPECT_NE(std::string(failure.what()).find("/nowhere/DejaVuSans.ttf"), std::string::npos);
  }
}

TEST_F(UiRendererTest, APressedButtonLooksPressedUntilLetGo) {
  UseScreen(1280, 720);
  engine::Button& play = Button(Canvas("Screen", 0), "Play", {0.5f, 0.5f}, "PLAY");
  int clicks = 0;
  play.onClick.AddListener(nullptr, [&clicks] { ++clicks; });
  runtime.Step(1 / 60.f);
  const engine::Vec2 probe = Centre(play) + engine::Vec2{-70, -25};
  Draw();
  const Pixel normal = At(probe);
  engine::Input::Get().InjectPointerDown(Centre(play));
  runtime.Step(1 / 60.f);
  Draw();
  EXPECT_LT(At(probe).g, normal.g - 25);
  engine::Input::Get().InjectPointerUp(Centre(play));
  runtime.Step(1 / 60.f);
  Draw();
  EXPECT_NEAR(At(probe).g, normal.g, 4);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiRendererTest, InPortraitCornersKeepTheirPlaceAndSizeAndFittedPopupsFitTheWidth) {
  UseScreen(720, 1280);
  engine::Entity& screen = Canvas("Screen", 0);
  engine::Image& corner = Picture(screen, "Corner", {1, 1}, {200, 200}, "", {1, 0, 0, 1});
  corner.GetComponent<engine::RectTransform>()->pivot = {1, 1};
  engine::Image& plate =
      Picture(screen, "Popup", {0.5f, 0.5f}, {1800, 600}, "panel", {0.1f, 0.2f, 0.9f, 1});
  plate.GetComponent<engine::RectTransform>()->fitMargin = 40;
  runtime.Step(1 / 60.f);
  Draw();
  SavePicture("ui_renderer_portrait.png");
  const Pixel red = At(width_ - 10.f, height_ - 10.f);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 40);
  // 200 units are 133 pixels across the 720 of the shorter side, as many as held sideways.
  EXPECT_GT(At(width_ - 10.f, height_ - 120.f).r, 200);
  EXPECT_LT(At(width_ - 10.f, height_ - 150.f).r, 140);
  const engine::Rect popup = ScreenRect(plate);
  EXPECT_NEAR(popup.x, 40 * 720 / 1080.f, 0.5f);
  EXPECT_NEAR(popup.x + popup.width, width_ - 40 * 720 / 1080.f, 0.5f);
  EXPECT_GT(At(40, height_ / 2.f).b, 180);
}

TEST_F(UiRendererTest, AShowingAdCoversTheScreenAsASimulatedCard) {
  UseScreen(1280, 720);
  Button(Canvas("Screen", 0), "Play", {0.5f, 0.5f}, "PLAY");
  auto& ads = platform::SimulatedAds::Get();
  ads.readyAfter = platform::SimulatedAds::Delay::Frames(1);
  ads.LoadRewarded();
  runtime.Step(1 / 60.f);
  Draw();  // the renderer makes its card on the first draw
  EXPECT_FALSE(renderer_->CoversScreen());
  ads.ShowRewarded();
  runtime.Step(1 / 60.f);
  Draw();
  // Nothing under the card shows, so the frame's 3D picture is not drawn.
  EXPECT_TRUE(renderer_->CoversScreen());
  SavePicture("ui_renderer_ad.png");
  EXPECT_LT(At(200, 200).Brightness(), 60);  // the card hides the grey picture and the button
  EXPECT_LT(At(640 - 100, 360 + 30).g, 60);
  const Pixel badge = At(45, 680);  // the amber "Simulated ad" badge, top left
  EXPECT_GT(badge.r, 200);
  EXPECT_GT(badge.g, 140);
  EXPECT_LT(badge.b, 120);
}

// The game's own run scene, from its content: the start popup over the run's overlay.
TEST_F(UiRendererTest, DrawsTheRunsStartPopupFromTheContent) {
  UseScreen(1280, 720);
  gameContent = content::GameContent::Load(content::GameContent::DefaultFolder());
  gameContent->Publish();
  runtime.Scenes().SetBuildList(content::GameScenes(*gameContent, {}));
  runtime.Scenes().LoadScene(content::RUN_SCENE_INDEX);
  game::GameStartPopup* popup = nullptr;
  for (int frame = 0; frame < 300 && !popup; ++frame) {
    runtime.Step(1 / 60.f);
    popup = game::OpenStartPopup();
  }
  ASSERT_NE(popup, nullptr);
  for (int frame = 0; frame < 20; ++frame) {
    runtime.Step(1 / 60.f);
    Draw();
  }
  SavePicture("ui_renderer_start_popup.png");
  // The popup's quads may join no call of the overlay's, which its dimming shades.
  EXPECT_LE(renderer_->DrawCalls(), 8);
  EXPECT_FALSE(renderer_->CoversScreen()) << "the run shows through the popup's dimming";
  // Its play button: green, with its label in light glyphs.
  const engine::Rect play = ScreenRect(*popup->playButton);
  const Pixel face = At(play.x + play.width * 0.1f, play.y + play.height / 2);
  EXPECT_GT(face.g, face.r + 40);
  EXPECT_GT(BrightPixelsIn(play, 180), 300);

  // Once played, the run's overlay alone: score, hearts, goals and the power-up buttons.
  popup->playButton->onClick.Invoke();
  for (int frame = 0; frame < 40; ++frame) {
    runtime.Step(1 / 60.f);
    Draw();
  }
  SavePicture("ui_renderer_run_overlay.png");
  // Pictures, boxes, and the power-ups' cooldowns with what is drawn over them.
  EXPECT_LE(renderer_->DrawCalls(), 4);

  // The settings popup over the run: its music slider full, its handle at the right end.
  ASSERT_NE(game::UIManager::Instance(), nullptr);
  engine::Entity* settings = game::UIManager::Instance()->OpenSettingsPopup();
  ASSERT_NE(settings, nullptr);
  for (int frame = 0; frame < 30; ++frame) {
    runtime.Step(1 / 60.f);
    Draw();
  }
  SavePicture("ui_renderer_settings.png");
  const engine::Slider& music =
      *settings->GetComponentInChildren<game::SettingsPopup>()->musicSlider;
  const engine::Rect track = ScreenRect(music);
  const Pixel fill = At(track.x + track.width * 0.3f, track.y + track.height / 2);
  EXPECT_GT(fill.b, 180);
  EXPECT_GT(At(track.x + track.width - 4, track.y + track.height / 2).Brightness(), 200);
}

// The loading screen with a tip, its bar half way and its dots, over a toast that has come in.
TEST_F(UiRendererTest, DrawsTheLoadingScreenAndAToast) {
  UseScreen(1280, 720);
  gameContent = content::GameContent::Load(content::GameContent::DefaultFolder());
  gameContent->Publish();
  engine::Scene& scene = runtime.Scenes().GetActiveScene();
  game::LoadingScreen& loading = content::BuildLoadingScreen(scene, *gameContent);
  game::NotificationHandler& toasts = content::BuildNotifications(scene, *gameContent);
  loading.GetEntity().SetActive(true);
  loading.SetBackground("tip_magnet");
  loading.UpdateProgress(0.5f);
  loading.SetText("Loading..");
  toasts.ShowSuccess("Settings|Settings updated!");
  for (int frame = 0; frame < 40; ++frame) {
    runtime.Step(1 / 60.f);
    Draw();
  }
  SavePicture("ui_renderer_loading.png");
  EXPECT_LE(renderer_->DrawCalls(), 4);
  const engine::Rect bar = ScreenRect(*loading.progressBar);
  const Pixel filled = At(bar.x + bar.width * 0.25f, bar.y + bar.height / 2);
  const Pixel empty = At(bar.x + bar.width * 0.75f, bar.y + bar.height / 2);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(empty.Brightness(), 40);
  EXPECT_GT(BrightPixelsIn(ScreenRect(*loading.progressText), 180), 200);
  // The magnet of the tip, red, in the upper middle of the screen.
  int red = 0;
  for (int y = 320; y < 620; y += 4) {
    for (int x = 440; x < 840; x += 4) {
      const Pixel p = At(static_cast<float>(x), static_cast<float>(y));
      red += p.r > 180 && p.g < 90 && p.b < 90;
    }
  }
  EXPECT_GT(red, 100);
  // Toasts show under the loading screen; once it is gone, this one is in with its title.
  loading.GetEntity().SetActive(false);
  runtime.Step(1 / 60.f);
  Draw();
  SavePicture("ui_renderer_toast.png");
  ASSERT_NE(toasts.Notification(), nullptr);
  const engine::Rect toast = ScreenRect(*toasts.Notification());
  EXPECT_GT(BrightPixelsIn(toast, 200), 300);
}

}  // namespace
}  // namespace frontend
