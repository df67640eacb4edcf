// Cameras: world points to screen points and back for both projections, turned cameras, rays
// through screen points, the canvas-fitted camera, and culling of the UI by render layer.
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/CameraList.h"
#include "engine/ui/Image.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Compares each axis on its own against an absolute tolerance, so a failure shows which axis is
// off.
void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public UiTestBase {
protected:
    // The world holds the object behind the returned camera; tests that loop over cases destroy it
    // through gameObject(), so that one case's camera is gone before the next begins.
    Camera* MakeCamera(const std::string& name, Vector3 at, Vector3 euler = {}) {
        GameObject* o = world.CreateGameObject(name);
        o->rectTransform()->SetLocalPosition(at);
        o->rectTransform()->SetLocalEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTripsForBothProjectionsAndTurns) {
    struct Case {
        bool orthographic;
        Vector3 euler;
    };
    const Case cases[] = {
        {true, {0, 0, 0}},    {true, {20, -35, 10}}, {false, {0, 0, 0}},
        {false, {15, 40, 0}}, {false, {-30, 0, 90}},
    };
    // Here z is the depth along the camera's forward axis, not world z; the last point tests a
    // depth of only half a unit.
    const Vector3 points[] = {{0, 0, 500}, {120, -40, 800}, {-300, 250, 1200}, {5, 5, 0.5f}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("Cam", {10, 20, -400}, c.euler);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 300;
        cam->fieldOfView = 50;
        Matrix3 r = cam->rotation();
        for (Vector3 p : points) {
            // The points are given in front of the camera, in its own axes.
            Vector3 world = cam->position() + r.right() * p.x + r.up() * p.y + r.forward() * p.z;
            Vector3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, p.z, 1e-2f);
            // The screen point still carries its depth in z, which is what lets a perspective
            // camera get back one world point instead of a whole ray.
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-2f,
                       std::string(c.orthographic ? "orthographic" : "perspective"));
        }
        world.DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ProjectionsPlaceKnownPoints) {
    // 750 x 1334 pixels: the view's centre is (375, 667).
    Camera* cam = MakeCamera("Cam", {0, 0, -100});
    // Half the view's height is 667 units over 667 pixels. The point lands at 375 + 100 = 475 and
    // 667 - 50 = 617, with depth 0 - (-100) = 100. No projection is set before this, so a new
    // camera has to be orthographic.
    cam->orthographicSize = 667;  // one pixel per world unit
    ExpectNear(cam->WorldToScreenPoint({100, -50, 0}), {475, 617, 100}, 1e-3f, "orthographic");
    cam->orthographic = false;
    cam->fieldOfView = 90;  // tan 45 = 1: 667 pixels per unit at depth 1
    // The depth is 567 + 100 = 667, so 100 units cover 100 * 667 / 667 = 100 pixels; at depth 1334
    // below they cover 50.
    ExpectNear(cam->WorldToScreenPoint({100, 0, 567}), {375 + 100, 667, 667}, 1e-2f, "perspective");
    // Twice as deep, half as far from the centre.
    ExpectNear(cam->WorldToScreenPoint({100, 0, 1234}), {375 + 50, 667, 1334}, 1e-2f,
               "perspective, deeper");
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera("Cam", {0, 0, -500}, {10, 25, 0});
        cam->orthographic = ortho;
        Vector3 target{80, -120, 300};
        Vector3 screen = cam->WorldToScreenPoint(target);
        // Only x and y are passed on, so the ray has to find the target without its depth.
        Ray ray = cam->ScreenPointToRay(screen.xy());
        EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
        // With a unit direction, this dot product is the distance along the ray to the point
        // nearest the target. If the ray passes through the target, GetPoint gives the target
        // itself.
        float along = Vector3::Dot(target - ray.origin, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), target, 1e-2f, ortho ? "orthographic" : "perspective");
        if (ortho) ExpectNear(ray.direction, cam->rotation().forward(), 1e-5f, "forward");
        world.DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, FittedCameraShowsTheCanvasPlaneWhereTheUiDrawsIt) {
    canvases().SetScreenSize({1500, 2668});  // canvas scale 2
    world.Step();
    GameObject* box = Add("Box", nullptr, At(100, 200, 50, 50));
    Vector3 pivot = WorldTransform::Position(box);
    ExpectNear(pivot, {100, 200, 0}, 1e-4f, "pivot (its lower-left corner) in canvas space");
    Vector2 drawn = canvas->CanvasToPixel(pivot.xy());  // top-left origin
    for (bool ortho : {true, false}) {
        // The position and the turn are far from any view of the canvas, so the checks pass only
        // if fitCanvas overrides both.
        Camera* cam = MakeCamera("Cam", {999, 999, 999}, {0, 90, 0});
        cam->fitCanvas = true;
        cam->orthographic = ortho;
        Vector3 screen = cam->WorldToScreenPoint(pivot);
        EXPECT_NEAR(screen.x, drawn.x, 1e-2f) << ortho;
        // Screen points count y from the bottom and canvas pixels from the top. At scale 2 the
        // pivot's y of 200 is 400 pixels up, which is 2268 from the top.
        EXPECT_NEAR(screen.y, 2668 - drawn.y, 1e-2f) << ortho;
        world.DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(&world), nullptr);
    Camera* first = MakeCamera("First", {});
    Camera* second = MakeCamera("Second", {});
    EXPECT_EQ(Camera::main(&world), first);
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(&world), second);
    // The tag alone is not enough: a disabled camera is passed over and the choice falls back to
    // the first enabled one.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(&world), first);
    // The second camera still exists and is still tagged, but it is disabled, so none is left to
    // choose.
    world.DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(&world), nullptr);
}

