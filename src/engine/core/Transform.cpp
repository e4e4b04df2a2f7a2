// Transform: hierarchy links, sibling order and local/world placement.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Each linked transform sits in one sibling list, its parent's children_ or the scene's roots, and
// world placement is worked out on demand by walking up parent_, with nothing cached. Reparenting
// runs Unlink and then Link; both mark the scene's hierarchy as changed and notify the parent
// concerned. Positions go through matrices, while world rotation and scale are plain sums and
// products along the chain.
Transform::Transform() = default;
Transform::~Transform() = default;

std::vector<Transform*>& Transform::siblings() const {
  return parent_ ? parent_->children_ : gameObject()->scene()->roots();
}

void Transform::Unlink() {
  // Taken before parent_ is cleared, because siblings() picks the list by parent_.
  auto& list = siblings();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Transform* old = parent_;
  parent_ = nullptr;
  gameObject()->scene()->MarkHierarchyChanged();
  if (old) old->OnChildrenChanged();
}

void Transform::Link(Transform* parent, int index) {
  // Set first, so that siblings() below returns the new parent's list, or the roots for null.
  parent_ = parent;
  auto& list = siblings();
  // An index out of range appends; SetParent passes -1 for this.
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, this);
  gameObject()->scene()->MarkHierarchyChanged();
  if (parent_) parent_->OnChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Such a parent would close a loop, and the walks up parent_ would never end.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Warning("Transform.SetParent: '" + parent->name() + "' is inside '" + name() + "'; parent not changed");
    return;
  }
  if (parent && parent->scene() != scene()) {
    Log::Warning("Transform.SetParent: '" + parent->name() + "' belongs to another scene; parent not changed");
    return;
  }
  // World values depend on the old parent chain, so they are read before Unlink breaks it.
  Vector3 worldPosition = position();
  float worldEuler = eulerZ();
  Vector3 worldScale = lossyScale();
  Unlink();
  Link(parent, -1);
  if (worldPositionStays) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
    localEulerZ_ = worldEuler - (parent ? parent->eulerZ() : 0.0f);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // A parent scale of 0 cannot be divided out, so the world value becomes the local one;
    // otherwise world 6 under parent 2 gives local 3.
    auto ratio = [](float w, float p) { return p == 0.0f ? w : w / p; };
    localScale_ = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                   ratio(worldScale.z, parentScale.z)};
  }
  OnParentChanged(worldPositionStays);
  gameObject()->RefreshHierarchy();
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const auto& list = siblings();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = siblings();
  int last = static_cast<int>(list.size()) - 1;
  index = std::clamp(index, 0, std::max(last, 0));
  int current = GetSiblingIndex();
  if (current == index) return;
  list.erase(list.begin() + current);
  // The index is the final place, counted with this transform already removed: moving A to 2 in A,
  // B, C leaves B, C and then gives B, C, A.
  list.insert(list.begin() + index, this);
  gameObject()->scene()->MarkHierarchyChanged();
  if (parent_) parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->name() == part) {
        // The first child with the name wins, and a later one of the same name is not tried if the
        // rest of the path fails.
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and so counts as not found.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::eulerZ() const {
  float sum = 0.0f;
  for (const Transform* t = this; t; t = t->parent_) sum += t->localEulerZ_;
  return sum;
}

void Transform::SetEulerZ(float degrees) { localEulerZ_ = degrees - (parent_ ? parent_->eulerZ() : 0.0f); }

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Rotation is ignored here, so under a rotated, unevenly scaled parent this can differ from the
  // scale in localToWorldMatrix().
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

Matrix2D Transform::localMatrix() const { return Matrix2D::TRS(localPosition(), localEulerZ_, localScale_); }

Matrix2D Transform::localToWorldMatrix() const {
  Matrix2D m = localMatrix();
  // The parent goes on the left, so a point passes through the innermost placement first.
  for (const Transform* t = parent_; t; t = t->parent_) m = t->localMatrix() * m;
  return m;
}

}  // namespace engine
