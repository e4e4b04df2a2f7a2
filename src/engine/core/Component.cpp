// Component: access to its object, transform and scene.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name : none;
}

}  // namespace engine
