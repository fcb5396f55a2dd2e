// Content mistakes that load without complaint and then quietly spoil play, checked on every
// object template (every stage's as soon as it exists) and every scene. Each failure names the
// file, the object in it and what is wrong:
// - an animation track whose target path is not under its animator's object (the motion never
//   plays), or that sets a property its target cannot show (a sprite without an Image, a colour
//   without a graphic);
// - an item id the content names (a field such as beforeItemIds or trapSuccessItemId, a button's
//   or an animation's call that offers an item) that the master data lacks, or whose entry has no
//   picture or no name in one of its languages;
// - a drop zone that hides the object carrying its own animator (the reaction never plays and the
//   input blocker stays on), a bad-end zone that cannot end the stage, and an afterItem list that
//   does not cover the accepted items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/MasterData.h"
#include "game/stage/BuiltContent.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/ui/UI.h"

using namespace kz;
using builtcontent::Walk;
using builtcontent::Where;

namespace {

const char* PropertyName(TrackProperty p) {
  switch (p) {
    case TrackProperty::Pos: return "pos";
    case TrackProperty::PosX: return "pos.x";
    case TrackProperty::PosY: return "pos.y";
    case TrackProperty::Rot: return "rot";
    case TrackProperty::Scale: return "scale";
    case TrackProperty::ScaleX: return "scale.x";
    case TrackProperty::ScaleY: return "scale.y";
    case TrackProperty::Size: return "size";
    case TrackProperty::Color: return "color";
    case TrackProperty::Alpha: return "alpha";
    case TrackProperty::Active: return "active";
    case TrackProperty::Sprite: return "sprite";
  }
  return "?";
}

std::string ChildNames(const GameObject* g) {
  std::string names;
  for (auto& c : g->children()) names += (names.empty() ? "" : ", ") + c->name();
  return names.empty() ? "none" : names;
}

// Follows `path` below `from` as the animator does (the first child of each name). Empty when
// it arrives; otherwise what is wrong on the way.
std::string FollowPath(const GameObject* from, const std::string& path, const GameObject** out) {
  const GameObject* cur = from;
  size_t start = 0;
  while (!path.empty() && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    int named = 0;
    for (auto& c : cur->children())
      if (c->name() == part && ++named == 1) next = c.get();
    if (!next)
      return cur->name() + " has no child \"" + part + "\" (its children: " + ChildNames(cur) + ")";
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
std::string MissingForProperty(const GameObject* target, TrackProperty p) {
  switch (p) {
    case TrackProperty::Sprite:
      return target->GetComponent<Image>() ? "" : "sets a sprite, but the target has no Image";
    case TrackProperty::Color:
      return target->GetComponent<Graphic>() ? "" : "sets a colour, but the target has no Image, RawImage or Text";
    case TrackProperty::Alpha:
      return target->GetComponent<Graphic>() || target->GetComponent<CanvasGroup>()
                 ? ""
                 : "sets alpha, but the target has no CanvasGroup, Image, RawImage or Text";
    default: return "";
  }
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// A field that holds item ids: its name says so (itemId, beforeItemIds, trapSuccessItemId,
// combineItemIds, conditionalItemId, ...) and it holds whole numbers.
bool NamesItems(const std::string& field) {
  std::string f = Lower(field);
  return f.find("item") != std::string::npos &&
         (f.size() >= 2 && (f.compare(f.size() - 2, 2, "id") == 0 || f.compare(f.size() - 3, 3, "ids") == 0));
}

// Operations whose int argument is an item id (offered in the item-get dialog). A stage's own
// operation that takes an item id belongs in this list.
const std::set<std::string> kItemOps = {"OnClickItemGetCheckItemMax", "OnClickGetConditionally", "OnClickItem",
                                        "ItemGetDialog"};

struct ItemUse {
  int id = 0;
  std::string where;  // file, object and what names it
};

void CollectIds(const nlohmann::json& v, std::vector<int>& out) {
  if (v.is_number_integer()) out.push_back(v.get<int>());
  else if (v.is_array())
    for (auto& e : v) CollectIds(e, out);
}

// Calls configured in a field's value (a button's onClick, an event trigger's entries): objects
// with "op" and "arg".
void CollectItemCalls(const nlohmann::json& v, const std::string& where, std::vector<ItemUse>& out) {
  if (v.is_object()) {
    if (v.contains("op") && v["op"].is_string() && kItemOps.count(v["op"].get<std::string>()) && v.contains("arg") &&
        v["arg"].is_number_integer())
      out.push_back({v["arg"].get<int>(), where + " calls " + v["op"].get<std::string>() + "(" +
                                              std::to_string(v["arg"].get<int>()) + ")"});
    for (auto& [k, e] : v.items()) CollectItemCalls(e, where, out);
  } else if (v.is_array()) {
    for (auto& e : v) CollectItemCalls(e, where, out);
  }
}

bool HasJapanese(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

class ContentRulesTest : public builtcontent::BuiltContentTest {};

}  // namespace

TEST_F(ContentRulesTest, EveryAnimationTrackTargetsAnObjectUnderItsAnimatorThatCanShowIt) {
  int tracks = 0;
  for (auto& b : BuiltAll())
    Walk(b.root, [&](GameObject* g) {
      for (auto* a : g->GetComponents<Animator>()) {
        if (!a->runtimeAnimatorController) continue;
        const AnimatorController& c = *a->runtimeAnimatorController;
        for (auto& st : c.states)
          for (auto& t : st.clip->tracks) {
            ++tracks;
            const std::string what = Where(b, g) + ": state \"" + st.name + "\" of " + c.path + " (clip " +
                                     (st.clip->path.empty() ? "inline" : st.clip->path) + ") animates \"" + t.path +
                                     "\" (" + PropertyName(t.property) + ")";
            const GameObject* target = nullptr;
            std::string fault = FollowPath(g, t.path, &target);
            EXPECT_TRUE(fault.empty()) << what << ", but " << fault << ": that motion never plays";
            if (!target) continue;
            std::string missing = MissingForProperty(target, t.property);
            EXPECT_TRUE(missing.empty()) << what << ": it " << missing;
          }
      }
    });
  EXPECT_GT(tracks, 100);
}

TEST_F(ContentRulesTest, EveryItemIdTheContentNamesIsInTheMasterDataWithPictureAndNames) {
  auto items = Resources::Load<MaItemAsset>("ScriptableObjects/MaItems");
  ASSERT_TRUE(items);
  std::map<int, const MaItemModel*> master;
  for (auto& m : items->maItemModels) master.emplace(m.id, &m);

  std::vector<ItemUse> uses;
  for (auto& b : BuiltAll())
    Walk(b.root, [&](GameObject* g) {
      for (auto& comp : g->components()) {
        const TypeInfo* type = comp->type();
        for (const TypeInfo* t = type; t; t = t->base())
          for (auto& f : t->fields) {
            if (!f.write) continue;
            nlohmann::json value = f.write(comp.get());
            const std::string where = Where(b, g) + ": " + type->name + "." + f.name;
            if (NamesItems(f.name)) {
              std::vector<int> ids;
              CollectIds(value, ids);
              for (int id : ids)
                if (id != 0) uses.push_back({id, where + " names item " + std::to_string(id)});
            }
            CollectItemCalls(value, Where(b, g) + ": " + type->name, uses);
          }
      }
      for (auto* a : g->GetComponents<Animator>()) {
        if (!a->runtimeAnimatorController) continue;
        for (auto& st : a->runtimeAnimatorController->states)
          for (auto& e : st.clip->events)
            if (kItemOps.count(e.op) && std::holds_alternative<int>(e.arg))
              uses.push_back({std::get<int>(e.arg), Where(b, g) + ": state \"" + st.name + "\" calls " + e.op + "(" +
                                                        std::to_string(std::get<int>(e.arg)) + ")"});
      }
    });
  ASSERT_FALSE(uses.empty());
  for (auto& u : uses) {
    auto it = master.find(u.id);
    if (it == master.end()) {
      ADD_FAILURE() << u.where << ", which ScriptableObjects/MaItems does not list: add {\"id\": " << u.id
                    << ", \"name_jp\": ..., \"name_en\": ...} in id order";
      continue;
    }
    const MaItemModel& m = *it->second;
    EXPECT_TRUE(HasJapanese(m.name_jp)) << u.where << ", whose Japanese name (name_jp) is \"" << m.name_jp
                                        << "\": it needs one written in Japanese";
    EXPECT_FALSE(m.name_en.empty()) << u.where << ", which has no English name (name_en)";
    EXPECT_NE(m.name_en, m.name_jp) << u.where << ": its English name is its Japanese one";
    EXPECT_TRUE(Resources::Load<Sprite>(ItemPrefabController::ItemImagePath(u.id)))
        << u.where << ", which has no picture " << ItemPrefabController::ItemImagePath(u.id);
  }
}

TEST_F(ContentRulesTest, DropZonesCanPlayTheirReactionAndEndTheirStage) {
  int zones = 0;
  for (auto& b : BuiltAll())
    Walk(b.root, [&](GameObject* g) {
      for (auto* zone : g->GetComponents<DropController>()) {
        ++zones;
        const std::string where = Where(b, g) + " (" + (zone->type() ? zone->type()->name : "?") + ")";
        EXPECT_FALSE(zone->beforeItemIds.empty()) << where << ": beforeItemIds is empty: the zone accepts nothing";
        // What the zone hides on an accepted drop must not take its animator with it.
        if (zone->animator) {
          const GameObject* animated = zone->animator->gameObject();
          auto hides = [&](const GameObject* hidden) {
            for (const GameObject* p = animated; p; p = p->parent())
              if (p == hidden) return true;
            return false;
          };
          EXPECT_FALSE(zone->isOwnObjectHide && hides(g))
              << where << ": isOwnObjectHide hides the zone's own object, which carries its animator ("
              << animated->HierarchyPath()
              << "): the reaction never plays and the input blocker stays on; hide a picture under the zone through "
                 "HideOwnObject or from the reaction's clip instead";
          EXPECT_FALSE(zone->HideOwnObject && hides(zone->HideOwnObject.get()))
              << where << ": HideOwnObject (" << zone->HideOwnObject->HierarchyPath() << ") holds the zone's animator ("
              << animated->HierarchyPath() << "): the reaction never plays and the input blocker stays on";
        }
        if (zone->stageForBadEnd) {
          EXPECT_TRUE(zone->stageForBadEnd->GetComponent<StagePrefabController>())
              << where << ": stageForBadEnd (" << zone->stageForBadEnd->HierarchyPath()
              << ") has no StagePrefabController: BadEnd could not show the game over";
          EXPECT_TRUE(zone->animator) << where
                                      << ": a bad-end zone (stageForBadEnd set) without an animator never calls BadEnd";
        }
        if (!zone->afterItem.empty()) {
          EXPECT_GE(zone->afterItem.size(), zone->beforeItemIds.size())
              << where << ": afterItem has " << zone->afterItem.size() << " entries for " << zone->beforeItemIds.size()
              << " accepted items: each accepted item needs its result object (or leave afterItem empty)";
        }
      }
    });
  EXPECT_GE(zones, 1);
}
