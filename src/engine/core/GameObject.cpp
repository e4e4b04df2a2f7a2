// GameObject: components, activation and the lifecycle refresh of its subtree.
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Owns an object's components, with the transform in slot 0, and keeps its behaviours in step with
// activation. SetActive refreshes the whole subtree through the scene, while attaching a behaviour
// refreshes just that one. Swapping the transform keeps slot 0 and the links to parent, siblings
// and children intact. VisitComponents is the walk behind the child and parent lookups in the
// header.
GameObject::GameObject(Scene* scene, std::string name_, std::unique_ptr<Transform> transform)
    : name(std::move(name_)), scene_(scene) {
  transform_ = transform.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this;;) {
    // One inactive or dying ancestor is enough, so destroying a parent turns everything below it
    // inactive too.
    if (!o->activeSelf_ || o->dying_) return false;
    Transform* parent = o->transform_->parent();
    if (!parent) return true;
    o = parent->gameObject();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->MarkHierarchyChanged();
  // Must follow the flag change, since activeInHierarchy reads activeSelf_.
  RefreshHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  // Owner and list entry are set before the refresh below, so a hook that runs there can already
  // use gameObject() and find the component.
  components_.push_back(std::move(component));
  scene_->MarkHierarchyChanged();
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
    scene_->RegisterBehaviour(behaviour);
    scene_->RefreshBehaviour(behaviour);
  }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = transform_;
  Transform* next = replacement.get();
  next->gameObject_ = this;
  next->localPosition_ = old->localPosition_;
  next->localScale_ = old->localScale_;
  next->localEulerZ_ = old->localEulerZ_;
  // Take the old transform's slot among its siblings and adopt its children.
  std::vector<Transform*>& siblings = old->siblings();
  for (Transform*& t : siblings)
    if (t == old) t = next;
  next->parent_ = old->parent_;
  next->children_ = std::move(old->children_);
  for (Transform* child : next->children_) child->parent_ = next;
  old->MarkDestroyed();
  transform_ = next;
  // The old transform dies here, so its values, links and children must have been taken over by
  // now.
  components_.front() = std::move(replacement);  // frees the old transform
  scene_->MarkHierarchyChanged();
  // The hooks run last, when parent, children and transform_ all point to the replacement.
  next->OnParentChanged(false);
  for (Transform* child : next->children_) child->OnParentChanged(false);
}

void GameObject::RefreshHierarchy() {
  std::vector<GameObject*> subtree;
  // The list is complete before the first callback runs, so reparenting inside a callback does not
  // disturb the walk.
  CollectSubtree(subtree);
  for (GameObject* object : subtree) object->RefreshSelf();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->gameObject()->CollectSubtree(out);
}

void GameObject::RefreshSelf() {
  // Index loop: callbacks may add components (which refresh themselves).
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get())) scene_->RefreshBehaviour(behaviour);
}

void GameObject::VisitComponents(Search search, bool includeInactive,
                                 const std::function<bool(Component*)>& visit) const {
  auto visitOwn = [&](const GameObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (visit(o->components_[i].get())) return true;
    return false;
  };
  switch (search) {
    case Search::Self:
      visitOwn(this);
      return;
    case Search::Parents:
      // includeInactive plays no part on the way up.
      for (const Transform* t = transform_; t; t = t->parent())
        if (visitOwn(t->gameObject())) return;
      return;
    case Search::Children: {
      // Depth-first in sibling order; an inactive object hides its whole subtree.
      auto walk = [&](auto& self, const GameObject* o) -> bool {
        // This looks at ancestors too: a search from an active object under an inactive parent
        // visits nothing, not even its own components.
        if (!includeInactive && !o->activeInHierarchy()) return false;
        if (visitOwn(o)) return true;
        for (size_t i = 0; i < o->transform_->children_.size(); ++i)
          if (self(self, o->transform_->children_[i]->gameObject())) return true;
        return false;
      };
      walk(walk, this);
      return;
    }
  }
}

}  // namespace engine
