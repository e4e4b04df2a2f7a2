// What a renderer reads: graphics in drawing order across canvases, combined canvas-group
// alpha, scroll-view clipping, and world sprites through an orthographic camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace lumo::test {
using namespace engine;
namespace {

using UIDrawListTest = UiTestScene;

// Builds small canvases with the fixture's helpers, takes the draw list and compares its order,
// alpha and clipping with values worked out by hand. Here the list is reduced to object names, so
// that a wrong order is easy to read in a failure. The list is kept from one build to the next,
// and one test therefore sets it against a fresh walk after a series of changes. The remaining
// tests turn to sprite sizes, the choice of the main camera, the conversion between world and
// screen, and particles.
std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
  std::vector<std::string> out;
  for (const UIDrawItem& item : items) out.push_back(item.graphic->gameObject()->name);
  return out;
}

TEST_F(UIDrawListTest, OrderFollowsCanvasSortingThenHierarchy) {
  Canvas* top = OverlayCanvas("top");
  // This canvas is created before base and still drawn after it, so the order comes from
  // sortingOrder and not from creation.
  top->sortingOrder = 5;
  Canvas* base = OverlayCanvas("base");
  RectTransform* panel = Rect("panel", base->transform());
  panel->gameObject()->AddComponent<Image>();
  Rect("panel child", panel)->gameObject()->AddComponent<Image>();
  Rect("base last", base->transform())->gameObject()->AddComponent<Image>();
  Rect("popup", top->transform())->gameObject()->AddComponent<Image>();
  // A nested canvas with its own order lifts its subtree above the popup canvas.
  RectTransform* lifted = Rect("lifted", base->transform());
  auto* nested = lifted->gameObject()->AddComponent<Canvas>();
  nested->overrideSorting = true;
  // 9 beats the 5 of the top canvas, although this canvas hangs below base.
  nested->sortingOrder = 9;
  Rect("toast", lifted)->gameObject()->AddComponent<Image>();
  Rect("hidden", base->transform())->gameObject()->SetActive(false);
  // Switching off the component alone, with its object still active, is enough to leave the list.
  scene().Find("base last")->GetComponent<Image>()->SetEnabled(false);

  EXPECT_EQ(Names(UIDrawList::Build(scene())), (std::vector<std::string>{"panel", "panel child", "popup", "toast"}));
}

// The draw list is kept between frames: after each change a frame can bring, the kept list
// must be the one a fresh walk finds.
TEST_F(UIDrawListTest, TheKeptListFollowsEveryKindOfChange) {
  Canvas* base = OverlayCanvas("base");
  Canvas* top = OverlayCanvas("top");
  RectTransform* left = Rect("left", base->transform());
  RectTransform* right = Rect("right", base->transform());
  RectTransform* view = Rect("view", base->transform(), {300, 300});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* group = right->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* nestedRect = Rect("nested", left);
  auto* nested = nestedRect->gameObject()->AddComponent<Canvas>();
  // Two images under each of five parents, named after them, such as "left a"; the changes below
  // find them by these names.
  for (RectTransform* parent : {left, right, view, nestedRect, dynamic_cast<RectTransform*>(top->transform())})
    for (const char* name : {"a", "b"}) Rect(parent->name() + " " + name, parent)->gameObject()->AddComponent<Image>();
  // Looks the image up when a change runs, not now. Find skips inactive objects, so a change may
  // only name an object that is active at that point.
  auto graphic = [this](const char* name) { return scene().Find(name)->GetComponent<Image>(); };

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes run in this order and build on each other: one entry switches left off and the
  // next switches it on again. Those that destroy something also step, because destruction waits
  // for the end of a frame.
  const std::vector<Change> changes = {
      {"a graphic moves to another parent", [&] { graphic("left a")->transform()->SetParent(right, false); }},
      {"siblings swap", [&] { graphic("right b")->transform()->SetAsFirstSibling(); }},
      {"an object goes inactive", [&] { left->gameObject()->SetActive(false); }},
      {"and comes back", [&] { left->gameObject()->SetActive(true); }},
      {"a graphic is switched off", [&] { graphic("view a")->SetEnabled(false); }},
      {"a graphic is added", [&] { left->gameObject()->AddComponent<Image>(); }},
      {"a new object under a canvas", [&] { Rect("late", top->transform())->gameObject()->AddComponent<Image>(); }},
      {"a graphic is destroyed", [&] { Destroy(graphic("view b")), Step(); }},
      {"an object is destroyed", [&] { Destroy(graphic("right a")->gameObject()), Step(); }},
      {"a canvas's order changes", [&] { base->sortingOrder = 3; }},
      {"a nested canvas starts its own order", [&] { nested->overrideSorting = true, nested->sortingOrder = 7; }},
      {"and stops", [&] { nested->overrideSorting = false; }},
      {"a group fades", [&] { group->alpha = 0.25f; }},
      {"a group is added", [&] { left->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
      {"a masked view moves",
       [&] {
         view->SetAnchoredPosition({40, -30});
       }},
      {"a canvas is switched off", [&] { top->SetEnabled(false); }},
  };
  // Compares floats exactly on purpose: both lists are computed from the same scene values, so
  // even a small difference would mean a stale entry.
  auto same = [](const std::vector<UIDrawItem>& a, const std::vector<UIDrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].graphic != b[i].graphic || a[i].canvas != b[i].canvas || a[i].sortingOrder != b[i].sortingOrder ||
          a[i].groupAlpha != b[i].groupAlpha || a[i].clipped != b[i].clipped || !(a[i].clipRect == b[i].clipRect))
        return false;
    return true;
  };
  for (const Change& change : changes) {
    // Without this build the one after the change might have no older list to reuse, and the
    // comparison would prove nothing.
    UIDrawList::Build(scene());  // kept as it stands before the change
    change.apply();
    EXPECT_TRUE(same(UIDrawList::Build(scene()), UIDrawList::BuildFresh(scene()))) << change.what;
  }
  // Two empty lists would also count as the same; this shows that there was still something to
  // compare.
  EXPECT_FALSE(UIDrawList::Build(scene()).empty());
}

