#include "framework/events/GameEventMgr.h"

#include <vector>

#include "platform/log/Log.h"

std::string ToString(TEventLayer::LayerEnum layer) {
  switch (layer) {
    case TEventLayer::KERNEL_EVT: return "KERNEL_EVT";
    case TEventLayer::UI_EVT: return "UI_EVT";
    case TEventLayer::AUDIO_EVT: return "AUDIO_EVT";
    case TEventLayer::GAMEPLAY_EVT: return "GAMEPLAY_EVT";
    case TEventLayer::CORVANE_INTERNAL: return "CORVANE_INTERNAL";
  }
  return std::to_string(static_cast<int>(layer));
}

std::string ToString(TGlobalEvents value) {
  switch (value) {
    case TGlobalEvents::PAUSE_GAME: return "PAUSE_GAME";
    case TGlobalEvents::LIVE_GAME: return "LIVE_GAME";
    case TGlobalEvents::APP_ISBACKGROUND: return "APP_ISBACKGROUND";
    case TGlobalEvents::APP_ISFOCUS: return "APP_ISFOCUS";
    case TGlobalEvents::UI_LOCALIZE: return "UI_LOCALIZE";
  }
  return std::to_string(static_cast<int>(value));
}

// A node keeps its forward link when it is taken out of the list, so that a dispatch standing
// on it (or on a node removed before it) can still walk on to the nodes after it.
struct GameEventMgr::ListenerWrap::Node {
  OnEvent listener;
  std::shared_ptr<Node> next;
  Node* prev = nullptr;
  bool inList = true;
};

struct GameEventMgr::ListenerWrap::EventList {
  std::shared_ptr<Node> first;
  Node* last = nullptr;
  int count = 0;

  Node* Find(const OnEvent& listener) const {
    for (Node* n = first.get(); n; n = n->next.get())
      if (n->listener == listener) return n;
    return nullptr;
  }

  void Append(const OnEvent& listener) {
    auto node = std::make_shared<Node>();
    node->listener = listener;
    node->prev = last;
    if (last) last->next = node;
    else first = node;
    last = node.get();
    ++count;
  }

  void Unlink(Node* node) {
    std::shared_ptr<Node> keep = node->prev ? node->prev->next : first;  // the owning link
    if (node->prev) node->prev->next = node->next;
    else first = node->next;
    if (node->next) node->next->prev = node->prev;
    else last = node->prev;
    node->prev = nullptr;
    node->inList = false;
    --count;
  }

  ~EventList() {
    // Unlinked iteratively: a long chain of shared_ptr would otherwise unwind recursively.
    std::shared_ptr<Node> n = std::move(first);
    while (n) {
      n->inList = false;
      n = std::move(n->next);
    }
  }
};

GameEventMgr::ListenerWrap::ListenerWrap() = default;
GameEventMgr::ListenerWrap::~ListenerWrap() = default;

bool GameEventMgr::ListenerWrap::Add(const OnEvent& listener) {
  if (!mEventList) mEventList = std::make_unique<EventList>();
  if (mEventList->Find(listener)) return false;
  mEventList->Append(listener);
  return true;
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& listener) {
  if (!mEventList) return;
  if (Node* node = mEventList->Find(listener)) mEventList->Unlink(node);
}

bool GameEventMgr::ListenerWrap::Fire(int key, const EventParams& param) {
  if (!mEventList) return false;
  std::shared_ptr<Node> node = mEventList->first;
  while (node) {
    // A node removed by an earlier listener of this dispatch is skipped, not called: its
    // target may be gone already.
    if (node->inList) {
      std::shared_ptr<Node> remembered = node->next;
      OnEvent listener = node->listener;  // the call may remove the node
      listener(key, param);
      // Still listed: go on with its successor as it is now, so listeners appended during the
      // call are reached. Removed during the call: go on from where it stood.
      node = node->inList && node->next ? node->next : remembered;
    } else {
      node = node->next;
    }
  }
  return true;
}

int GameEventMgr::ListenerWrap::Count() const { return mEventList ? mEventList->count : 0; }

GameEventMgr::GameEventMgr() { mAllListenerMap.reserve(kInitialRoom); }

void GameEventMgr::WarnOutOfRange(const std::string& keyText) {
  kz::Debug::LogWarning("键值超出TEventLayer的极限范围:" + keyText);
}

void GameEventMgr::WarnAlreadyRegistered(const std::string& keyText) {
  kz::Debug::LogWarning("Already Register Same Event:" + keyText);
}

GameEventMgr::ListenerWrap& GameEventMgr::WrapFor(int compositeKey) {
  auto& slot = mAllListenerMap[compositeKey];
  if (!slot) slot = std::make_shared<ListenerWrap>();
  return *slot;
}

void GameEventMgr::CleanUp(TEventLayer::LayerEnum layer) {
  const int low = static_cast<int>(layer) * TEventLayer::maxEventCount;
  const int high = low + TEventLayer::maxEventCount - 1;
  std::vector<int> doomed;
  for (const auto& [key, wrap] : mAllListenerMap)
    if (key >= low && key <= high) doomed.push_back(key);
  for (int key : doomed) mAllListenerMap.erase(key);
}

void GameEventMgr::CleanUpAll() {
  std::unordered_map<int, std::shared_ptr<ListenerWrap>> fresh;
  fresh.reserve(kInitialRoom);
  mAllListenerMap.swap(fresh);
}
