// Object spawner: a timer over a canvas-group pool.
#include "ui/ObjectSpawner.h"

#include "engine/core/Time.h"
#include "ui/SpawnObject.h"

namespace lumo {

// Counts a timer down by frame time and takes one object from the pool built here whenever it runs
// out.
void ObjectSpawner::Start() {
  spawnObjectPool =
      std::make_unique<ObjectPool>(spawnObjectTemplate, 0, transform(), ObjectPool::PoolBehaviour::CanvasGroup);
}

void ObjectSpawner::Update() {
  timer -= engine::Time::deltaTime();
  if (timer > 0.0f) return;
  SpawnObject();
  // With spawnRate 1, a timer at -0.3 goes back to 1, not 0.7.
  timer = spawnRate;
}

void ObjectSpawner::SpawnObject() {
  if (!spawnObjectPool) return;
  if (lumo::SpawnObject* spawned = spawnObjectPool->GetObject<lumo::SpawnObject>()) spawned->Spawned();
}

}  // namespace lumo
