#pragma once
// The rules a stage's content must keep, as functions over one built file (a template or a
// scene, see BuiltContent.h). Each returns its faults as lines that begin with the file and the
// object ("Prefabs/Stages/Stage05: Stage05/Room1/Tub: ...") and say what is wrong and what to do.
// ContentRulesTest and AnimationContractTest run them over the game's content; the same tests run
// them over small broken fixtures, so that each rule is seen to catch what it is for.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/MasterData.h"
#include "game/stage/BuiltContent.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemGetController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"
#include "platform/ui/UI.h"

namespace contentrules {

using Faults = std::vector<std::string>;
using builtcontent::Built;
using builtcontent::Walk;
using builtcontent::Where;

// ---- animation helpers ---------------------------------------------------------------------

inline std::string ClipName(const kz::AnimatorState& st) {
  return st.clip->path.empty() ? "an inline clip" : st.clip->path;
}

inline const char* PropertyName(kz::TrackProperty p) {
  using P = kz::TrackProperty;
  switch (p) {
    case P::Pos: return "pos";
    case P::PosX: return "pos.x";
    case P::PosY: return "pos.y";
    case P::Rot: return "rot";
    case P::Scale: return "scale";
    case P::ScaleX: return "scale.x";
    case P::ScaleY: return "scale.y";
    case P::Size: return "size";
    case P::Color: return "color";
    case P::Alpha: return "alpha";
    case P::Active: return "active";
    case P::Sprite: return "sprite";
  }
  return "?";
}

// The state that "Action" = value enters from the default state (or from any state); -1 if none.
inline int ActionState(const kz::AnimatorController& c, int value) {
  for (auto& t : c.transitions) {
    if (t.from != kz::AnimatorTransition::kAnyState && t.from != c.defaultState) continue;
    for (const kz::AnimatorCondition& k : t.conditions)
      if (k.param == "Action" && k.mode == kz::ConditionMode::Equals && k.value == value) return t.to;
  }
  return -1;
}

// The states play goes through from `from` on by itself: `from`, then each state an exit-time
// transition without conditions takes it to, until a state has none, loops, or repeats.
inline std::vector<int> ChainFrom(const kz::AnimatorController& c, int from) {
  std::vector<int> chain;
  for (int s = from; s >= 0 && std::find(chain.begin(), chain.end(), s) == chain.end();) {
    chain.push_back(s);
    if (c.states[s].loop) break;  // a looping state is left only by a condition
    int next = -1;
    for (auto& t : c.transitions)
      if (t.exitTime && t.conditions.empty() &&
          (t.from == s || (t.from == kz::AnimatorTransition::kAnyState && t.to != s))) {
        next = t.to;
        break;
      }
    s = next;
  }
  return chain;
}

// The states reachable from `from` by any transition (exit time or conditions), `from` included.
inline std::set<int> Reachable(const kz::AnimatorController& c, int from) {
  std::set<int> seen = {from};
  std::vector<int> todo = {from};
  while (!todo.empty()) {
    int s = todo.back();
    todo.pop_back();
    for (auto& t : c.transitions)
      if ((t.from == s || t.from == kz::AnimatorTransition::kAnyState) && seen.insert(t.to).second) todo.push_back(t.to);
  }
  return seen;
}

// Animation events that end a blocking sequence: the blocker's own switch, the zones' end events,
// and the operations that show a result dialog (which switches the blocker off). By the game's
// naming, an operation that ends a sequence is called End...; a stage whose animation ends in
// such an operation of its own is taken at its word.
inline bool Releases(const std::string& op) {
  static const std::set<std::string> ops = {"AnimationEnd",   "EndAnimationEvent", "EndAnimationForEndFlg",
                                            "BadEnd",         "ShowGameOver",      "OnClickGameOver",
                                            "ShowGameClearDialog", "ShowGameOverDialog"};
  return ops.count(op) || op.rfind("End", 0) == 0;
}

// Where a state leaves the blocker: +1 switched on (its last blocker event is AnimationStart),
// -1 switched off, 0 untouched.
inline int BlockerAfter(const kz::AnimatorState& st) {
  int after = 0;
  for (auto& e : st.clip->events) {
    if (e.op == "AnimationStart") after = 1;
    else if (Releases(e.op)) after = -1;
  }
  return after;
}

// ---- clip tracks ---------------------------------------------------------------------------

inline std::string ChildNames(const kz::GameObject* g) {
  std::string names;
  for (auto& c : g->children()) names += (names.empty() ? "" : ", ") + c->name();
  return names.empty() ? "none" : names;
}

// Follows `path` below `from` as the animator does (the first child of each name). Empty when it
// arrives at `*out`; otherwise what is wrong on the way.
inline std::string FollowPath(const kz::GameObject* from, const std::string& path, const kz::GameObject** out) {
  const kz::GameObject* cur = from;
  size_t start = 0;
  while (!path.empty()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const kz::GameObject* next = nullptr;
    int named = 0;
    for (auto& c : cur->children())
      if (c->name() == part && ++named == 1) next = c.get();
    if (!next) return cur->name() + " has no child \"" + part + "\" (its children: " + ChildNames(cur) + ")";
    if (named > 1)
      return cur->name() + " has " + std::to_string(named) + " children named \"" + part +
             "\": only the first would move; give them distinct names";
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  *out = cur;
  return "";
}

// What a track needs on its target beyond a transform; empty when the target has it.
inline std::string MissingForProperty(const kz::GameObject* target, kz::TrackProperty p) {
  switch (p) {
    case kz::TrackProperty::Sprite:
      return target->GetComponent<kz::Image>() ? "" : "sets a sprite, but the target has no Image";
    case kz::TrackProperty::Color:
      return target->GetComponent<kz::Graphic>() ? "" : "sets a colour, but the target has no Image, RawImage or Text";
    case kz::TrackProperty::Alpha:
      return target->GetComponent<kz::Graphic>() || target->GetComponent<kz::CanvasGroup>()
                 ? ""
                 : "sets alpha, but the target has no CanvasGroup, Image, RawImage or Text";
    default: return "";
  }
}

// Every track of every state of every animator reaches an object under the animator's object
// that can show what the track sets. Returns the number of tracks looked at.
inline int TrackTargets(const Built& b, Faults& faults) {
  int tracks = 0;
  Walk(b.root, [&](kz::GameObject* g) {
    for (auto* a : g->GetComponents<kz::Animator>()) {
      if (!a->runtimeAnimatorController) continue;
      const kz::AnimatorController& c = *a->runtimeAnimatorController;
      for (auto& st : c.states)
        for (auto& t : st.clip->tracks) {
          ++tracks;
          const std::string what = Where(b, g) + ": state \"" + st.name + "\" of " + c.path + " (clip " + ClipName(st) +
                                   ") animates \"" + t.path + "\" (" + PropertyName(t.property) + ")";
          const kz::GameObject* target = nullptr;
          std::string fault = FollowPath(g, t.path, &target);
          if (!fault.empty()) faults.push_back(what + ", but " + fault + ": that motion never plays");
          if (!target) continue;
          std::string missing = MissingForProperty(target, t.property);
          if (!missing.empty()) faults.push_back(what + ": it " + missing);
        }
    }
  });
  return tracks;
}

// ---- item ids ------------------------------------------------------------------------------

inline std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// A field that holds item ids: its name says so (itemId, beforeItemIds, trapSuccessItemId,
// combineItemIds, conditionalItemId, dropItemIds, ...).
inline bool NamesItems(const std::string& field) {
  std::string f = Lower(field);
  auto ends = [&](const char* tail) {
    std::string t(tail);
    return f.size() >= t.size() && f.compare(f.size() - t.size(), t.size(), t) == 0;
  };
  return f.find("item") != std::string::npos && (ends("id") || ends("ids"));
}

// Operations whose int argument is an item id (offered in the item-get dialog). A stage's own
// operation that takes an item id belongs in this list.
inline const std::set<std::string>& ItemOps() {
  static const std::set<std::string> ops = {"OnClickItemGetCheckItemMax", "OnClickGetConditionally", "OnClickItem",
                                            "ItemGetDialog"};
  return ops;
}

struct ItemUse {
  int id = 0;
  std::string where;  // file, object and what names the item
};

inline void CollectIds(const nlohmann::json& v, std::vector<int>& out) {
  if (v.is_number_integer()) out.push_back(v.get<int>());
  else if (v.is_array())
    for (auto& e : v) CollectIds(e, out);
}

// Calls configured in a field's value (a button's onClick, an event trigger's entries): objects
// with "op" and "arg".
inline void CollectItemCalls(const nlohmann::json& v, const std::string& where, std::vector<ItemUse>& out) {
  if (v.is_object()) {
    if (v.contains("op") && v["op"].is_string() && ItemOps().count(v["op"].get<std::string>()) && v.contains("arg") &&
        v["arg"].is_number_integer())
      out.push_back({v["arg"].get<int>(), where + " calls " + v["op"].get<std::string>() + "(" +
                                              std::to_string(v["arg"].get<int>()) + ")"});
    for (auto& [k, e] : v.items()) CollectItemCalls(e, where, out);
  } else if (v.is_array()) {
    for (auto& e : v) CollectItemCalls(e, where, out);
  }
}

// Every item id the file names: in fields (0 is "none"), in configured calls, in animation events.
inline std::vector<ItemUse> ItemUses(const Built& b) {
  std::vector<ItemUse> uses;
  Walk(b.root, [&](kz::GameObject* g) {
    for (auto& comp : g->components()) {
      const kz::TypeInfo* type = comp->type();
      for (const kz::TypeInfo* t = type; t; t = t->base())
        for (auto& f : t->fields) {
          if (!f.write) continue;
          nlohmann::json value = f.write(comp.get());
          if (NamesItems(f.name)) {
            std::vector<int> ids;
            CollectIds(value, ids);
            for (int id : ids)
              if (id != 0) uses.push_back({id, Where(b, g) + ": " + type->name + "." + f.name + " names item " + std::to_string(id)});
          }
          CollectItemCalls(value, Where(b, g) + ": " + type->name, uses);
        }
    }
    for (auto* a : g->GetComponents<kz::Animator>()) {
      if (!a->runtimeAnimatorController) continue;
      for (auto& st : a->runtimeAnimatorController->states)
        for (auto& e : st.clip->events)
          if (ItemOps().count(e.op) && std::holds_alternative<int>(e.arg))
            uses.push_back({std::get<int>(e.arg), Where(b, g) + ": state \"" + st.name + "\" calls " + e.op + "(" +
                                                      std::to_string(std::get<int>(e.arg)) + ")"});
    }
  });
  return uses;
}

inline bool HasJapanese(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Each item the file names is in the master data, with a Japanese and an English name and a
// picture. Returns the number of item uses looked at.
inline int ItemIds(const Built& b, const MaItemAsset& items, Faults& faults) {
  std::map<int, const MaItemModel*> master;
  for (auto& m : items.maItemModels) master.emplace(m.id, &m);
  auto uses = ItemUses(b);
  for (auto& u : uses) {
    auto it = master.find(u.id);
    if (it == master.end()) {
      faults.push_back(u.where + ", which ScriptableObjects/MaItems does not list: add {\"id\": " + std::to_string(u.id) +
                       ", \"name_jp\": ..., \"name_en\": ...} in id order");
      continue;
    }
    const MaItemModel& m = *it->second;
    if (!HasJapanese(m.name_jp))
      faults.push_back(u.where + ", whose Japanese name (name_jp) is \"" + m.name_jp + "\": it needs one written in Japanese");
    if (m.name_en.empty()) faults.push_back(u.where + ", which has no English name (name_en)");
    else if (m.name_en == m.name_jp) faults.push_back(u.where + ": its English name is its Japanese one");
    const std::string picture = ItemPrefabController::ItemImagePath(u.id);
    if (!kz::Resources::Load<kz::Sprite>(picture)) faults.push_back(u.where + ", which has no picture " + picture);
  }
  return int(uses.size());
}

// ---- drop zones ----------------------------------------------------------------------------

inline std::string ZoneName(const Built& b, kz::GameObject* g, const DropController* zone) {
  return Where(b, g) + " (" + (zone->type() ? zone->type()->name : "?") + ")";
}

// A zone can play its reaction and end its stage: what it hides on a drop does not take its
// animator along (the zone would skip its reaction and show the result at once), a bad-end zone has an animator and a stage controller to show the game over, a
// non-empty afterItem covers every accepted item. Returns the number of zones.
inline int ZoneSetup(const Built& b, Faults& faults) {
  int zones = 0;
  Walk(b.root, [&](kz::GameObject* g) {
    for (auto* zone : g->GetComponents<DropController>()) {
      ++zones;
      const std::string where = ZoneName(b, g, zone);
      if (zone->beforeItemIds.empty() && zone->type() && zone->type()->name == "DropController")
        faults.push_back(where + ": beforeItemIds is empty: the zone accepts nothing");
      if (zone->animator) {
        const kz::GameObject* animated = zone->animator->gameObject();
        auto hides = [&](const kz::GameObject* hidden) {
          for (const kz::GameObject* p = animated; p; p = p->parent())
            if (p == hidden) return true;
          return false;
        };
        if (zone->isOwnObjectHide && hides(g))
          faults.push_back(where + ": isOwnObjectHide hides the zone's own object, which carries its animator (" +
                           animated->name() +
                           "): its reaction animation never plays (the zone shows its result at once); hide a picture "
                           "under the zone through HideOwnObject or from the reaction's clip instead");
        if (zone->HideOwnObject && hides(zone->HideOwnObject.get()))
          faults.push_back(where + ": HideOwnObject (" + zone->HideOwnObject->name() + ") holds the zone's animator (" +
                           animated->name() + "): its reaction animation never plays (the zone shows its result at once)");
      }
      if (zone->stageForBadEnd) {
        if (!zone->stageForBadEnd->GetComponent<StagePrefabController>())
          faults.push_back(where + ": stageForBadEnd (" + zone->stageForBadEnd->name() +
                           ") has no StagePrefabController: BadEnd could not show the game over");
        if (!zone->animator)
          faults.push_back(where + ": a bad-end zone (stageForBadEnd set) without an animator never calls BadEnd");
      }
      if (!zone->afterItem.empty() && zone->afterItem.size() < zone->beforeItemIds.size())
        faults.push_back(where + ": afterItem has " + std::to_string(zone->afterItem.size()) + " entries for " +
                         std::to_string(zone->beforeItemIds.size()) +
                         " accepted items: each accepted item needs its result object (or leave afterItem empty)");
    }
  });
  return zones;
}

// Every zone's reaction to an accepted item i ("Action" = i + 1, and the states it goes on to by
// exit time) ends in EndAnimationEvent(i), EndAnimationForEndFlg or, on a bad-end zone, BadEnd,
// on the zone's own object. A zone of type DropController itself must have a reaction per item; a
// subclass may handle an item in code, but where its animator has a reaction the rule holds.
// Returns the number of reactions looked at.
inline int ZoneReactions(const Built& b, Faults& faults) {
  static const std::set<std::string> kZoneEnds = {"EndAnimationEvent", "EndAnimationForEndFlg", "BadEnd"};
  int reactions = 0;
  Walk(b.root, [&](kz::GameObject* g) {
    for (auto* zone : g->GetComponents<DropController>()) {
      if (!zone->animator) continue;
      const bool plain = zone->type() && zone->type()->name == "DropController";
      const std::string where = ZoneName(b, g, zone);
      if (zone->animator->gameObject() != g) {
        faults.push_back(where + ": its animator is on " + zone->animator->gameObject()->name() +
                         ": the reaction's end events would not reach the zone; put the zone's animator on the zone's object");
        continue;
      }
      if (!zone->animator->runtimeAnimatorController) {
        faults.push_back(where + ": its animator has no controller");
        continue;
      }
      const kz::AnimatorController& c = *zone->animator->runtimeAnimatorController;
      const kz::AnimatorParameter* action = c.FindParameter("Action");
      if (!action && !plain) continue;
      if (!action || action->type != kz::AnimatorParameter::Type::Int) {
        faults.push_back(where + ": its controller " + c.path + " has no int parameter \"Action\"");
        continue;
      }
      for (size_t i = 0; i < zone->beforeItemIds.size(); ++i) {
        const int item = zone->beforeItemIds[i];
        const int entered = ActionState(c, int(i) + 1);
        if (entered < 0) {
          if (plain)
            faults.push_back(where + ": nothing in " + c.path + " plays for Action " + std::to_string(i + 1) + " (item " +
                             std::to_string(item) + "): add a transition from the default state or \"*\"");
          continue;
        }
        ++reactions;
        bool ends = false;
        std::string path;
        for (int s : ChainFrom(c, entered)) {
          const kz::AnimatorState& st = c.states[s];
          path += (path.empty() ? "\"" : " -> \"") + st.name + "\"";
          for (auto& e : st.clip->events) {
            if (!kZoneEnds.count(e.op)) continue;
            if (e.op == "EndAnimationEvent" && !(std::holds_alternative<int>(e.arg) && std::get<int>(e.arg) == int(i)))
              continue;
            if (e.op == "BadEnd" && !zone->stageForBadEnd) continue;
            ends = true;
          }
        }
        if (!ends)
          faults.push_back(where + ": the reaction to item " + std::to_string(item) + " (" + path +
                           ") never calls EndAnimationEvent(" + std::to_string(i) + "), EndAnimationForEndFlg" +
                           (zone->stageForBadEnd ? " or BadEnd" : " (BadEnd counts only with stageForBadEnd)") +
                           ": the input blocker would stay on");
      }
    }
  });
  return reactions;
}

// ---- the input blocker ---------------------------------------------------------------------

// The bad animations of the item sources (state "Action" of each badAnimator): each must switch
// the blocker on at its very start, since the player waits a second for it before the game-over
// dialog, which switches it off. Adds them to `bad`.
inline void BadAnimations(const Built& b, std::set<std::pair<const kz::AnimatorController*, std::string>>& bad,
                          Faults& faults) {
  Walk(b.root, [&](kz::GameObject* g) {
    for (auto* source : g->GetComponents<ItemGetController>()) {
      if (!source->badAnimator) continue;
      const std::string where = Where(b, g);
      if (!source->badAnimator->runtimeAnimatorController) {
        faults.push_back(where + ": the bad animator on " + source->badAnimator->gameObject()->name() + " has no controller");
        continue;
      }
      const kz::AnimatorController& c = *source->badAnimator->runtimeAnimatorController;
      int index = c.FindState("Action");
      if (index < 0) {
        faults.push_back(where + ": the bad animator's controller " + c.path + " has no state \"Action\"");
        continue;
      }
      const kz::AnimatorState& st = c.states[index];
      const auto& events = st.clip->events;
      if (events.empty() || events.front().op != "AnimationStart" || events.front().time != 0)
        faults.push_back(where + ": the bad animation \"Action\" (" + ClipName(st) +
                         ") must begin with AnimationStart at 0 s: the player waits a second for it" +
                         (events.empty() ? std::string(" (it has no events)")
                                         : " (its first event is " + events.front().op + " at " +
                                               std::to_string(events.front().time) + " s)"));
      bad.insert({&c, "Action"});
    }
  });
}

// What switches the blocker on has a way to switch it off: the state's own later events, or a
// state it goes on to (by exit time or by a condition the code sets). A default state that blocks
// plays whenever its object is shown. `bad` are the item sources' bad animations, which the
// game-over dialog ends. Returns the number of blocking states looked at.
inline int BlockerReleases(const Built& b, const std::set<std::pair<const kz::AnimatorController*, std::string>>& bad,
                           Faults& faults) {
  int blocking = 0;
  Walk(b.root, [&](kz::GameObject* g) {
    for (auto* a : g->GetComponents<kz::Animator>()) {
      if (!a->runtimeAnimatorController) continue;
      const kz::AnimatorController& c = *a->runtimeAnimatorController;
      for (size_t s = 0; s < c.states.size(); ++s) {
        const kz::AnimatorState& st = c.states[s];
        if (BlockerAfter(st) <= 0 || bad.count({&c, st.name})) continue;
        ++blocking;
        bool off = false;
        for (int t : Reachable(c, int(s)))
          if (BlockerAfter(c.states[t]) < 0) off = true;
        if (!off)
          faults.push_back(Where(b, g) + ": state \"" + st.name + "\" of " + c.path + " (" + ClipName(st) +
                           ") switches the blocker on (AnimationStart) and neither it nor a state it leads to switches "
                           "it off: end it in AnimationEnd, a zone's end event or an End... operation" +
                           (int(s) == c.defaultState ? "; it is the default state, so it plays whenever the object is shown"
                                                     : ""));
      }
    }
  });
  return blocking;
}

}  // namespace contentrules
