// Spawns a SpawnObject from its pool every spawnRate seconds of scaled time, starting on its
// first frame.
#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "services/ObjectPool.h"
#include "ui/UIElementBehaviour.h"

namespace lumo {

class ObjectSpawner : public UIElementBehaviour {
 public:
  engine::Prefab spawnObjectTemplate;  // builds an object with a SpawnObject on it
  float spawnRate = 1.0f;
  std::unique_ptr<ObjectPool> spawnObjectPool;
  float timer = 0.0f;  // seconds until the next spawn

  virtual void SpawnObject();

 protected:
  // The pool: the template, none made yet, under this object, hidden by canvas group.
  void Start() override;
  // At most one spawn per frame; time left below zero is not carried over.
  void Update() override;
};

}  // namespace lumo
