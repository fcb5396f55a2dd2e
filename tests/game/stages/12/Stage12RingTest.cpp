// Stage 12's ring of rooms: before every slide the far room is moved round to the side the strip
// slides towards; no room number is kept. (The scripts beside this file play the ring; this
// checks the positions the scripts cannot read.)
#include <gtest/gtest.h>

#include <vector>

#include "game/stages/stage12.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {

class Stage12RingTest : public kztest::EngineTest {
 protected:
  // A stage controller with rooms at the given x positions (y and z set to something else, so
  // that the reset to 0 shows).
  Stage12PrefabController* Ring(const std::vector<float>& xs) {
    GameObject* root = GameObject::Create("Stage12");
    auto* stage = root->AddComponent<Stage12PrefabController>();
    for (size_t i = 0; i < xs.size(); ++i) {
      GameObject* room = GameObject::Create("Room" + std::to_string(i), root);
      room->transform().localPosition = {xs[i], 7, 3};
      stage->rooms.emplace_back(room);
    }
    return stage;
  }
  static std::vector<float> Xs(Stage12PrefabController* stage) {
    std::vector<float> xs;
    for (auto& room : stage->rooms) xs.push_back(room->transform().localPosition.x);
    return xs;
  }
};

TEST_F(Stage12RingTest, ARightMoveAppendsTheLeftmostRoomAndALeftMovePutsTheRightmostFirst) {
  Stage12PrefabController* stage = Ring({-1080, 0, 1080});
  stage->InfiniteScrollRoom(Stage12PrefabController::MOVE_RIGHT);
  EXPECT_EQ(Xs(stage), (std::vector<float>{2160, 0, 1080}));
  const Vector3 moved = stage->rooms[0]->transform().localPosition;
  EXPECT_EQ(moved.y, 0);
  EXPECT_EQ(moved.z, 0);
  EXPECT_EQ(stage->rooms[1]->transform().localPosition.y, 7);  // the others stay as they are

  stage->InfiniteScrollRoom(Stage12PrefabController::MOVE_LEFT);
  EXPECT_EQ(Xs(stage), (std::vector<float>{-1080, 0, 1080}));
}

TEST_F(Stage12RingTest, TheRingGoesOnWithoutEndInBothDirections) {
  Stage12PrefabController* stage = Ring({0, -1080, 1080});  // list order does not matter
  for (int i = 0; i < 7; ++i) stage->InfiniteScrollRoom(Stage12PrefabController::MOVE_LEFT);
  // seven moves to the left: the rooms sit at -8640 ... -6480, one apart, in ring order
  std::vector<float> xs = Xs(stage);
  EXPECT_EQ(xs, (std::vector<float>{-6480, -7560, -8640}));
  for (int i = 0; i < 10; ++i) stage->InfiniteScrollRoom(Stage12PrefabController::MOVE_RIGHT);
  EXPECT_EQ(Xs(stage), (std::vector<float>{3240, 2160, 4320}));
}

TEST_F(Stage12RingTest, TiesGoToTheLaterRoomAndOtherMovesChangeNothing) {
  struct Case {
    std::vector<float> xs;
    int move;
    std::vector<float> after;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1080}, Stage12PrefabController::MOVE_RIGHT, {0, 2160, 1080}},   // the later of the two at 0
      {{1080, 0, 1080}, Stage12PrefabController::MOVE_LEFT, {1080, 0, -1080}},
      {{500}, Stage12PrefabController::MOVE_RIGHT, {1580}},                    // one room alone
      {{500}, Stage12PrefabController::MOVE_LEFT, {-580}},
      {{-1080, 0, 1080}, 0, {-1080, 0, 1080}},
      {{-1080, 0, 1080}, 3, {-1080, 0, 1080}},
  };
  for (const Case& c : cases) {
    Stage12PrefabController* stage = Ring(c.xs);
    stage->InfiniteScrollRoom(c.move);
    EXPECT_EQ(Xs(stage), c.after) << "move " << c.move;
  }
}

TEST_F(Stage12RingTest, NoRoomsIsNoMove) {
  Stage12PrefabController* stage = Ring({});
  stage->InfiniteScrollRoom(Stage12PrefabController::MOVE_RIGHT);
  EXPECT_TRUE(stage->rooms.empty());
}

}  // namespace
