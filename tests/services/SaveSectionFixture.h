// Test sections for the save manager and a fixture that makes the manager and reads the file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/SceneTest.h"
#include "services/ISaveable.h"
#include "services/SaveManager.h"
#include "services/SaveValue.h"

namespace lumo::test {
using namespace lumo;

// A component that owns one section whose contents the test sets.
class TestSection : public engine::Behaviour, public ISaveable {
 public:
  TestSection(std::string id, SaveDictionary data) : data(std::move(data)), id_(std::move(id)) {}
  std::string SaveId() const override { return id_; }
  SaveDictionary Save() const override {
    if (throwOnSave) throw std::runtime_error("section broke");
    ++saveCount;
    return data;
  }

  SaveDictionary data;
  bool throwOnSave = false;
  mutable int saveCount = 0;

 private:
  std::string id_;
};

class SaveFixture : public engine::testing::SceneTest {
 protected:
  SaveManager* MakeManager() { return scene().CreateGameObject("save_manager")->AddComponent<SaveManager>(); }
  // A section registered the way section owners do it: on creation, with the instance.
  TestSection* MakeSection(const std::string& id, SaveDictionary data = {}) {
    auto* section = scene().CreateGameObject(id)->AddComponent<TestSection>(id, std::move(data));
    SaveManager::Instance()->Register(section);
    return section;
  }
  std::string SavePath() const { return harness.dataDir() + "/save.json"; }
  std::optional<std::string> ReadSaveFile() const { return engine::FileStorage::ReadAllText(SavePath()); }
  void WriteSaveFile(const std::string& text) const {
    ASSERT_TRUE(engine::FileStorage::WriteAllText(SavePath(), text));
  }
};

}  // namespace lumo::test
