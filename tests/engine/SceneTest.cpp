// Scene-level behaviour: lookups, weak handles, prefabs, and moving to a new scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/testing/SceneTest.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Exercises a scene from outside: finding objects and components, references that outlive their
// target, prefabs, the change to a new scene and the shutdown. Most tests attach a small component
// that counts its updates and can log its own destruction, then compare the counter or the log
// after a step. Destroy takes effect only at the end of a frame, so a step stands between the
// request and the check, whereas a scene change or a shutdown asked between frames acts at once.
struct Marker {
  virtual ~Marker() = default;
};

// The second base is no component, which lets the tests look up and reference the object through a
// plain interface.
class Tagged : public engine::Behaviour, public Marker {
 public:
  // A null log means that destruction is not recorded.
  explicit Tagged(std::vector<std::string>* log = nullptr) : log_(log) {}
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
  void OnDestroy() override {
    if (log_) log_->push_back(name() + " destroyed");
  }

 private:
  std::vector<std::string>* log_;
};

class SceneTest : public engine::testing::SceneTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(SceneTest, FindSkipsInactiveUnlessAsked) {
  GameObject* hidden = scene().CreateGameObject("hidden");
  Tagged* inHidden = hidden->AddComponent<Tagged>();
  hidden->SetActive(false);
  GameObject* shown = scene().CreateGameObject("shown");
  Tagged* inShown = shown->AddComponent<Tagged>();
  // The hidden object was created first, so a search that ignored the active state would return it
  // here, as the next line does on request.
  EXPECT_EQ(scene().FindObjectOfType<Tagged>(), inShown);
  EXPECT_EQ(scene().FindObjectOfType<Tagged>(true), inHidden);
  EXPECT_EQ(scene().FindObjectsOfType<Tagged>().size(), 1u);
  EXPECT_EQ(scene().FindObjectsOfType<Tagged>(true).size(), 2u);
  EXPECT_EQ(scene().Find("hidden"), nullptr);
  EXPECT_EQ(scene().Find("shown"), shown);
}

TEST_F(SceneTest, ChildLookupsGoDepthFirstAndHonourInactive) {
  GameObject* root = scene().CreateGameObject("root");
  GameObject* a = scene().CreateGameObject("a", root->transform());
  GameObject* a1 = scene().CreateGameObject("a1", a->transform());
  GameObject* b = scene().CreateGameObject("b", root->transform());
  Tagged* inA1 = a1->AddComponent<Tagged>();
  Tagged* inB = b->AddComponent<Tagged>();
  // Depth first reaches a1, below a, before b, although b is nearer the root. A breadth-first walk
  // would return inB.
  EXPECT_EQ(root->GetComponentInChildren<Tagged>(), inA1);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{inA1, inB}));
  // Takes a1 out of the default search too, through its parent, while its own flag stays set.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tagged>(), inB);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true).size(), 2u);
  // Interfaces are found as well, up the hierarchy too.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(), static_cast<Marker*>(inA1));
  // The search passes from c up to a1. Since a is still inactive, this also shows that the upward
  // lookup does not skip inactive objects.
  EXPECT_EQ(scene().CreateGameObject("c", a1->transform())->GetComponentInParent<Tagged>(), inA1);
}

TEST_F(SceneTest, RefToInterfaceReadsNullOnceDestroyed) {
  Tagged* t = scene().CreateGameObject("t")->AddComponent<Tagged>();
  Ref<Marker> marker = static_cast<Marker*>(t);
  Ref<engine::Component> asComponent = Ref<Tagged>(t);
  EXPECT_TRUE(marker);
  EXPECT_TRUE(asComponent == t);
  engine::Destroy(t);
  // From here on t dangles, so only the references are read.
  Step();
  EXPECT_FALSE(marker);
  EXPECT_FALSE(asComponent);
  EXPECT_TRUE(marker == nullptr);
}

TEST_F(SceneTest, DelayedDestroyWaitsScaledTime) {
  Ref<GameObject> go = scene().CreateGameObject("go");
  engine::Destroy(go.get(), 0.5f);
  // 29 frames of 1/60 s come to 0.483 s, just short of the delay. The two steps that follow leave
  // a frame to spare past 0.5 s.
  harness.StepFrames(29);
  EXPECT_TRUE(go);
  harness.StepFrames(2);
  EXPECT_FALSE(go);
}

TEST_F(SceneTest, PrefabBuildsFreshCopiesUnderAParent) {
  // Runs anew for each Instantiate, so every copy gets its own label and component. The object it
  // returns is the one the caller receives.
  engine::Prefab row("row", [](engine::Scene& s, engine::Transform* parent) {
    GameObject* go = s.CreateGameObject("row", parent);
    s.CreateGameObject("label", go->transform());
    go->AddComponent<Tagged>();
    return go;
  });
  GameObject* list = scene().CreateGameObject("list");
  GameObject* first = row.Instantiate(list->transform());
  GameObject* second = row.Instantiate(list->transform());
  EXPECT_NE(first, second);
  EXPECT_EQ(list->transform()->childCount(), 2);
  EXPECT_EQ(second->transform()->GetChild(0)->name(), "label");
  // A prefab without a build function gives null and a log line instead of a crash.
  EXPECT_EQ(engine::Prefab().Instantiate(), nullptr);
  EXPECT_TRUE(harness.HasLog("Prefab"));
}

