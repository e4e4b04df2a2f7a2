// Lifecycle of behaviours as sequences of calls: activation, deactivation and destruction in
// and between frames, components added mid-frame, update order, pause notifications.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Journal = std::vector<std::string>;

// Writes "<tag>.<Hook>" for each lifecycle call; Update also runs `onUpdate` if set.
class Recorder : public engine::Behaviour {
 public:
  // The journal is borrowed and must outlive the component. It is set in the constructor because
  // Awake may already write to it while AddComponent is still running.
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // Runs after the note, so whatever the hook causes appears behind this component's "Update" in
    // the journal.
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
  Journal* journal_;
  std::string tag_;
};

// A scene plus a journal in which each frame starts with "|".
struct World {
  Journal journal;  // outlives the harness: teardown still writes OnDisable / OnDestroy
  engine::testing::Harness harness;

  GameObject* Object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject* go = harness.scene().CreateGameObject(name, parent ? parent->transform() : nullptr);
    // Set before Add() attaches a component, so on an inactive object nothing wakes at that point.
    go->SetActive(active);
    return go;
  }
  Recorder* Add(GameObject* go, const std::string& tag) { return go->AddComponent<Recorder>(&journal, tag); }
  void Step() {
    // Written ahead of the frame, so what follows a "|" is that frame's calls and then those
    // caused by the test between it and the next frame.
    journal.push_back("|");
    harness.Step();
  }
  void Note(const std::string& line) { journal.push_back(line); }
};

struct Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(World&)> run;
  Journal expected;
};

class LifecycleTest : public ::testing::TestWithParam<Case> {};

TEST_P(LifecycleTest, CallsHappenInOrder) {
  World world;
  GetParam().run(world);
  // Compared whole, so an extra call fails just like a missing one. The world is still alive here,
  // which keeps the teardown calls out of the comparison.
  EXPECT_EQ(world.journal, GetParam().expected);
}

