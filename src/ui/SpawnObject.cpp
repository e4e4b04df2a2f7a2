// Spawned objects: fades through the UI animation engine, death through the pool.
#include "ui/SpawnObject.h"

#include "services/ObjectPool.h"
#include "ui/UIAnimation.h"

namespace lumo {

// Fades an object through its alpha and returns it to its pool on death. FadeOut reaches Die from
// the animation's finished callback, whereas FadeIn leaves the object in use.
void SpawnObject::Die() { ObjectPool::ReturnObjectToPool(gameObject()); }

void SpawnObject::FadeIn(float duration) {
  CG()->alpha = 0.0f;
  UIAnimation::Alpha(CG(), 0.0f, 1.0f, duration)->Play();
}

void SpawnObject::FadeOut(float duration) {
  UIAnimation* fade = UIAnimation::Alpha(CG(), 1.0f, 0.0f, duration);
  engine::Ref<SpawnObject> self(this);
  fade->OnAnimationFinished = [self](engine::GameObject*) {
    // The reference is tested because the object may be gone when the fade ends.
    if (self) self->Die();
  };
  fade->Play();
}

engine::RectTransform* SpawnObject::ParentRectT() const {
  engine::Transform* parent = transform()->parent();
  return parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
}

}  // namespace lumo
