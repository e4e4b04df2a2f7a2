// Lifecycle of behaviours: the order of Awake/OnEnable/Start/Update/OnDisable/OnDestroy calls
// across activation, destruction and components added mid-frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::Behaviour;
using engine::Engine;
using engine::GameObject;

std::vector<std::string>* journal = nullptr;

// Writes "<tag>.<Hook>" for each lifecycle call.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal->push_back(tag_ + "." + hook); }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { journal = &calls; }
  ~LifecycleTest() override { engine.Shutdown(); journal = nullptr; }

  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  Engine engine{std::make_unique<engine::HeadlessBackend>()};
};

TEST_F(LifecycleTest, ActiveObjectWakesOnAddAndStartsOnFirstFrame) {
  GameObject* go = engine.scene().CreateGameObject("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
}

}  // namespace