TEST_F(SceneTest, NewSceneKeepsOnlyObjectsMarkedToStay) {
  GameObject* keeper = scene().CreateGameObject("keeper");
  Tagged* kept = scene().CreateGameObject("kept child", keeper->transform())->AddComponent<Tagged>(&log);
  scene().CreateGameObject("gone")->AddComponent<Tagged>(&log);
  engine::DontDestroyOnLoad(kept->gameObject());  // keeps its root
  // Static because the endless routine still holds this pointer after the test body has returned.
  static int counted = 0;
  // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures stay in the lambda object.
  auto counter = [](int* n) -> engine::Routine {
    while (true) {
      ++*n;
      co_await engine::NextFrame();
    }
  };
  kept->StartRoutine(counter(&counted));
  Step();

  engine::Scene& next = harness.engine().NewScene();
  EXPECT_EQ(&next, engine::Scene::Current());
  EXPECT_EQ(log, (std::vector<std::string>{"gone destroyed"}));
  // The keeper and its child: marking the child kept the whole tree.
  EXPECT_EQ(next.objectCount(), 2);
  EXPECT_EQ(next.FindObjectOfType<Tagged>(), kept);
  int ticksBefore = kept->ticks, countedBefore = counted;
  Step();
  // Exactly one more for both the update and the routine, so each was carried over once and
  // neither lost nor started twice.
  EXPECT_EQ(kept->ticks, ticksBefore + 1);
  EXPECT_EQ(counted, countedBefore + 1);
  scene().CreateGameObject("new")->AddComponent<Tagged>(&log);
  // The fixture's scene() follows the change: the object just created joins the keeper as a root
  // of the new scene.
  EXPECT_EQ(next.GetRootGameObjects().size(), 2u);
}

TEST_F(SceneTest, KeptObjectDestroyedBeforeTheSceneChangeStillGoes) {
  Tagged* kept = scene().CreateGameObject("kept")->AddComponent<Tagged>(&log);
  engine::DontDestroyOnLoad(kept->gameObject());
  engine::Destroy(kept->gameObject());  // between frames: it goes at the end of the next one
  engine::Scene& next = harness.engine().NewScene();
  // The pending destruction moves along with the kept object; the scene change does not carry it
  // out early.
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"kept destroyed"}));
  EXPECT_EQ(next.objectCount(), 0);
}

TEST_F(SceneTest, ShutdownSendsQuitThenTearsDown) {
  struct Quitter : engine::Behaviour {
    std::vector<std::string>* log;
    void OnApplicationQuit() override { log->push_back("quit"); }
    void OnDestroy() override { log->push_back("destroy"); }
  };
  scene().CreateGameObject("q")->AddComponent<Quitter>()->log = &log;
  harness.engine().Shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"quit", "destroy"}));
  EXPECT_EQ(scene().objectCount(), 0);
  // Stepping after the shutdown has to stay possible, with nothing left to update.
  Step();
}

// The routine that asks for the exit is not freed under itself: the exit waits for the end
// of the frame, and the rest of the frame runs as usual.
TEST_F(SceneTest, ShutdownAskedInsideAFrameWaitsForItsEnd) {
  struct Quitter : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    engine::Routine AskToQuit() {
      engine::Engine::Current()->Shutdown();
      log->push_back("asked");
      co_await engine::NextFrame();
      // Not reached: the component is destroyed at the end of the frame, before the next one could
      // resume the routine.
      log->push_back("resumed");
    }
    void Start() override { StartRoutine(AskToQuit()); }
    void Update() override { log->push_back("update"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
    void OnDestroy() override { log->push_back("destroy"); }
  };
  // The log is null until this assignment, so the test relies on Start waiting for the first step
  // and not running inside AddComponent.
  scene().CreateGameObject("q")->AddComponent<Quitter>()->log = &log;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"asked", "update", "quit", "destroy"}));
  EXPECT_EQ(scene().objectCount(), 0);
  Step();
}

TEST_F(SceneTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("update broke"); }
  };
  scene().CreateGameObject("bad")->AddComponent<Thrower>();
  Tagged* good = scene().CreateGameObject("good")->AddComponent<Tagged>();
  // The exception must not leave the step, or the test itself would fail here.
  Step();
  EXPECT_EQ(good->ticks, 1);
  EXPECT_TRUE(harness.HasLog("update broke"));
}

}  // namespace
