// The room arrows (the stage scene's LeftButton and RightButton) are drawn over the room at the
// screen's edges, and a tap on them always moves the view. A prop that reacts to a tap or takes a
// dropped item must not sit under one: the player sees it and cannot reach it, or reaches it only
// round the arrow's edge. For every stage, every room and each arrow that room shows, this finds
// the places that take a tap or a drop (a graphic that catches the pointer, on an object that has
// a button, a pointer handler or a drop handler, or below one) and fails when the arrow covers
// more than kMostCovered of one's area or its centre.
// The same rule runs over a small fixture (Prefabs/Rules/UnderArrows) that shows each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/stage/BuiltContent.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

using namespace kz;

namespace {

constexpr float kMostCovered = 0.15f;
constexpr float kRoomWidth = 1080;  // a stage's rooms stand side by side, one room width apart

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Area() const { return std::max(0.f, x1 - x0) * std::max(0.f, y1 - y0); }
  bool HasCentreIn(const Box& o) const {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    return cx >= o.x0 && cx <= o.x1 && cy >= o.y0 && cy <= o.y1;
  }
  Box Shifted(float dx) const { return {x0 + dx, y0, x1 + dx, y1}; }
};

Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// `g`'s rectangle in `space`'s local coordinates (its turned corners' bounds).
Box BoxIn(const GameObject* space, const GameObject* g) {
  const Affine m = space->transform().localToWorld().Inverse() * g->transform().localToWorld();
  const Rect r = g->transform().rect();
  const std::array<Vector2, 4> corners = {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y},
                                          Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y + r.height}};
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 c : corners) {
    Vector2 p = m.Apply(c);
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// The arrows in the strip's coordinates while the centre room is shown.
struct Arrows {
  Box left, right;
};

GameObject* Child(GameObject* g, const std::string& path) { return g ? g->transform().Find(path) : nullptr; }

// Read from the stage scene: each arrow's rectangle in the space of the view the strip moves in.
bool ArrowsOfScene(const builtcontent::Built& scene, Arrows& out) {
  GameObject* view = Child(scene.root, "StageSceneController/StageView");
  GameObject* left = Child(scene.root, "StageSceneController/LeftButton");
  GameObject* right = Child(scene.root, "StageSceneController/RightButton");
  if (!view || !left || !right) return false;
  out = {BoxIn(view, left), BoxIn(view, right)};
  return true;
}

bool HandlesPointer(const GameObject* g) {
  for (auto& c : g->components()) {
    Component* k = c.get();
    if (dynamic_cast<IPointerClickHandler*>(k) || dynamic_cast<IPointerDownHandler*>(k) ||
        dynamic_cast<IPointerUpHandler*>(k) || dynamic_cast<IDropHandler*>(k) || dynamic_cast<IBeginDragHandler*>(k))
      return true;
  }
  return false;
}

// The object that takes the pointer for a hit on `g`: `g` or the nearest one above it, below `top`.
const GameObject* Handler(const GameObject* g, const GameObject* top) {
  for (; g && g != top->parent(); g = g->parent())
    if (HandlesPointer(g)) return g;
  return nullptr;
}

std::string PathBelow(const GameObject* top, const GameObject* g) {
  std::string path = g->HierarchyPath(), prefix = top->HierarchyPath();
  return path.rfind(prefix, 0) == 0 ? top->name() + path.substr(prefix.size()) : path;
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// How the stage scene shows a stage's arrows.
struct ArrowRule {
  bool wraps = false;              // the rooms scroll round: every room shows both arrows
  bool centreShowsLeft = true;     // false: the centre room keeps its left arrow hidden
};

// The faults of one stage template: a place that takes a tap or a drop under an arrow its room
// shows. Returns how many (place, room, arrow) views were checked.
int UnderArrows(const builtcontent::Built& stage, const Arrows& arrows, ArrowRule rule, std::vector<std::string>& faults) {
  struct Room {
    const char* name;
    float x;
  };
  const Room rooms[] = {{"LeftRoom", -kRoomWidth}, {"CenterRoom", 0}, {"RightRoom", kRoomWidth}};
  auto exists = [&](const char* name) { return Child(stage.root, name) != nullptr; };
  struct Place {
    const GameObject* graphic;
    const GameObject* handler;
    Box box;
  };
  std::vector<Place> places;
  builtcontent::Walk(stage.root, [&](GameObject* g) {
    const Graphic* graphic = g->GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget) return;
    const GameObject* handler = Handler(g, stage.root);
    if (!handler) return;
    Box box = BoxIn(stage.root, g);
    if (box.Area() <= 0) return;
    places.push_back({g, handler, box});
  });
  int checked = 0;
  for (size_t r = 0; r < 3; ++r) {
    if (!exists(rooms[r].name)) continue;
    const bool hasLeft = rule.wraps || (r > 0 && exists(rooms[r - 1].name));
    const bool hasRight = rule.wraps || (r < 2 && exists(rooms[r + 1].name));
    struct Shown {
      const char* name;
      Box box;
    };
    std::vector<Shown> shown;
    if (hasLeft && (r != 1 || rule.centreShowsLeft)) shown.push_back({"left arrow", arrows.left.Shifted(rooms[r].x)});
    if (hasRight) shown.push_back({"right arrow", arrows.right.Shifted(rooms[r].x)});
    for (const Shown& a : shown)
      for (const Place& p : places) {
        ++checked;
        const float covered = Intersect(p.box, a.box).Area() / p.box.Area();
        const bool centre = p.box.HasCentreIn(a.box);
        if (covered <= kMostCovered && !centre) continue;
        const std::string what = p.graphic == p.handler ? "" : " (taps go to " + PathBelow(stage.root, p.handler) + ")";
        faults.push_back(stage.file + ": " + PathBelow(stage.root, p.graphic) + what + ": in " + rooms[r].name +
                         " the " + a.name + " covers " + Num(covered * 100) + " %" + (centre ? " and the centre" : "") +
                         " of it (its rect x " + Num(p.box.x0 - rooms[r].x) + ".." + Num(p.box.x1 - rooms[r].x) +
                         ", y " + Num(p.box.y0) + ".." + Num(p.box.y1) + " in the room; the arrow's x " +
                         Num(a.box.x0 - rooms[r].x) + ".." + Num(a.box.x1 - rooms[r].x) + ", y " + Num(a.box.y0) +
                         ".." + Num(a.box.y1) + "): move it to free wall or floor");
      }
  }
  return checked;
}

class RoomArrowsTest : public builtcontent::BuiltContentTest {};

class RoomArrowsFixtureTest : public builtcontent::BuiltContentTest {
 protected:
  RoomArrowsFixtureTest() : BuiltContentTest(std::string(KUZARO_TEST_FIXTURES) + "/game/stage/rules") {}
};

}  // namespace

