#pragma once
// Scene objects: a tree of named objects, each with a rectangle transform and components.
// Children are drawn in sibling order; the parent owns its children, a scene owns its roots.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kz {

class Scene;
class Component;
class GameObject;

// Position, size and turn of a scene object's rectangle, relative to its parent's pivot.
// Anchors only stretch the size: size = sizeDelta + (anchorMax - anchorMin) * parent size.
class RectTransform {
 public:
  Vector3 localPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector3 localEulerAngles;  // z turns the rectangle on screen; x and y are kept for rotate tweens
  Vector3 localScale{1, 1, 1};

  GameObject* gameObject() const { return owner_; }
  GameObject* parent() const;

  // The rectangle's size after anchor stretching.
  Vector2 size() const;
  // The rectangle in its own local space (pivot at the origin).
  Rect rect() const;
  // Local -> canvas (layout) coordinates, y up, origin at the layout centre.
  Affine localToWorld() const;
  Vector3 position() const;  // canvas position of the pivot
  void SetPosition(Vector3 world);

  // Child lookup by name or by "a/b/c" path; finds inactive children too. Null when absent.
  GameObject* Find(std::string_view path) const;
  int childCount() const;
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Re-parents, keeping the local numbers (position, size, turn, scale) as they are.
  void SetParent(GameObject* parent);

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

class GameObject : public Object {
 public:
  // Creates a root object in the scene that receives new objects, or a child of `parent`.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);

  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds a registered component type by name (null for an unknown type).
  Component* AddComponentByName(const std::string& typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants, in drawing order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  // "Scene/Root/Child" — the name the trace and the runner use.
  std::string Path() const;
  // Path below the scene: "Root/Child".
  std::string HierarchyPath() const;

  // Engine internals ------------------------------------------------------
  void AttachComponent(std::unique_ptr<Component> c);
  void SetParentInternal(GameObject* newParent, int index = -1);
  void SetSceneRecursive(Scene* s);
  std::unique_ptr<GameObject> DetachFromOwner();
  void MarkDestroyPending();
  // Runs creation and enable for components that have not had them, when active in hierarchy.
  void RefreshActivation();
  // A root that has just been put into a loaded scene: creation and enable of its active objects.
  void WakeAsRoot() { UpdateActiveInHierarchy(true); }
  void RemoveDeadComponents();
  // Content building: adds a child to an object of a tree that is not in a scene yet.
  void AdoptChild(std::unique_ptr<GameObject> child);
  // Puts a built tree under `parent` (or at the end of `scene`'s roots) and wakes it.
  static GameObject* AttachTree(std::unique_ptr<GameObject> tree, GameObject* parent, Scene* scene);

 private:
  friend class RectTransform;
  static bool IsGone(const Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
      for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void UpdateActiveInHierarchy(bool parentActive);

  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  RectTransform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kz
