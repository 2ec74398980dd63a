/*
 * Checks that drawing and picking agree on one camera. For each window and pose it sends world
 * points through the view-projection matrix of CameraView, then asks the camera itself for the
 * pixel of the same point and for the ray through the drawn pixel. The two pixels must match and
 * the ray must pass through the point; a difference would make presses land beside what is drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "frontend/camera_view.h"

namespace frontend {
namespace {

using engine::Vec3;

// A window size, a camera pose under a parent (the run's camera rides on the runner) and a lens.
struct ViewCase {
  std::string name;
  int width, height;
  Vec3 parentAt, parentAngles;
  Vec3 localAt, localAngles;
  float fieldOfView;
};

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {
 protected:
  // One pose is set on the parent and another locally on the child, so the camera's world pose
  // comes from both.
  CameraViewTest() {
    const ViewCase& c = GetParam();
    engine::Entity& parent = runtime.CreateEntity("rig");
    parent.GetTransform().SetPosition(c.parentAt);
    parent.GetTransform().SetEulerAngles(c.parentAngles);
    engine::Entity& entity = parent.CreateChild("camera");
    entity.GetTransform().SetLocalPosition(c.localAt);
    entity.GetTransform().SetLocalEulerAngles(c.localAngles);
    camera = &entity.AddComponent<engine::Camera>();
    camera->fieldOfView = c.fieldOfView;
    engine::Screen::Get().width = c.width;
    engine::Screen::Get().height = c.height;
  }
  // Where the drawn picture puts a world point, in pixels from the bottom left.
  engine::Vec2 DrawnPixel(Vec3 world) const {
    const ViewCase& c = GetParam();
    const CameraView view =
        CameraView::Of(*camera, static_cast<float>(c.width) / static_cast<float>(c.height));
    const Vec3 ndc = view.viewProjection.Project(world);
    // Projection gives -1 to 1 across the window, so x 0 on a 1280 wide window is pixel 640, and y
    // grows upwards.
    return {(ndc.x + 1) * 0.5f * static_cast<float>(c.width),
            (ndc.y + 1) * 0.5f * static_cast<float>(c.height)};
  }
  // Points spread over the view: along the camera's axis and off to its sides.
  std::vector<Vec3> PointsInView() const {
    const engine::Transform& t = camera->GetTransform();
    std::vector<Vec3> points;
    // The sideways offset grows with the distance, so a point keeps its direction from the camera:
    // 0.3 is 12 units to the right at 40 ahead.
    for (float ahead : {2.f, 9.f, 40.f}) {
      for (Vec3 side : {Vec3{0, 0, 0}, Vec3{0.3f, 0.2f, 0}, Vec3{-0.4f, -0.25f, 0}}) {
        points.push_back(t.Position() + t.Forward() * ahead + t.Right() * (side.x * ahead) +
                         t.Up() * (side.y * ahead));
      }
    }
    return points;
  }

  engine::Runtime runtime;
  engine::Camera* camera = nullptr;
};

TEST_P(CameraViewTest, ThePictureAndThePressRayAgreeOnEveryPixel) {
  for (Vec3 point : PointsInView()) {
    const engine::Vec2 drawn = DrawnPixel(point);
    const Vec3 pixel = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(pixel.x, drawn.x, 0.05f) << point.x << " " << point.y << " " << point.z;
    EXPECT_NEAR(pixel.y, drawn.y, 0.05f) << point.x << " " << point.y << " " << point.z;
    EXPECT_GT(pixel.z, 0);

    const engine::Ray ray = camera->ScreenPointToRay(drawn);
    const Vec3 toPoint = point - ray.origin;
    // The dot product gives how far along the ray the point lies, provided direction has length 1;
    // what remains after taking that part off is the distance by which the ray misses.
    const float along = Vec3::Dot(toPoint, ray.direction);
    const float miss = (toPoint - ray.direction * along).Length();
    // The allowance grows with distance, about 0.04 units at 40 away.
    EXPECT_LT(miss, 1e-3f * toPoint.Length()) << point.x << " " << point.y << " " << point.z;
    // Also ruled out is a ray on the right line but pointing backwards.
    EXPECT_GT(along, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndPoses, CameraViewTest,
    ::testing::Values(
        ViewCase{
            "RunCameraOnTheRunner", 1280, 720, {0, 1.35f, 30}, {}, {0, 4.5f, -7}, {22, 0, 0}, 60},
        ViewCase{"Portrait", 720, 1560, {0, 1.35f, 30}, {}, {0, 4.5f, -7}, {22, 0, 0}, 60},
        ViewCase{"HighDpiDrawable", 2560, 1440, {0, 1.35f, 0}, {}, {0, 4.5f, -7}, {22, 0, 0}, 60},
        ViewCase{"TurnedRigAndWideLens",
                 1000,
                 1000,
                 {5, -2, 8},
                 {0, 35, 10},
                 {1, 2, -3},
                 {-15, 20, 5},
                 85},
        ViewCase{"NarrowLensLookingDown", 1600, 900, {0, 0, 0}, {}, {0, 20, 0}, {80, 0, 0}, 30}),
    game::CaseName{});

}  // namespace
}  // namespace frontend