TEST_F(RoomArrowsTest, NoPlaceThatTakesATapOrADropSitsUnderAnArrowItsRoomShows) {
  std::vector<builtcontent::Built> all = BuiltAll();
  Arrows arrows;
  bool haveArrows = false;
  std::vector<int> centreLeftShut;
  for (auto& b : all)
    if (b.file == "Scenes/Stage") {
      haveArrows = ArrowsOfScene(b, arrows);
      if (auto* ctl = Child(b.root, "StageSceneController"))
        for (auto& c : ctl->components())
          if (auto* s = dynamic_cast<StageSceneController*>(c.get())) centreLeftShut = s->notMoveLeftRooms;
    }
  ASSERT_TRUE(haveArrows) << "Scenes/Stage has no StageView, LeftButton and RightButton";
  ASSERT_GT(arrows.left.Area(), 0);
  ASSERT_LT(arrows.left.x1, arrows.right.x0);
  int stages = 0, checked = 0;
  std::vector<std::string> faults;
  for (auto& b : all) {
    if (b.file.rfind("Prefabs/Stages/Stage", 0) != 0) continue;
    const int id = std::stoi(b.file.substr(std::string("Prefabs/Stages/Stage").size()));
    ArrowRule rule;
    rule.wraps = id == 12;  // the stage scene scrolls stage 12's rooms round
    rule.centreShowsLeft = std::find(centreLeftShut.begin(), centreLeftShut.end(), id) == centreLeftShut.end();
    ++stages;
    checked += UnderArrows(b, arrows, rule, faults);
  }
  for (auto& f : faults) ADD_FAILURE() << f;
  EXPECT_EQ(stages, 20);
  EXPECT_GT(checked, 500);
}

TEST_F(RoomArrowsFixtureTest, CatchesEachPlaceUnderAShownArrowAndLeavesTheRestAlone) {
  // The game's arrows: 104 x 140 at x -/+260, y -10 of the centre room.
  const Arrows arrows{{-312, -80, -208, 60}, {208, -80, 312, 60}};
  auto b = builtcontent::BuildTemplate("Prefabs/Rules/UnderArrows", holder_);
  ASSERT_TRUE(b.root);
  struct Case {
    ArrowRule rule;
    std::vector<std::string> caught;  // the places caught, in order
  } cases[] = {
      {{}, {"UnderArrows/CenterRoom/Shelf: in CenterRoom the right arrow covers 48 %",
            "UnderArrows/CenterRoom/Drawer/Knob (taps go to UnderArrows/CenterRoom/Drawer): in CenterRoom the right arrow covers 100 % and the centre",
            "UnderArrows/RightRoom/Mat: in RightRoom the left arrow covers 13 % and the centre",
            "UnderArrows/CenterRoom/Vase: in CenterRoom the left arrow covers 20 %"}},
      // the centre room's left arrow kept hidden: its vase is free
      {{false, false}, {"CenterRoom/Shelf", "CenterRoom/Drawer/Knob", "RightRoom/Mat"}},
      // rooms that scroll round show both arrows everywhere: the left room's lamp is caught too
      {{true, true}, {"LeftRoom/Lamp: in LeftRoom the left arrow", "CenterRoom/Shelf", "CenterRoom/Drawer/Knob",
                      "CenterRoom/Vase", "RightRoom/Mat", "RightRoom/Box: in RightRoom the right arrow"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> faults;
    EXPECT_GT(UnderArrows(b, arrows, c.rule, faults), 0);
    std::string all;
    for (auto& f : faults) all += "\n  " + f;
    ASSERT_EQ(faults.size(), c.caught.size()) << "found:" << all;
    for (const std::string& want : c.caught) {
      bool found = false;
      for (auto& f : faults) found = found || f.find(want) != std::string::npos;
      EXPECT_TRUE(found) << "expected a fault with\n  " << want << "\nfound:" << all;
    }
  }
}
