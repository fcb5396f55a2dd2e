#pragma once
// Roles of the bus's users.

// Something that subscribes to the bus while it exists.
class IGameEventReceiver {
 public:
  virtual ~IGameEventReceiver() = default;
  virtual void RegisterEvents() = 0;
  virtual void UnRegisterEvents() = 0;
};

// Marks something that sends on the bus.
class IGameEventSender {
 public:
  virtual ~IGameEventSender() = default;
};

// Settings of the bus; it has none yet.
class TGameEventMgrSettings {};
