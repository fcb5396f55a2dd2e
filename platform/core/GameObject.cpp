/*
 * Implements the object tree: rectangle geometry resolved up the parent chain, sibling order,
 * ownership moves and activation. A linked object is held by one list, its parent's children or
 * its scene's roots, and leaves it as a unique_ptr through DetachFromOwner. Create, AttachTree and
 * SetParentInternal link the object first, then set the scene, then call UpdateActiveInHierarchy,
 * which wakes or disables components. Those callbacks may alter the tree, so the activation walks
 * use snapshots.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"

namespace kz {

// ---- RectTransform ----------------------------------------------------------------------------

GameObject* RectTransform::parent() const { return owner_ ? owner_->parent_ : nullptr; }

// Resolves the parent's size recursively. With anchors 0 and 1 on x, a parent 800 wide and a
// sizeDelta.x of -20, the width is 780; equal anchors add nothing.
Vector2 RectTransform::size() const {
  Vector2 s = sizeDelta;
  if (GameObject* p = parent()) {
    Vector2 ps = p->transform().size();
    s.x += (anchorMax.x - anchorMin.x) * ps.x;
    s.y += (anchorMax.y - anchorMin.y) * ps.y;
  }
  return s;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine RectTransform::localToWorld() const {
  Affine local = Affine::TRS({localPosition.x, localPosition.y}, localEulerAngles.z, {localScale.x, localScale.y});
  // The local transform applies first, then the parent's, up to the root. Anchors and pivot do not
  // shift the position.
  if (GameObject* p = parent()) return p->transform().localToWorld() * local;
  return local;
}

Vector3 RectTransform::position() const {
  Vector2 p = localToWorld().Apply({0, 0});
  float z = localPosition.z;
  for (GameObject* g = parent(); g; g = g->parent()) z += g->transform().localPosition.z;
  return {p.x, p.y, z};
}

// Undoes the parent's full transform to get local x and y; local z stays as it was and world.z is
// not used.
void RectTransform::SetPosition(Vector3 world) {
  GameObject* p = parent();
  Vector2 local = p ? p->transform().localToWorld().Inverse().Apply({world.x, world.y}) : Vector2{world.x, world.y};
  localPosition = {local.x, local.y, localPosition.z};
}

// Takes one path part per round and picks the first child of that name, in sibling order, that is
// not being destroyed. An empty path returns the owner itself.
GameObject* RectTransform::Find(std::string_view path) const {
  const GameObject* cur = owner_;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part && !ch->destroyPending_) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

int RectTransform::childCount() const { return static_cast<int>(owner_->children_.size()); }

GameObject* RectTransform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return owner_->children_[index].get();
}

// Null when the object has neither parent nor scene, as in a tree still being built; callers then
// report index 0 or do nothing.
static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g) {
  if (g->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g->parent()->children());
  if (g->scene()) return &g->scene()->mutableRoots();
  return nullptr;
}

int RectTransform::GetSiblingIndex() const {
  auto* list = SiblingList(owner_);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void RectTransform::SetSiblingIndex(int index) {
  auto* list = SiblingList(owner_);
  if (!list) return;
  int from = GetSiblingIndex();
  // The index counts positions after removal: moving A to 2 in A B C D gives B C A D. Clamping to
  // size minus 1 keeps the insert position valid once the item is out.
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == index) return;
  auto item = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + index, std::move(item));
}

void RectTransform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void RectTransform::SetAsFirstSibling() { SetSiblingIndex(0); }

void RectTransform::SetParent(GameObject* parent) { owner_->SetParentInternal(parent); }

// ---- GameObject -------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) { transform_.owner_ = this; }

GameObject::~GameObject() {
  // Children first, then components: mirrors creation.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    raw->SetSceneRecursive(parent->scene_);
    raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  } else {
    Scene* s = SceneManager::GetActiveScene();
    s->mutableRoots().push_back(std::move(obj));
    raw->SetSceneRecursive(s);
    raw->UpdateActiveInHierarchy(true);
  }
  return raw;
}

bool GameObject::IsGone(const Component* c) { return c->destroyPending(); }

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  if (Trace::Enabled() && scene_) Trace::Emit(active ? "show" : "hide", Path());
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive && scene_ != nullptr && !destroyPending_;
  // An unchanged active object may still hold components that have not been woken; its children
  // are not revisited.
  if (now == activeInHierarchy_) {
    if (now) RefreshActivation();
    return;
  }
  activeInHierarchy_ = now;
  if (now) {
    RefreshActivation();
    // Children may be re-parented or created while their siblings wake: walk a snapshot.
    std::vector<Ptr<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // A callback may have moved or destroyed a child, or deactivated this object; hence the tests,
    // and passing the current flag instead of true.
    for (auto& k : kids)
      if (k && k->parent_ == this) k->UpdateActiveInHierarchy(activeInHierarchy_);
  } else {
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    // Routines are stopped along with the disable, so reactivating the object does not resume
    // them.
    for (auto* c : comps) {
      c->RunDisable();
      Engine::StopRoutinesOf(c);
    }
    std::vector<Ptr<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
      if (k && k->parent_ == this) k->UpdateActiveInHierarchy(false);
  }
}

void GameObject::RefreshActivation() {
  // Awake may add components, which wake themselves through AttachComponent; the copy keeps this
  // loop's iteration valid.
  std::vector<Ptr<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!activeInHierarchy_) return;  // a component's Awake may deactivate its own object
    if (c && !c->destroyPending()) c->RunAwakeAndEnable();
  }
}

// The owner is set before waking so callbacks can reach the object. On an inactive object the
// component waits for activation.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->SetOwner(this);
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (activeInHierarchy_) raw->RunAwakeAndEnable();
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
  const TypeInfo* t = Registry::Find(typeName);
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

// Hands ownership to the caller; dropping the result frees the whole branch. scene_ is left set,
// which lets SetParentInternal put a detached object among the roots of the same scene. Null when
// no list holds the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_) list = &parent_->children_;
  else if (scene_) list = &scene_->mutableRoots();
  if (!list) return nullptr;
  for (auto it = list->begin(); it != list->end(); ++it)
    if (it->get() == this) {
      auto mine = std::move(*it);
      list->erase(it);
      parent_ = nullptr;
      return mine;
    }
  return nullptr;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void GameObject::SetParentInternal(GameObject* newParent, int index) {
  if (newParent == parent_ && index < 0) return;
  // The walk starts at newParent itself, so making an object its own parent is refused too.
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) {
      Debug::LogError("SetParent: " + name_ + " cannot become a child of its own descendant");
      return;
    }
  std::unique_ptr<GameObject> mine = DetachFromOwner();
  if (!mine) return;
  if (newParent) {
    parent_ = newParent;
    auto& list = newParent->children_;
    // The index refers to the list after detaching; a negative or too large one appends.
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(std::move(mine));
    else list.insert(list.begin() + index, std::move(mine));
    SetSceneRecursive(newParent->scene_);
    UpdateActiveInHierarchy(newParent->activeInHierarchy_);
  } else {
    Scene* s = scene_ ? scene_ : SceneManager::GetActiveScene();
    s->mutableRoots().push_back(std::move(mine));
    SetSceneRecursive(s);
    UpdateActiveInHierarchy(true);
  }
}

// Marks the branch without running callbacks; DestroySubtree runs them afterwards, and the mark
// keeps UpdateActiveInHierarchy from waking the branch again.
void GameObject::MarkDestroyPending() {
  destroyPending_ = true;
  for (auto& c : components_) c->MarkDestroyPending();
  for (auto& ch : children_) ch->MarkDestroyPending();
}

void GameObject::RemoveDeadComponents() {
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](const std::unique_ptr<Component>& c) { return c->destroyPending(); }),
                    components_.end());
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  children_.push_back(std::move(child));
}

// Unlike Create, this takes a prebuilt tree, so children and components are in place before the
// first Awake. The scene argument is used only when parent is null.
GameObject* GameObject::AttachTree(std::unique_ptr<GameObject> tree, GameObject* parent, Scene* scene) {
  GameObject* raw = tree.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(tree));
    raw->SetSceneRecursive(parent->scene_);
    raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  } else {
    scene->mutableRoots().push_back(std::move(tree));
    raw->SetSceneRecursive(scene);
    raw->UpdateActiveInHierarchy(true);
  }
  return raw;
}

std::string GameObject::HierarchyPath() const {
  std::string p = name_;
  // Prepends ancestors while climbing: OK, then Dialog/OK, then Canvas/Dialog/OK.
  for (GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

std::string GameObject::Path() const {
  return scene_ ? scene_->name() + "/" + HierarchyPath() : HierarchyPath();
}

}  // namespace kz
