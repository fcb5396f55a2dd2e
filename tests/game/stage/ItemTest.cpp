// Items: the item-get dialog, the bar, the picture sizing rule, dragging, and combining.
#include <gtest/gtest.h>

#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/TestComponents.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;

namespace {
// Hands items to the player through the item-get dialog and checks what the bar, the pictures,
// dragging and combining make of them. Get() is the usual way in: it offers an id, confirms it and
// lets a frame run, after which a test reads BarIds() or the positions of the bar's children. The
// calls made to the recording test stage collect in a static list shared between tests, so SetUp
// empties it. Stage 3 serves the tests on placing and dragging, stage 5 those on combining.
class ItemTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    HookRecordingStage::calls.clear();
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  // Offers `id` and presses OK; returns the new item (gone when it combined).
  ItemPrefabController* Get(int id) {
    Scene()->ItemGetDialog(id);
    Scene()->OnClickDialogOkButton();
    // Taken before the frame runs, while the last entry is sure to be the item just confirmed. If
    // the frame combines it, the returned raw pointer may refer to a destroyed object, so callers
    // that expect a combination ignore the result.
    auto* item = Scene()->UserItems.back()->GetComponent<ItemPrefabController>();
    Frames(1);  // the bar places it; a combination removes it
    return item;
  }
  // Holds only what lies in the bar itself: an item moved under another parent drops out of this
  // list, though it still counts towards a combination.
  std::vector<int> BarIds() {
    std::vector<int> ids;
    for (auto& [id, g] : Scene()->ItemsInBarOrder()) ids.push_back(id);
    return ids;
  }
};
}  // namespace

TEST_F(ItemTest, TheDialogShowsThePictureAtItsOwnSizeAndOkPutsTheItemIntoTheBar) {
  OpenStage(3);
  StageSceneController* s = Scene();
  s->ItemGetDialog(30);
  EXPECT_EQ(s->GetItemId, 30);
  EXPECT_TRUE(s->dialog->activeSelf());
  ASSERT_TRUE(s->dialogItemImage->sprite);
  EXPECT_EQ(s->dialogItemImage->sprite->path, "Sprite/ItemImage/item_30");
  EXPECT_EQ(s->dialogItemImage->transform().sizeDelta, (Vector2{160, 160}));
  // The offer alone gives nothing; the item object comes into being with OK.
  EXPECT_TRUE(s->ItemList->children().empty());

  s->OnClickDialogOkButton();
  EXPECT_FALSE(s->dialog->activeSelf());
  ASSERT_EQ(s->ItemList->children().size(), 1u);
  GameObject* item = s->ItemList->children()[0].get();
  EXPECT_EQ(item->name(), "item");
  EXPECT_EQ(item->GetComponent<ItemPrefabController>()->itemId, 30);
  ASSERT_EQ(s->UserItems.size(), 1u);
  EXPECT_EQ(s->UserItems[0].get(), item);
  EXPECT_TRUE(log.Contains("itemGet"));
}

TEST_F(ItemTest, ItemsTakeTheSlotsLeftToRightInTheOrderObtained) {
  OpenStage(3);
  Get(12);
  Get(30);
  Get(40);
  EXPECT_EQ(BarIds(), (std::vector<int>{12, 30, 40}));
  std::vector<float> xs;
  for (auto& child : Scene()->ItemList->children()) xs.push_back(child->transform().localPosition.x);
  // The slots are 152 apart and filled from the left, so three items stay at -228, -76 and 76 and
  // leave 228 empty instead of being centred.
  EXPECT_EQ(xs, (std::vector<float>{-228, -76, 76}));
}

