// Scene: object creation, the lifecycle calls of each frame step, and destruction.
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A throwing component must not take the frame down with it: log it and go on.
template <class F>
void RunGuarded(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error("a component threw something that is not a std::exception");
  }
}
}  // namespace

Scene::Scene() : scheduler_(std::make_unique<Scheduler>()) {
  // Only the first scene claims the role; one made while another is current leaves it alone.
  if (!current_) current_ = this;
}

Scene::~Scene() {
  // Objects go while the scheduler still exists, because destroying a behaviour stops its routines
  // and cancels its delayed calls there.
  DestroyAll(false);
  scheduler_.reset();
  if (current_ == this) current_ = nullptr;
}

Scene* Scene::Current() { return current_; }
void Scene::SetCurrent(Scene* scene) { current_ = scene; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  return AddObject(std::make_unique<Transform>(), std::move(name), parent);
}

GameObject* Scene::AddObject(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
  if (parent && parent->scene() != this) {
    Log::Warning("CreateGameObject: the parent of '" + name + "' belongs to another scene; made a root object");
    parent = nullptr;
  }
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name), std::move(transform))));
  GameObject* object = objects_.back().get();
  object->transform_->Link(parent, -1);
  if (parent) object->transform_->OnParentChanged(false);
  return object;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->name == name && object->activeInHierarchy()) return object.get();
  return nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (Transform* t : roots_) roots.push_back(t->gameObject());
  return roots;
}

void Scene::RegisterBehaviour(Behaviour* behaviour) {
  // The stored index lets destruction clear the slot without a search, so it must match the
  // position in the list at all times.
  behaviour->sceneIndex_ = behaviours_.size();
  behaviours_.push_back(behaviour);
}

// Compares the state a behaviour should be in with what it was last told. enableNotified_ holds
// the latter, so OnEnable and OnDisable alternate and a refresh without a change runs no callback.
void Scene::RefreshBehaviour(Behaviour* b) {
  GameObject* object = b->gameObject();
  if (object->activeInHierarchy() && !b->awake_ && !b->dying_) {
    // Set before the call so that a refresh triggered from inside Awake doesn't run Awake a second
    // time.
    b->awake_ = true;
    RunGuarded([&] { b->Awake(); });
  }
  // Awake may have switched things off again, so look afresh.
  bool active = object->activeInHierarchy();
  bool wanted = active && b->enabled_ && !b->dying_ && b->awake_;
  if (wanted && !b->enableNotified_) {
    b->enableNotified_ = true;
    RunGuarded([&] { b->OnEnable(); });
  } else if (!wanted && b->enableNotified_) {
    b->enableNotified_ = false;
    RunGuarded([&] { b->OnDisable(); });
  }
  // Switching off only the behaviour leaves its routines running; an inactive object or a
  // behaviour being destroyed stops them.
  if (!object->activeInHierarchy() || b->dying_) scheduler_->StopAll(b);
}

// Fixes how many behaviours take part in this frame. New ones are appended past this count, so
// they get Start and Update from the next frame on.
void Scene::BeginFrame() { frameBehaviourCount_ = behaviours_.size(); }

void Scene::RunStart() {
  // Goes by index because a callback may add behaviours and reallocate the list; the second bound
  // covers a list that became shorter meanwhile.
  for (size_t i = 0; i < frameBehaviourCount_ && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour that is disabled now keeps started_ false and gets its Start in a later frame,
    // once enabled. Null slots belong to destroyed behaviours.
    if (b && !b->started_ && b->enableNotified_) {
      b->started_ = true;
      RunGuarded([&] { b->Start(); });
    }
  }
}

void Scene::RunUpdate() {
  for (size_t i = 0; i < frameBehaviourCount_ && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enableNotified_) RunGuarded([&] { b->Update(); });
  }
}

void Scene::RunRoutines() { scheduler_->RunFrame(); }

void Scene::RunEndOfFrame() {
  // End-of-frame routines run first, so what they queue for destruction still goes in this frame.
  // Compacting comes last, when the slots of the destroyed behaviours are already null.
  scheduler_->RunEndOfFrame();
  DestroyQueued();
  CompactBehaviours();
}

void Scene::SendApplicationPause(bool paused) {
  // Behaviours added by a callback lie past this count and don't get the message.
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enableNotified_) RunGuarded([&] { b->OnApplicationPause(paused); });
  }
}

void Scene::SendApplicationQuit() {
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enableNotified_) RunGuarded([&] { b->OnApplicationQuit(); });
  }
}

void Scene::QueueDestroy(Object* object) { destroyQueue_.push_back(Ref<Object>(object)); }

void Scene::DestroyQueued() {
  // OnDestroy may destroy more; those go in the same end of frame.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    // Works on a moved-out list, since callbacks may append to destroyQueue_ during the loop.
    // Whatever is still queued after 64 rounds stays for the next call, which keeps objects that
    // go on queueing others from blocking the frame.
    std::vector<Ref<Object>> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const Ref<Object>& ref : queue) {
      Object* target = ref.get();
      if (!target) continue;  // went with an object destroyed earlier in this round
      if (auto* object = dynamic_cast<GameObject*>(target))
        DestroyObjects({object});
      else if (auto* component = dynamic_cast<Component*>(target))
        DestroyComponentNow(component);
    }
  }
}