// Across the cases, Awake and OnEnable are written at once when a component is added to an active
// object or its object is activated, while Start waits for the next frame and comes before the
// first Update.
const Case kCases[] = {
    {"AwakeOnAddStartOnFirstFrame",
     [](World& w) {
       w.Add(w.Object("a"), "a");
       w.Step();
       w.Step();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "|", "a.Update"}},
    {"InactiveObjectWakesWhenActivated",
     [](World& w) {
       GameObject* go = w.Object("a", false);
       w.Add(go, "a");
       w.Step();
       go->SetActive(true);
       w.Step();
     },
     {"|", "a.Awake", "a.OnEnable", "|", "a.Start", "a.Update"}},
    {"ObjectUnderInactiveParentWakesWithIt",
     [](World& w) {
       GameObject* parent = w.Object("p", false);
       // The child is active itself, but its parent is not, so its Awake waits until the parent is
       // switched on.
       w.Add(w.Object("c", true, parent), "c");
       w.Step();
       parent->SetActive(true);
       w.Step();
     },
     {"|", "c.Awake", "c.OnEnable", "|", "c.Start", "c.Update"}},
    {"DisabledComponentWakesButStartsOnlyWhenEnabled",
     [](World& w) {
       Recorder* a = w.Add(w.Object("a"), "a");
       // OnDisable follows at once. The frame after it writes nothing, since a disabled component
       // gets neither Start nor Update.
       a->SetEnabled(false);
       w.Step();
       a->SetEnabled(true);
       w.Step();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "|", "a.OnEnable", "|", "a.Start", "a.Update"}},
    {"StartRunsOnceAcrossReenabling",
     [](World& w) {
       Recorder* a = w.Add(w.Object("a"), "a");
       w.Step();
       a->gameObject()->SetActive(false);
       w.Step();
       // OnEnable comes again on every activation, but Start does not: the next frame goes
       // straight to Update.
       a->gameObject()->SetActive(true);
       w.Step();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.OnDisable", "|", "a.OnEnable", "|", "a.Update"}},
    {"UpdateInCreationOrderAcrossObjects",
     [](World& w) {
       GameObject* first = w.Object("1");
       w.Add(first, "a");
       w.Add(w.Object("2"), "b");
       // Added to the first object but after "b", so it runs after "b": the order is that of
       // adding components, not grouped by object. All three Starts come before the first Update.
       w.Add(first, "c");
       w.journal.clear();
       w.Step();
     },
     {"|", "a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"}},
    {"DeactivatedDuringAnotherComponentsUpdate",
     [](World& w) {
       Recorder* a = w.Add(w.Object("a"), "a");
       Recorder* b = w.Add(w.Object("b"), "b");
       w.Step();
       // "b" is switched off before its turn in the same frame, so it gets OnDisable at once and
       // no Update.
       a->onUpdate = [b] { b->gameObject()->SetActive(false); };
       w.Step();
       a->onUpdate = nullptr;
       w.Step();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "|", "a.Start", "b.Start", "a.Update", "b.Update", "|",
      "a.Update", "b.OnDisable", "|", "a.Update"}},
    {"DestroyedDuringUpdateReadsNullFromNextFrame",
     [](World& w) {
       Recorder* a = w.Add(w.Object("a"), "a");
       // A Ref reads as null once its target is destroyed, which a plain pointer could not show.
       Ref<Recorder> b = w.Add(w.Object("b"), "b");
       Ref<GameObject> bObject = b->gameObject();
       w.Step();
       bool destroyed = false;
       a->onUpdate = [&w, b, bObject, &destroyed] {
         // Destroy only marks the object. Both refs stay valid for the rest of this frame and "b"
         // still gets its Update; OnDisable and OnDestroy follow at the end of the frame. The flag
         // keeps the next frame from asking again with a null ref.
         if (!destroyed) engine::Destroy(bObject.get());
         destroyed = true;
         w.Note(b ? "b alive" : "b null");
         w.Note(bObject ? "object alive" : "object null");
       };
       w.Step();
       w.Step();
       // The hook refers to the local `destroyed`, which ends with this lambda, so no later Update
       // may run it.
       a->onUpdate = nullptr;
     },
     {"a.Awake",     "a.OnEnable",  "b.Awake", "b.OnEnable", "|",       "a.Start",      "b.Start",
      "a.Update",    "b.Update",    "|",       "a.Update",   "b alive", "object alive", "b.Update",
      "b.OnDisable", "b.OnDestroy", "|",       "a.Update",   "b null",  "object null"}},
    {"ComponentAddedDuringUpdateJoinsNextFrame",
     [](World& w) {
       Recorder* a = w.Add(w.Object("a"), "a");
       w.Step();
       a->onUpdate = [&w, a] {
         a->onUpdate = nullptr;
         w.Add(a->gameObject(), "c");
       };
       w.Step();
       w.Step();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "|", "a.Update", "c.Awake", "c.OnEnable", "|", "c.Start",
      "a.Update", "c.Update"}},
    {"ObjectCreatedDuringUpdateJoinsNextFrame",
     [](World& w) {
       Recorder* a = w.Add(w.Object("a"), "a");
       w.Step();
       a->onUpdate = [&w, a] {
         a->onUpdate = nullptr;
         w.Add(w.Object("n"), "n");
       };
       w.Step();
       w.Step();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "|", "a.Update", "n.Awake", "n.OnEnable", "|", "n.Start",
      "a.Update", "n.Update"}},
    {"DeactivatingParentReachesChildrenButNotInactiveOnes",
     [](World& w) {
       GameObject* parent = w.Object("p");
       w.Add(parent, "p");
       w.Add(w.Object("c", true, parent), "c");
       GameObject* off = w.Object("o", true, parent);
       w.Add(off, "o");
       // Switched off by itself, so toggling the parent writes nothing for "o" either way.
       off->SetActive(false);
       w.journal.clear();
       parent->SetActive(false);
       parent->SetActive(true);
     },
     {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
    {"ReparentingUnderInactiveParentDisables",
     [](World& w) {
       GameObject* hidden = w.Object("h", false);
       GameObject* go = w.Object("a");
       w.Add(go, "a");
       go->transform()->SetParent(hidden->transform());
       // A null parent means the top level, where the object counts as active again. Both moves
       // take effect without a frame, hence no "|" in the journal.
       go->transform()->SetParent(nullptr);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}},
    {"DestroyingParentTakesChildrenAtEndOfFrame",
     [](World& w) {
       GameObject* parent = w.Object("p");
       w.Add(parent, "p");
       w.Add(w.Object("c", true, parent), "c");
       w.journal.clear();
       engine::Destroy(parent);
       // The objects asked to go before the frame still get Start and Update in it. Then both
       // receive OnDisable before either receives OnDestroy.
       w.Step();
       w.Note(std::to_string(w.harness.scene().objectCount()));
     },
     {"|", "p.Start", "c.Start", "p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy",
      "0"}},
    {"NeverWokenComponentGetsNoCallbacksWhenDestroyed",
     [](World& w) {
       GameObject* go = w.Object("a", false);
       w.Add(go, "a");
       // OnDestroy is owed only to a component that had its Awake, so this one leaves without a
       // call.
       engine::Destroy(go);
       w.Step();
     },
     {"|"}},
    {"DestroyingOneComponentKeepsTheObject",
     [](World& w) {
       GameObject* go = w.Object("a");
       w.Add(go, "a");
       Recorder* b = w.Add(go, "b");
       w.journal.clear();
       // Given a component and not its object, Destroy removes just that one; "a" goes on
       // updating.
       engine::Destroy(b);
       w.Step();
       w.Step();
       // The count goes into the journal as a line, so the comparison of journals checks it too.
       w.Note(go->GetComponents<Recorder>().size() == 1 ? "one left" : "wrong count");
     },
     {"|", "a.Start", "b.Start", "a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "|", "a.Update", "one left"}},
    {"PauseReachesActiveEnabledBehavioursOnly",
     [](World& w) {
       w.Add(w.Object("a"), "a");
       w.Add(w.Object("b"), "b")->SetEnabled(false);
       w.Add(w.Object("c", false), "c");
       w.journal.clear();
       // Both notices are queued before one frame and arrive in it in order, ahead of Start, so a
       // behaviour can be paused before it has started.
       w.harness.backend().QueuePause(true);
       w.harness.backend().QueuePause(false);
       w.Step();
     },
     {"|", "a.Pause", "a.Resume", "a.Start", "a.Update"}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
