// A named template: a builder that makes a fresh object hierarchy and returns its root.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

class Prefab {
 public:
  using Builder = std::function<GameObject*(Scene& scene, Transform* parent)>;

  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }

  // Builds a copy under `parent`, in the parent's scene (or the current one); the
  // builder names it. An empty prefab logs and gives null.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  GameObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine
