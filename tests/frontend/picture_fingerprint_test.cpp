/*
 * Checks that the hash of a prepared frame changes exactly when the frame's look does. The fixture
 * builds a small scene in a runtime, and each fingerprint asks the scene renderer and then the UI
 * renderer to prepare that scene, feeding both results to one hash without drawing. The test walks
 * a table of changes over one fixture, so each change lands on top of those before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/mesh_renderer.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "frontend/picture_hash.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"
#include "offscreen_gl.h"

namespace frontend {
namespace {

constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";
constexpr int WIDTH = 640, HEIGHT = 360;

// A cube before the main camera under a canvas with a panel and a score label: the window skips
// a frame whose fingerprint equals the last drawn one's, so every change that shows must change
// it, and waiting alone must not.
class PictureFingerprintTest : public GlTest {
 public:  // the cases' changes reach in
  void SetUp() override {
    GlTest::SetUp();
    // A skip or failure in the base SetUp returns only from that function, so this one must stop
    // itself before making renderers without a context.
    if (!Ready()) return;
    scene = std::make_unique<SceneRenderer>();
    ui = std::make_unique<UiRenderer>(FONT_FOLDER);
    engine::Screen::Get().width = WIDTH;
    engine::Screen::Get().height = HEIGHT;

    camera = &runtime.CreateEntity("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    cube = &runtime.CreateEntity("Cube");
    cube->GetTransform().SetPosition({0, 0, 8});
    cubeShape = &cube->AddComponent<engine::MeshRenderer>();

    engine::Entity& canvas = runtime.CreateEntity("Canvas");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    panel = &canvas.CreateChild("Panel");
    panel->AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.2f}, {400, 120});
    panelImage = &panel->AddComponent<engine::Image>();
    panelImage->color = {0.2f, 0.3f, 0.8f, 1};
    engine::Entity& label = panel->CreateChild("Score");
    label.AddComponent<engine::RectTransform>().Stretch();
    score = &label.AddComponent<engine::Text>();
    score->text = "12";
    runtime.Step(1 / 60.f);
  }
  // Lets the renderers go while the base class's window still holds its context. After a skipped
  // SetUp both are null and the resets do nothing.
  void TearDown() override {
    ui.reset();
    scene.reset();
  }

  // The size is a parameter so that a resize can be tried with the runtime left as it is.
  uint64_t Fingerprint(int width = WIDTH, int height = HEIGHT) {
    PictureHash picture;
    picture.Add(scene->Prepare(runtime, width, height));
    picture.Add(ui->Prepare(width, height));
    return picture.Value();
  }

  engine::Runtime runtime;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  engine::Entity* camera = nullptr;
  engine::Entity* cube = nullptr;
  engine::MeshRenderer* cubeShape = nullptr;
  engine::Entity* panel = nullptr;
  engine::Image* panelImage = nullptr;
  engine::Text* score = nullptr;
};

// A plain function pointer takes only lambdas without captures, so a change reaches the scene
// through the fixture it is handed.
struct ChangeCase {
  const char* name;
  void (*change)(PictureFingerprintTest&);
  bool shows;
};

TEST_F(PictureFingerprintTest, ChangesWithWhatTheFrameShowsAndOnlyWithIt) {
  const ChangeCase cases[] = {
      {"time passing on a still screen",
       [](PictureFingerprintTest& t) {
         // Half a second of steps, plus the one the loop below adds after every change.
         for (int i = 0; i < 30; ++i) t.runtime.Step(1 / 60.f);
       },
       false},
      {"the cube moved",
       [](PictureFingerprintTest& t) {
         t.cube->GetTransform().SetPosition({0.5f, 0, 8});
       },
       true},
      {"the cube recoloured",
       [](PictureFingerprintTest& t) {
         t.cubeShape->material->color = {1, 0, 0, 1};
       },
       true},
      {"the camera turned",
       [](PictureFingerprintTest& t) {
         t.camera->GetTransform().SetEulerAngles({0, 3, 0});
       },
       true},
      {"the panel moved",
       [](PictureFingerprintTest& t) {
         t.panel->GetComponent<engine::RectTransform>()->SetAnchored({0.5f, 0.25f}, {400, 120});
       },
       true},
      {"the panel faded", [](PictureFingerprintTest& t) { t.panelImage->color.a = 0.5f; }, true},
      // The same width of digits: only the glyphs' place in the atlas tells the pictures apart.
      {"the score went up", [](PictureFingerprintTest& t) { t.score->text = "13"; }, true},
      {"the panel hidden", [](PictureFingerprintTest& t) { t.panel->SetActive(false); }, true},
  };
  for (const ChangeCase& c : cases) {
    // Taken afresh for each case because nothing is undone: the panel already stands at 0.25 when
    // it fades. Hiding it comes last, as it takes the score label, its child, along.
    const uint64_t before = Fingerprint();
    EXPECT_EQ(Fingerprint(), before) << c.name << ": the same frame prepared twice";
    c.change(*this);
    runtime.Step(1 / 60.f);
    // Comparing two bools catches both a visible change that is missed and a difference where
    // nothing shows.
    EXPECT_EQ(Fingerprint() != before, c.shows) << c.name;
  }
  const uint64_t now = Fingerprint();
  EXPECT_NE(Fingerprint(WIDTH, HEIGHT + 2), now) << "a resized window";
}

}  // namespace
}  // namespace frontend