TEST_F(ItemTest, AnItemObtainedRightAfterOneIsUsedUpStillTakesItsSlot) {
  OpenStage(3);
  // Used up and replaced frame after frame: the new item may be made where the old one was in
  // memory, and must be placed all the same.
  for (int round = 0; round < 6; ++round) {
    Get(round % 2 ? 12 : 30);
    ASSERT_EQ(Scene()->ItemList->children().size(), 1u);
    EXPECT_EQ(Scene()->ItemList->children()[0]->transform().localPosition.x, -228) << "round " << round;
    ASSERT_TRUE(Scene()->TakeItem(round % 2 ? 12 : 30));
    Frames(1);
  }
}

TEST_F(ItemTest, MoreThanFourItemsShareTheFourSlotsSpanAndStayOnScreen) {
  OpenStage(3);
  for (int id : {12, 30, 40, 41, 77}) Get(id);
  ASSERT_EQ(BarIds().size(), 5u);
  std::vector<float> xs;
  for (auto& child : Scene()->ItemList->children()) xs.push_back(child->transform().localPosition.x);
  // Five items keep the outer slots at -228 and 228 and divide the 456 between them into four gaps
  // of 114, in place of the usual step of 152.
  EXPECT_EQ(xs, (std::vector<float>{-228, -114, 0, 114, 228}));
  // Every item can still be reached by the finger: its centre lies on the screen.
  for (auto& child : Scene()->ItemList->children()) {
    const Vector2 p = stagetest::ScreenOf(child.get());
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 640);
  }
  // Back to four: the usual slots again.
  Object::Destroy(Scene()->ItemList->children().back().get());
  Frames(2);  // gone at the end of the first frame, placed again in the next one
  xs.clear();
  for (auto& child : Scene()->ItemList->children()) xs.push_back(child->transform().localPosition.x);
  EXPECT_EQ(xs, (std::vector<float>{-228, -76, 76, 228}));
}

TEST_F(ItemTest, PicturesTallerThanThreeHundredShrinkAndSomeOfThemSitLower) {
  struct Case {
    int id;
    Vector2 size;
    float y;
  };
  OpenStage(3);
  // Sizes are those after scaling, so no height is above 300. Items 60 and 50 end at the same 200
  // x 300, yet only 50 sits 25 lower: the shift cannot come from the final size alone.
  for (Case c : {Case{30, {160, 160}, 0}, Case{60, {200, 300}, 0}, Case{50, {200, 300}, -25}, Case{52, {200, 280}, 0},
                 Case{53, {100, 300}, 0}}) {
    SCOPED_TRACE(c.id);
    ItemPrefabController* item = Get(c.id);
    EXPECT_EQ(item->itemImage->transform().sizeDelta, c.size);
    EXPECT_FLOAT_EQ(item->itemImage->transform().localPosition.y, c.y);
  }
}

TEST_F(ItemTest, AMissingPictureIsLoggedAndTheItemStaysUsable) {
  OpenStage(3);
  ItemPrefabController* item = Get(77);
  EXPECT_TRUE(log.Contains("no item picture Sprite/ItemImage/item_77"));
  EXPECT_EQ(item->itemId, 77);
  EXPECT_EQ(BarIds(), (std::vector<int>{77}));
}

