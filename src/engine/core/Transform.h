// Position, rotation and scale of a GameObject and its place in the parent/child hierarchy.
// RectTransform derives from it and may compute the local position from its anchors.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // With worldPositionStays the world position, rotation and scale are kept; otherwise the
  // local values are kept. A parent inside this transform's own subtree is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by name, or a path of names separated by '/'; null when absent.
  Transform* Find(std::string_view name) const;

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  // Rotation about z in degrees, counter-clockwise.
  float localEulerZ() const { return localEulerZ_; }
  void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; }

  Vector3 position() const;
  void SetPosition(Vector3 position);
  float eulerZ() const;
  void SetEulerZ(float degrees);
  Vector3 lossyScale() const;

  // Local to parent space; RectTransform overrides it when its placement comes from anchors.
  virtual Matrix2D localMatrix() const;
  Matrix2D localToWorldMatrix() const;
  Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
  Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }
  void Translate(Vector3 delta) { SetLocalPosition(localPosition() + delta); }

 protected:
  // Called after the parent changed, once the new local placement is written (with
  // worldPositionStays the kept world position went through SetLocalPosition; without it the
  // local position was left alone). Also called with false when the transform is created under
  // a parent and when it replaces another transform or its parent was replaced.
  virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
  // Called after a child was added, removed or reordered.
  virtual void OnChildrenChanged() {}

  Vector3 localPosition_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  float localEulerZ_ = 0.0f;

 private:
  friend class GameObject;
  friend class Scene;
  std::vector<Transform*>& siblings() const;
  void Unlink();
  void Link(Transform* parent, int index);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