void Scene::DestroyObjects(const std::vector<GameObject*>& roots) {
  MarkHierarchyChanged();
  std::vector<GameObject*> subtree;
  for (GameObject* root : roots) root->dying_ = true;  // the subtrees read inactive from here
  for (GameObject* root : roots) root->CollectSubtree(subtree);
  // The whole batch gets OnDisable before the first OnDestroy below, so an OnDestroy runs when its
  // neighbours are already disabled.
  for (GameObject* object : subtree) object->RefreshSelf();  // OnDisable, routines stopped
  for (GameObject* object : subtree)
    for (size_t i = 0; i < object->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get()); b && b->awake_ && !b->dying_) {
        // Set before the callback, so a nested destroy of the same object doesn't call OnDestroy
        // twice. Behaviours that never woke are passed over.
        b->dying_ = true;
        RunGuarded([&] { b->OnDestroy(); });
      }
  // Callbacks may have moved objects in or out of the subtrees: take them as they are now.
  subtree.clear();
  for (GameObject* root : roots) root->CollectSubtree(subtree);
  for (GameObject* object : subtree) {
    object->dying_ = true;
    object->MarkDestroyed();
    for (auto& component : object->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
        b->dying_ = true;
        // Repeated after the callbacks, because OnDisable or OnDestroy may have started a routine
        // or a delayed call.
        scheduler_->StopAll(b);
        scheduler_->CancelInvoke(b, nullptr);
        // The slot is cleared, not erased, so a loop over behaviours_ that led here keeps its
        // indices.
        behaviours_[b->sceneIndex_] = nullptr;
      }
      component->MarkDestroyed();
    }
  }
  // Only the roots need unlinking, as their descendants are freed with them. It comes before the
  // erase because the transforms must still exist.
  for (GameObject* root : roots) root->transform_->Unlink();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
  MarkHierarchyChanged();
}

void Scene::DestroyComponentNow(Component* component) {
  GameObject* object = component->gameObject();
  MarkHierarchyChanged();
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    bool wasAwake = b->awake_;
    // Set first so that RefreshBehaviour can't run Awake and finds the behaviour unwanted, which
    // leads to OnDisable if it had been told it was enabled.
    b->dying_ = true;
    RefreshBehaviour(b);  // OnDisable, routines stopped
    if (wasAwake) RunGuarded([&] { b->OnDestroy(); });
    scheduler_->StopAll(b);
    scheduler_->CancelInvoke(b, nullptr);
    behaviours_[b->sceneIndex_] = nullptr;
  }
  component->MarkDestroyed();
  auto& list = object->components_;
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }));
  MarkHierarchyChanged();
}

void Scene::DestroyAll(bool spareKept) {
  // Collects the roots in a separate list, since destroying them changes the scene's own
  // hierarchy.
  std::vector<GameObject*> roots;
  for (Transform* t : roots_)
    if (!spareKept || !t->gameObject()->keepOnLoad_) roots.push_back(t->gameObject());
  if (!roots.empty()) DestroyObjects(roots);
  // Kept objects keep their pending destroys and calls: MoveKeptTo hands them to the next scene.
  if (!spareKept) {
    destroyQueue_.clear();
    scheduler_->Clear();
  }
  CompactBehaviours();
}

// Hands the kept root objects, with their subtrees and pending work, to another scene. The flag is
// read on roots only, so children follow their root whatever their own flag says. The target must
// be a different scene, because its lists grow while this one's are walked.
void Scene::MoveKeptTo(Scene& next) {
  std::unordered_set<const GameObject*> kept;
  std::vector<GameObject*> subtree;
  for (Transform* t : roots_)
    if (t->gameObject()->keepOnLoad_) {
      next.roots_.push_back(t);
      t->gameObject()->CollectSubtree(subtree);
    }
  if (subtree.empty()) return;
  MarkHierarchyChanged();
  next.MarkHierarchyChanged();
  kept.insert(subtree.begin(), subtree.end());
  std::erase_if(roots_, [&](Transform* t) { return kept.count(t->gameObject()) > 0; });
  for (auto& object : objects_)
    if (kept.count(object.get())) {
      object->scene_ = &next;
      // Moving the pointer leaves the object at its address, so pointers in kept stay valid; the
      // null left behind is erased after the loop.
      next.objects_.push_back(std::move(object));
    }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  for (Behaviour*& b : behaviours_)
    if (b && kept.count(b->gameObject())) {
      // Registering overwrites sceneIndex_ with the position in the next scene, so the old slot is
      // cleared here and removed by CompactBehaviours.
      next.RegisterBehaviour(b);
      b = nullptr;
    }
  scheduler_->MoveTo(*next.scheduler_, [&](const GameObject* o) { return o && kept.count(o) > 0; });
  // A moved singleton replaces the entry the next scene may already have for that type.
  for (auto& [type, ref] : singletons_)
    if (ref && kept.count(ref->gameObject())) next.singletons_[type] = ref;
  // Pending destroys follow their target: a component goes along when its object is kept.
  for (const Ref<Object>& ref : destroyQueue_)
    if (auto* go = dynamic_cast<GameObject*>(ref.get()); go && kept.count(go))
      next.destroyQueue_.push_back(ref);
    else if (auto* c = dynamic_cast<Component*>(ref.get()); c && kept.count(c->gameObject()))
      next.destroyQueue_.push_back(ref);
  CompactBehaviours();
}

// Closes the gaps and renumbers: with A, null, B the index of B goes from 2 to 1. The frame count
// is cut to the new length so it can't point past the end.
void Scene::CompactBehaviours() {
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->sceneIndex_ = i;
  frameBehaviourCount_ = std::min(frameBehaviourCount_, behaviours_.size());
}

}  // namespace engine