TEST_F(UIDrawListTest, GroupAlphaMultipliesDownToAGroupThatIgnoresItsParents) {
  Canvas* canvas = OverlayCanvas();
  RectTransform* outer = Rect("outer", canvas->transform());
  auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  outerGroup->interactable = false;
  RectTransform* inner = Rect("inner", outer);
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->gameObject()->AddComponent<Image>();
  RectTransform* own = Rect("own", inner);
  auto* ownGroup = own->gameObject()->AddComponent<CanvasGroup>();
  // Cuts the chain at this group: its own 0.8 counts alone, where multiplying on would give 0.2.
  // The interactable flag of the outer group stops here too.
  ownGroup->ignoreParentGroups = true;
  ownGroup->alpha = 0.8f;
  own->gameObject()->AddComponent<Image>();

  auto items = UIDrawList::Build(scene());
  ASSERT_EQ(items.size(), 2u);
  // 0.5 from the outer group times 0.5 from the inner one.
  EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.25f);
  // The inner group did not set this itself; it comes down from the outer group.
  EXPECT_FALSE(items[0].interactable);
  EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.8f);
  EXPECT_TRUE(items[1].interactable);
  EXPECT_FLOAT_EQ(CanvasGroup::Combined(own).alpha, 0.8f);
  outerGroup->SetEnabled(false);  // a disabled group has no effect
  EXPECT_FLOAT_EQ(CanvasGroup::Combined(inner).alpha, 0.5f);
}

TEST_F(UIDrawListTest, MasksClipTheirSubtreeToTheIntersection) {
  Canvas* canvas = OverlayCanvas();                                     // 1080 x 1920 pixels, origin at the bottom-left
  RectTransform* view = Rect("view", canvas->transform(), {600, 400});  // centred: x 240..840, y 760..1160
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* inner = Rect("inner", view, {200, 800});  // x 440..640, y 560..1360
  inner->gameObject()->AddComponent<RectMask2D>();
  inner->gameObject()->AddComponent<Image>();
  Rect("outside", canvas->transform())->gameObject()->AddComponent<Image>();

  auto items = UIDrawList::Build(scene());
  ASSERT_EQ(items.size(), 2u);
  ASSERT_TRUE(items[0].clipped);
  // The width comes from the inner mask, 440 to 640, and the height from the view, 760 to 1160,
  // since each is the narrower one in that direction. An image on the masked object itself is
  // clipped as well.
  EXPECT_EQ(items[0].clipRect, Rect::MinMaxRect(440, 760, 640, 1160));
  EXPECT_FALSE(items[1].clipped);
}

TEST_F(UIDrawListTest, ImageNativeSizeIsTheSpritePixelSize) {
  RectTransform* rt = Rect("icon", nullptr, {10, 10});
  rt->SetAnchors({0, 0}, {1, 1});  // stretched: native size pins the anchors together first
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta(), Vector2(10, 10));  // no sprite: nothing to take
  auto texture = Texture::Create("atlas", 256, 256);
  // The type is written in full because plain Rect is the helper that builds objects here. Before
  // a double colon, as in Rect::MinMaxRect, only types and namespaces are considered, so the short
  // name works there.
  image->sprite = Sprite::Create("star", texture, ::engine::Rect(0, 0, 120, 80), {0.5f, 0.5f}, 200);
  image->SetNativeSize();
  EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
  // 120 x 100 / 200 = 60 and 80 x 100 / 200 = 40.
  EXPECT_EQ(rt->sizeDelta(), Vector2(60, 40));  // 200 pixels per unit draw at half size
  // The buffer must match the texture, four bytes for each of the 256 x 256 pixels. A wrong size
  // is refused and does not count as a new version.
  EXPECT_FALSE(texture->SetPixels(std::vector<uint8_t>(10)));
  EXPECT_TRUE(texture->SetPixels(std::vector<uint8_t>(256 * 256 * 4, 255)));
  EXPECT_EQ(texture->version(), 1);
}

