#pragma once
// Components: behaviour attached to a scene object. The engine calls, in this order:
// Awake (creation, the first time the object is active), OnEnable, Start (before the first
// Update), Update and LateUpdate every frame, OnDisable, OnDestroy. Creation and enable run
// per object in hierarchy order; instantiating a template runs them before it returns.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {

struct TypeInfo;

// Identifies a started routine; stop it with StopCoroutine.
struct RoutineHandle {
  long id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  RectTransform& transform() const { return owner_->transform(); }
  const std::string& name() const { return owner_->name(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The registered type (null for an unregistered class).
  const TypeInfo* type() const;
  std::string typeName() const;

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

  // Starts a routine owned by this component: it runs at once up to its first wait.
  // A routine cannot be started on an inactive object (logged, returns an empty handle).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Calls a registered operation by name on this component (see Registry.h).
  bool Invoke(const std::string& operation);

  // Lifecycle. Override what you need.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Engine internals ------------------------------------------------------
  void SetOwner(GameObject* g) { owner_ = g; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool enableSent() const { return enableSent_; }
  bool destroyPending() const { return destroyPending_; }
  void MarkDestroyPending() { destroyPending_ = true; }
  void RunAwakeAndEnable();
  void RunStart();
  void RunDisable();
  void RunDestroy();
  // Free for a subsystem that classifies components on a hot path (the interface's draw walk).
  int cachedKind() const { return cachedKind_; }
  void SetCachedKind(int k) const { cachedKind_ = k; }

 private:
  mutable int cachedKind_ = -1;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;
  bool destroyPending_ = false;
  bool destroySent_ = false;
};

}  // namespace kz
