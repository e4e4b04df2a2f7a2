// Marker on every clone a pool made: which pool, whether the clone is free, and (in
// canvas-group mode) the group that hides it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace lumo {

class ObjectPool;

class PoolObject : public engine::Behaviour {
 public:
  bool isInPool = false;
  // The owning pool; null once that pool is gone (the clone then belongs to no pool).
  ObjectPool* pool = nullptr;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace lumo