TEST_F(UIDrawListTest, TheMainCameraIsTheLowestDepthOneAwakeInTheCurrentScene) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* far = scene().CreateGameObject("far")->AddComponent<Camera>();
  far->depth = 5;
  GameObject* nearObject = scene().CreateGameObject("near");
  // Made inactive before the camera is added, so that the camera joins an object that is already
  // off.
  nearObject->SetActive(false);
  auto* near = nearObject->AddComponent<Camera>();
  near->depth = -1;
  EXPECT_EQ(Camera::main(), far) << "the nearer one's object is inactive";
  nearObject->SetActive(true);
  EXPECT_EQ(Camera::main(), near);
  near->SetEnabled(false);
  EXPECT_EQ(Camera::main(), far);
  near->SetEnabled(true);
  Destroy(nearObject);
  Step();
  EXPECT_EQ(Camera::main(), far) << "a destroyed camera is gone";
  {
    // Its depth of -9 would win if cameras of other scenes counted. The block ends the scene's
    // life, and the last check shows that this leaves the current choice alone.
    Scene other;  // not the current scene
    other.CreateGameObject("elsewhere")->AddComponent<Camera>()->depth = -9;
    EXPECT_EQ(Camera::main(), far);
  }
  EXPECT_EQ(Camera::main(), far);
}

TEST_F(UIDrawListTest, SpritesAndParticlesLiveInCameraSpace) {
  Screen::SetSize(540, 960);
  GameObject* camGo = scene().CreateGameObject("Main Camera");
  auto* camera = camGo->AddComponent<Camera>();
  // Half the view height: 9.6 units over 960 pixels.
  camera->orthographicSize = 4.8f;  // 0.01 world units per pixel
  camGo->transform()->SetPosition({0, 1.8f, -10});
  EXPECT_EQ(Camera::main(), camera);

  auto texture = Texture::Create("sofa", 200, 100);
  GameObject* sofa = scene().CreateGameObject("sofa");
  auto* renderer = sofa->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::Create("sofa", texture);  // 2 x 1 world units at 100 pixels per unit
  sofa->transform()->SetPosition({1, 2, 0});
  sofa->transform()->SetLocalScale({2, 2, 1});
  auto corners = renderer->GetWorldCorners();
  // The 2 x 1 sprite doubles to 4 x 2 around (1, 2), so it spans x -1 to 3 and y 1 to 3. Corner 0
  // is the lower left and corner 2 the upper right.
  EXPECT_EQ(Vector2(corners[0]), Vector2(-1, 1));
  EXPECT_EQ(Vector2(corners[2]), Vector2(3, 3));
  // (1, 2) is 1 unit right and 0.2 up from the camera: 100 and 20 pixels from the centre.
  Vector3 screen = camera->WorldToScreenPoint({1, 2, 0});
  // The centre of 540 x 960 is (270, 480); adding 100 and 20 gives (370, 500).
  EXPECT_NEAR(screen.x, 370, 1e-3f);
  EXPECT_NEAR(screen.y, 500, 1e-3f);
  // The z of 10 is the distance in front of the camera, which stands at z -10, so the point falls
  // on the plane z = 0.
  Vector3 back = camera->ScreenToWorldPoint({370, 500, 10});
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 2, 1e-4f);

  // A fixed seed makes the random particles the same in each run.
  Random::Seed(7);
  auto* confetti = scene().CreateGameObject("confetti")->AddComponent<ParticleEmitter>();
  confetti->palette = {Color::red(), Color::blue()};
  // Equal limits give all 40 particles a life of 1 s, so they end together. The steps below bring
  // their age to 0.5, 0.9 and then 1.1 s.
  confetti->minLifetime = confetti->maxLifetime = 1.0f;
  confetti->Emit(40);
  ASSERT_EQ(confetti->particles().size(), 40u);
  Step(0.5f);
  EXPECT_EQ(confetti->particles().size(), 40u);
  // Starts far below any real height, so the first particle replaces it.
  float highest = -1e9f;
  for (const auto& p : confetti->particles()) highest = std::max(highest, p.position.y);
  EXPECT_GT(highest, 0.0f);  // thrown upwards
  Step(0.4f);
  for (const auto& p : confetti->particles()) EXPECT_LT(p.color.a, 1.0f);  // fading near the end of life
  Step(0.2f);
  EXPECT_FALSE(confetti->isAlive());

  // A celebration object: switched on, it bursts; switched off, its confetti is gone.
  confetti->burstOnEnable = 25;
  confetti->gameObject()->SetActive(false);
  // The object was already active when the burst was set, so it has to go off and on again to
  // trigger it.
  confetti->gameObject()->SetActive(true);
  // Exactly the burst, with nothing left over from the 40 emitted before.
  EXPECT_EQ(confetti->particles().size(), 25u);
  confetti->gameObject()->SetActive(false);
  EXPECT_FALSE(confetti->isAlive());
}

}  // namespace
}  // namespace lumo::test
