// Object pools: hand-out order, growth, the two ways of hiding, returns and odd owners.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/SceneTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "services/ObjectPool.h"

namespace lumo::test {
using namespace lumo;
namespace {

class Cell : public engine::Behaviour {
 public:
  // Counts wake-ups per clone, so a test can tell that a clone was woken exactly once.
  int awakeCount = 0;

 protected:
  void Awake() override { ++awakeCount; }
};

class ObjectPoolTest : public engine::testing::SceneTest {
 protected:
  void SetUp() override {
    root = scene().CreateGameObject<engine::RectTransform>("board")->transform();
    container = ObjectPool::CreatePoolContainer(root, "pool_container");
  }
  // Each clone is numbered as it is built, so its name gives its place in creation order. The
  // template captures the fixture and must not be used after it is gone.
  engine::Prefab CellTemplate(bool withGroup = false) {
    return engine::Prefab("cell", [this, withGroup](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* go = s.CreateGameObject<engine::RectTransform>("cell " + std::to_string(++built), parent);
      go->AddComponent<Cell>();
      // The flag marks the template's own group, so a test can tell it from one that the pool
      // added.
      if (withGroup) go->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
      return go;
    });
  }

  engine::Transform* root = nullptr;
  engine::Transform* container = nullptr;
  // Clones built so far by all pools of the test, and also the number in the latest clone's name.
  // An unchanged value proves that a request was served by reuse.
  int built = 0;
};

TEST_F(ObjectPoolTest, StartsWithHiddenClonesAndHandsThemOutInCreationOrder) {
  ObjectPool pool(CellTemplate(), 3, container, ObjectPool::PoolBehaviour::HostObject);
  ASSERT_EQ(pool.PoolObjects().size(), 3u);
  EXPECT_EQ(container->childCount(), 3);
  for (const auto& marker : pool.PoolObjects()) {
    EXPECT_TRUE(marker->isInPool);
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    // The clones have already been woken once, although they are inactive and have never been
    // handed out.
    EXPECT_EQ(marker->GetComponent<Cell>()->awakeCount, 1);
  }

  // Starts as true so that the check below proves GetObject writes false, instead of leaving the
  // flag alone.
  bool instantiated = true;
  engine::GameObject* first = pool.GetObject(instantiated);
  EXPECT_FALSE(instantiated);
  EXPECT_EQ(first->name, "cell 1");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(first->GetComponent<PoolObject>()->isInPool);
  EXPECT_EQ(first->transform()->parent(), container);  // no parent given: stays there
  EXPECT_EQ(pool.GetObject<Cell>()->gameObject()->name, "cell 2");
  EXPECT_EQ(pool.GetObject()->name, "cell 3");

  // Everything is out: one more clone is made, and kept for good.
  engine::GameObject* fourth = pool.GetObject(root, instantiated);
  EXPECT_TRUE(instantiated);
  EXPECT_EQ(fourth->name, "cell 4");
  EXPECT_EQ(fourth->transform()->parent(), root);
  EXPECT_EQ(pool.PoolObjects().size(), 4u);

  // Also brings back cell 4, which was moved under root; that is why the container then has four
  // children.
  pool.ReturnAllObjectsToPool();
  EXPECT_EQ(container->childCount(), 4);
  // Hand-out follows creation order again after the return, so cell 1 comes first and not the
  // clone that was added last.
  EXPECT_EQ(pool.GetObject(instantiated)->name, "cell 1");
  EXPECT_FALSE(instantiated);
  EXPECT_EQ(built, 4);
}

TEST_F(ObjectPoolTest, MovingUnderAParentKeepsTheLocalPlacement) {
  ObjectPool pool(CellTemplate(), 1, container, ObjectPool::PoolBehaviour::HostObject);
  // The cast holds because CellTemplate creates its objects with a RectTransform.
  auto* rect = static_cast<engine::RectTransform*>(pool.PoolObjects()[0]->transform());
  rect->SetAnchoredPosition({30.0f, -40.0f});
  rect->SetLocalScale({2.0f, 2.0f, 1.0f});
  engine::Transform* row = scene().CreateGameObject<engine::RectTransform>("row", root)->transform();
  // An offset row makes the two ways of reparenting differ: keeping the world position would
  // change the clone's anchored position, while keeping the local one leaves it at (30, -40).
  row->SetLocalPosition({500.0f, 500.0f, 0.0f});

  pool.GetObject(row);
  EXPECT_EQ(rect->parent(), row);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(30.0f, -40.0f));
  EXPECT_EQ(rect->localScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
  ObjectPool::ReturnObjectToPool(rect->gameObject());
  EXPECT_EQ(rect->parent(), container);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(30.0f, -40.0f));
}

TEST_F(ObjectPoolTest, CanvasGroupModeKeepsFreeClonesActiveButInvisibleAndDeaf) {
  for (bool templateHasGroup : {false, true}) {
    ObjectPool pool(CellTemplate(templateHasGroup), 2, container, ObjectPool::PoolBehaviour::CanvasGroup);
    // Hand-out starts with the first clone, so this marker belongs to the one that GetObject()
    // returns below.
    PoolObject* marker = pool.PoolObjects()[0].get();
    ASSERT_TRUE(marker->canvasGroup);
    // One group in both rounds: the pool adds a group only when the clone has none, and otherwise
    // uses the existing one.
    EXPECT_EQ(marker->gameObject()->GetComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_EQ(marker->canvasGroup->ignoreParentGroups, templateHasGroup);  // the clone's own group is used
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_EQ(marker->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(marker->canvasGroup->interactable);
    EXPECT_FALSE(marker->canvasGroup->blocksRaycasts);

    pool.GetObject();
    EXPECT_EQ(marker->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(marker->canvasGroup->interactable);
    EXPECT_TRUE(marker->canvasGroup->blocksRaycasts);
    pool.ReturnObjectToPool(marker);
    pool.ReturnObjectToPool(marker);  // twice changes nothing more
    EXPECT_TRUE(marker->isInPool);
    EXPECT_EQ(marker->canvasGroup->alpha, 0.0f);
    // Hiding is done by the group alone in this mode, so a returned clone stays active.
    EXPECT_TRUE(marker->gameObject()->activeSelf());
  }
}

TEST_F(ObjectPoolTest, ObjectsOfNoPoolAreLeftAsTheyWere) {
  engine::GameObject* stranger = scene().CreateGameObject<engine::RectTransform>("stranger", root);
  ObjectPool::ReturnObjectToPool(stranger);
  EXPECT_TRUE(harness.HasLog("[ObjectPool] ReturnToPool: The gameObject stranger does not belong to any pool."));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform()->parent(), root);

  // A clone whose pool is gone belongs to no pool either (and nothing dangles).
  auto pool = std::make_unique<ObjectPool>(CellTemplate(), 1, container, ObjectPool::PoolBehaviour::HostObject);
  // Moved out of the container, the clone stays in the scene when its pool is destroyed.
  engine::GameObject* orphan = pool->GetObject(root);
  pool.reset();
  harness.ClearLogs();
  // This overload takes a component and finds the pool through its object. The clone still carries
  // its marker, but with the pool gone it is reported like the stranger and left active.
  ObjectPool::ReturnObjectToPool(orphan->GetComponent<Cell>());
  EXPECT_TRUE(harness.HasLog("The gameObject cell 1 does not belong to any pool."));
  EXPECT_TRUE(orphan->activeSelf());
}

TEST_F(ObjectPoolTest, DestroyedClonesAreSkippedAndDestroyAllObjectsStartsOver) {
  ObjectPool pool(CellTemplate(), 2, container, ObjectPool::PoolBehaviour::HostObject);
  // Destruction is only queued until the next frame, so the clone still exists when the next line
  // asks for an object, and the pool has to skip it.
  engine::Destroy(pool.PoolObjects()[0]->gameObject());
  EXPECT_EQ(pool.GetObject()->name, "cell 2");  // queued for destruction: not handed out
  Step();
  bool instantiated = false;
  // Cell 1 is gone and cell 2 is still out, so nothing is free and a third clone is built.
  EXPECT_EQ(pool.GetObject(instantiated)->name, "cell 3");
  EXPECT_TRUE(instantiated);

  pool.DestroyAllObjects();
  // The list is emptied at once, but the objects leave the scene only with the next frame, so the
  // child count is checked after Step().
  EXPECT_TRUE(pool.PoolObjects().empty());
  Step();
  EXPECT_EQ(container->childCount(), 0);
  // Cell 2 was handed out and never returned; DestroyAllObjects takes such clones too.
  EXPECT_EQ(scene().Find("cell 2"), nullptr);
  // The pool remains usable but is not filled again in advance, so this request has to build a
  // clone.
  EXPECT_EQ(pool.GetObject(instantiated)->name, "cell 4");
  EXPECT_TRUE(instantiated);
}

TEST_F(ObjectPoolTest, PoolContainersAndMissingTemplates) {
  EXPECT_EQ(container->name(), "pool_container");
  EXPECT_EQ(container->parent(), root);
  EXPECT_FALSE(container->gameObject()->activeSelf());
  // The container takes after its parent: a RectTransform under a RectTransform, and a plain
  // transform under a plain one, as checked next.
  EXPECT_NE(dynamic_cast<engine::RectTransform*>(container), nullptr);
  engine::Transform* plain = ObjectPool::CreatePoolContainer(scene().CreateGameObject("world")->transform(), "p");
  EXPECT_EQ(dynamic_cast<engine::RectTransform*>(plain), nullptr);

  // An empty prefab yields no clones, so the pool starts empty in spite of its size of 2.
  ObjectPool broken(engine::Prefab(), 2, container, ObjectPool::PoolBehaviour::HostObject);
  EXPECT_TRUE(broken.PoolObjects().empty());
  bool instantiated = true;
  EXPECT_EQ(broken.GetObject(instantiated), nullptr);
  // Nothing was built, so the flag must be overwritten with false along with the null result.
  EXPECT_FALSE(instantiated);
}

}  // namespace
}  // namespace lumo::test