TEST_F(ItemTest, ADragFollowsTheFingerAndOutsideAnyZoneTheItemGoesBack) {
  OpenStage(3);
  Get(12);
  ItemPrefabController* item = Get(30);
  GameObject* g = item->gameObject();
  // Read after Get() has let the bar place the item, so this is its slot, to which the release
  // must bring it back exactly.
  const Vector3 home = g->transform().localPosition;
  const Vector2 from = stagetest::ScreenOf(item->itemImage->gameObject());
  const Vector2 to = CanvasToScreen({100, 200});  // a bare wall of the room

  Finger::Press(from);
  Finger::MoveTo(from, to, 6);
  // While dragged it lets hits through and stays a child of the bar, under the finger.
  EXPECT_FALSE(g->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(g->parent(), Scene()->ItemList.get());
  // Positions are relative to the bar, whose origin lies 480 below the canvas centre: canvas (100,
  // 200) therefore reads as (100, 680).
  EXPECT_NEAR(g->transform().localPosition.x, 100, 0.5);
  EXPECT_NEAR(g->transform().localPosition.y, 200 + 480, 0.5);  // the bar sits at y -480
  EXPECT_EQ(item->initLocalPosition, (Vector2{home.x, home.y}));
  Finger::Release(to);
  EXPECT_EQ(g->transform().localPosition, home);
  EXPECT_TRUE(g->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(item->parentTransform.get(), Scene()->ItemList.get());
  EXPECT_EQ(BarIds(), (std::vector<int>{12, 30}));
}

TEST_F(ItemTest, TwoListedItemsCombineOnceBothAreHeld) {
  OpenStage(5);  // combineItemIds {40, 41}
  // A Ptr turns empty once its object is destroyed, which the check on `first` at the end relies
  // on; a raw pointer could not be tested then.
  Ptr<GameObject> first = Get(40)->gameObject();
  Get(12);
  EXPECT_TRUE(HookRecordingStage::calls.empty());
  // A copy hidden in the bar (as a drop zone hides the item it reacts to) is still held.
  first->SetActive(false);
  Get(41);
  Frames(1);
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"CallbackCombineItems"}));
  EXPECT_EQ(BarIds(), (std::vector<int>{12}));
  EXPECT_FALSE(first) << "the hidden copy is destroyed with the shown one";
  EXPECT_EQ(Scene()->ItemList->children().size(), 1u);
}

TEST_F(ItemTest, TwoCopiesOfOneListedItemCountTwice) {
  OpenStage(5);
  Get(40);
  // What counts is the number of held items whose id is listed, not the number of different ids:
  // 40 and 40 make two without any 41.
  Get(40);
  Frames(1);
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"CallbackCombineItems"}));
  EXPECT_TRUE(BarIds().empty());
}

TEST_F(ItemTest, UsedUpItemsNoLongerCount) {
  OpenStage(5);
  ItemPrefabController* first = Get(40);
  Object::Destroy(first->gameObject());
  // Destruction takes effect at the end of the frame. After it the 40 is gone, so the 41 arrives
  // as the only listed item and nothing combines.
  Frames(1);
  Get(41);
  EXPECT_TRUE(HookRecordingStage::calls.empty());
  EXPECT_EQ(BarIds(), (std::vector<int>{41}));
}

TEST_F(ItemTest, ItemsLaidOutsideTheBarStillCountButOnlyTheBarsCopiesAreRemoved) {
  OpenStage(5);
  ItemPrefabController* laid = Get(40);
  GameObject* elsewhere = GameObject::Create("Elsewhere", Scene()->stageRoot.get());  // as a trap zone
  laid->transform().SetParent(elsewhere);
  Get(41);
  Frames(1);
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"CallbackCombineItems"}));
  EXPECT_TRUE(BarIds().empty());
  // The laid 40 completed the pair with the bar's 41, but only the 41 was removed; the 40 is not
  // even marked for destruction.
  EXPECT_FALSE(laid->destroyPending());
  EXPECT_EQ(elsewhere->transform().childCount(), 1);
}

TEST_F(ItemTest, APickUpItemPutsItsIdIntoTheBarAndGoes) {
  OpenStage(3);
  ItemPrefabController* item = Get(12);
  Ptr<GameObject> old = item->gameObject();
  // Turns the item into something to pick up: a tap on its picture puts a new item with the same
  // id into the bar and destroys the tapped one.
  item->AddItemGetEvent();
  stagetest::Tap(item->itemImage->gameObject());
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(BarIds(), (std::vector<int>{12}));
  // One item in the bar but two entries, since the destroyed one keeps its place in the list. The
  // size of UserItems is therefore no count of held items.
  EXPECT_EQ(Scene()->UserItems.size(), 2u);
  EXPECT_EQ(Scene()->GetItemId, 12);
}
