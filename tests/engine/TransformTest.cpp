// Transform: world placement through parents, re-parenting, sibling order, lookups, and
// swapping in a derived transform type.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/SceneTest.h"

namespace {

using engine::Transform;
using engine::Vector3;

// Compares transforms with placements worked out by hand, and checks that hierarchy edits keep
// parents, children and order consistent. Tests build small trees through one helper that creates
// a named object and returns its transform. Positions are compared within 1e-4, since rotation
// leaves float rounding. The last tests use a derived transform with a shifted local position, so
// that a child's world position shows which transform its parent really has.
class TransformTest : public engine::testing::SceneTest {
 protected:
  Transform* Make(const char* name, Transform* parent = nullptr) {
    return scene().CreateGameObject(name, parent)->transform();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPointsComposeScaleRotationAndTranslation) {
  Transform* parent = Make("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerZ(90);
  parent->SetLocalScale({2, 2, 1});
  Transform* child = Make("child", parent);
  child->SetLocalPosition({1, 0, 0});
  // Scale first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to (0, 2, 0)
  // and moves to (10, 2, 0).
  ExpectNear(child->position(), {10, 2, 0});
  ExpectNear(parent->TransformPoint({0, 1, 0}), {8, 0, 0});
  ExpectNear(parent->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  child->SetPosition({0, 0, 0});
  // The same steps undone: (0, 0, 0) less the parent's position is (-10, 0, 0), turned back by 90
  // degrees (0, 10, 0), halved (0, 5, 0).
  ExpectNear(child->localPosition(), {0, 5, 0});
  EXPECT_NEAR(child->eulerZ(), 90, 1e-4f);
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  Transform* parent = Make("parent");
  parent->SetLocalPosition({5, 5, 0});
  parent->SetLocalEulerZ(30);
  parent->SetLocalScale({2, 2, 1});
  Transform* a = Make("a");
  a->SetLocalPosition({1, 2, 0});
  // By default the world placement stays and the local values are recomputed, so the parent's 30
  // degrees and double scale do not show below.
  a->SetParent(parent);
  ExpectNear(a->position(), {1, 2, 0});
  EXPECT_NEAR(a->eulerZ(), 0, 1e-4f);
  ExpectNear(a->lossyScale(), {1, 1, 1});

  Transform* b = Make("b");
  b->SetLocalPosition({1, 2, 0});
  // With false the local values stay, and the object moves in the world.
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {1, 2, 0});
  ExpectNear(b->position(), parent->TransformPoint({1, 2, 0}));
}

TEST_F(TransformTest, ParentInsideOwnSubtreeIsRefused) {
  Transform* root = Make("root");
  Transform* child = Make("child", root);
  // Accepting this would make a cycle cut off from the scene's roots. The refusal leaves both
  // links as they were.
  root->SetParent(child);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(child->parent(), root);
  root->SetParent(root);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(harness.HasLog("SetParent"));
}

TEST_F(TransformTest, SiblingOrderAndLookups) {
  Transform* root = Make("root");
  Transform* a = Make("a", root);
  Transform* b = Make("b", root);
  Transform* c = Make("c", root);
  Transform* deep = Make("deep", b);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(1), c);
  EXPECT_EQ(root->GetChild(2), a);
  // An index outside the range, on either side, gives null.
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(root->GetChild(-1), nullptr);
  // Moves c to the front and shifts the others back: c, b, a.
  c->SetSiblingIndex(0);
  EXPECT_EQ(c->GetSiblingIndex(), 0);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  EXPECT_EQ(root->Find("b/deep"), deep);
  // A name without a slash is looked for among the direct children only, and deep lies one level
  // further down.
  EXPECT_EQ(root->Find("deep"), nullptr);
  EXPECT_EQ(root->Find("b/none"), nullptr);
  c->SetParent(nullptr);
  EXPECT_EQ(root->childCount(), 2);
  // Without a parent c becomes a root of the scene beside the first one.
  EXPECT_EQ(scene().GetRootGameObjects().size(), 2u);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParent) {
  Transform* root = Make("root");
  Transform* a = Make("a", root);
  Make("b", root);
  engine::Destroy(a->gameObject());
  EXPECT_EQ(root->childCount(), 2);  // until the end of the frame
  Step();
  EXPECT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->GetChild(0)->name(), "b");
}

// Stands in for RectTransform: places itself from an offset of its own.
class Offset : public Transform {
 public:
  Vector3 localPosition() const override { return localPosition_ + Vector3(100, 0, 0); }
  int parentChanges = 0;

 protected:
  void OnParentChanged(bool) override { ++parentChanges; }
};

TEST_F(TransformTest, DerivedTransformReplacesThePlainOneInPlace) {
  Transform* root = Make("root");
  Make("first", root);
  engine::GameObject* go = scene().CreateGameObject("swapped", root);
  Make("last", root);
  Transform* kid = Make("kid", go->transform());
  go->transform()->SetLocalPosition({1, 2, 0});
  // Watches the plain transform; it must read null right after the swap, without a step.
  engine::Ref<Transform> old = go->transform();

  Offset* offset = go->AddComponent<Offset>();
  EXPECT_FALSE(old);
  EXPECT_EQ(go->transform(), offset);
  // Adding the same type again returns the one in place and makes no second swap, so the count of
  // parent changes below stays at 1.
  EXPECT_EQ(go->AddComponent<Offset>(), offset);
  EXPECT_EQ(go->GetComponent<Transform>(), offset);
  EXPECT_EQ(offset->parent(), root);
  // Still between first and last: the new transform takes over the old one's slot.
  EXPECT_EQ(offset->GetSiblingIndex(), 1);
  EXPECT_EQ(kid->parent(), offset);
  EXPECT_EQ(offset->parentChanges, 1);
  // The kid sits at its parent's origin, so it lands at the copied position (1, 2, 0) plus the
  // offset of 100.
  ExpectNear(kid->position(), {101, 2, 0});
}

TEST_F(TransformTest, ObjectCanBeBuiltWithADerivedTransform) {
  Transform* root = Make("root");
  engine::GameObject* go = scene().CreateGameObject<Offset>("ui", root);
  auto* offset = dynamic_cast<Offset*>(go->transform());
  // Stops here on a failed cast, before the pointer is used.
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->parentChanges, 1);
  EXPECT_EQ(root->GetChild(0), offset);
}

}  // namespace