TEST_F(CameraTest, UiDrawsOnlyTheLayersInTheMainCameraMask) {
    RecordingRenderer renderer;
    canvases().SetRenderer(&renderer);
    GameObject* plain = Add("Plain", nullptr, At(0, 0, 10, 10));
    plain->AddComponent<Image>();
    GameObject* hud = Add("Hud", nullptr, At(20, 0, 10, 10));
    hud->AddComponent<Image>();
    hud->SetLayer(3);
    GameObject* child = Add("Child", hud, At(0, 0, 5, 5));
    child->AddComponent<Image>();

    // Runs a frame before counting, so a change of mask, layer or camera made just before the call
    // shows in the result.
    auto drawnCount = [&] {
        Frame();
        return renderer.Of("fill").size() + renderer.Of("picture").size();
    };
    EXPECT_EQ(drawnCount(), 3u) << "without a camera every layer is drawn";
    Camera* cam = MakeCamera("Cam", {});
    // Bit n of the mask stands for layer n, so this clears layer 3 alone. The child keeps its own
    // layer 0 and does not take its parent's.
    cam->cullingMask = ~(1u << 3);
    EXPECT_EQ(drawnCount(), 2u) << "layer 3 culled; its child on layer 0 still drawn";
    cam->cullingMask = 1u << 3;
    EXPECT_EQ(drawnCount(), 1u) << "only layer 3";
    // All three images are now on layer 0 while the mask still admits only layer 3, so nothing is
    // left to draw.
    hud->SetLayer(0);
    EXPECT_EQ(drawnCount(), 0u) << "a layer change is seen at once";
    cam->SetEnabled(false);
    EXPECT_EQ(drawnCount(), 3u);
    // The renderer is local to this test, so it is detached before it goes out of scope.
    canvases().SetRenderer(nullptr);
}

TEST_F(CameraTest, RenderLayerOutsideTheRangeIsRefused) {
    GameObject* o = Add("O", nullptr);
    LogCapture log;
    // These are the values just outside 0 to 31, the layers that a 32-bit mask can hold. Each
    // refusal logs one line and leaves the layer at 0.
    for (int bad : {-1, 32})
        o->SetLayer(bad);
    EXPECT_EQ(o->layer(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
