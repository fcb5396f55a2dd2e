// Drop zones, the trap zone and item sources, driven by a finger on the fixture stage.
#include <gtest/gtest.h>

#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemGetController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StagePrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/TestComponents.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
// Drop zones and item sources are built in code inside the fixture stage's CenterRoom, while items
// are earned through the item dialog and moved by a simulated finger, so each test takes the path
// a player would. A test must call OpenStage first, because the helpers below look up the running
// stage scene and its room afresh on every call.
class DropZoneTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // The list is static and outlives a test, so calls left by an earlier test would break the
    // exact comparison in the combination test.
    HookRecordingStage::calls.clear();
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  GameObject* CenterRoom() { return Scene()->stagePrefabStage->transform().Find("CenterRoom"); }
  ItemPrefabController* Get(int id) {
    // The item is offered and then accepted with OK, and the new one is read from the end of
    // UserItems. This holds only while accepting appends to that list, so call it when the bar has
    // room.
    Scene()->ItemGetDialog(id);
    Scene()->OnClickDialogOkButton();
    auto* item = Scene()->UserItems.back()->GetComponent<ItemPrefabController>();
    Frames(1);
    return item;
  }
  static GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(active);
    return g;
  }
  // A zone in the center room; `controller` is a fixture animator controller or "" for none.
  DropController* Zone(std::vector<int> ids, const std::string& controller, int afterItems) {
    GameObject* z = GameObject::Create("Zone", CenterRoom());
    z->transform().localPosition = {0, 120, 0};
    z->transform().sizeDelta = {200, 200};
    z->AddComponent<Image>();
    Animator* animator = nullptr;
    if (!controller.empty()) {
      animator = z->AddComponent<Animator>();
      animator->runtimeAnimatorController = Resources::Load<AnimatorController>(controller);
      Child(z, "Splash", false);
    }
    auto* d = z->AddComponent<DropController>();
    // The order of the ids matters: an id's position picks both the reaction and the result
    // object. With {12, 30} and two results, 12 belongs to After0 and 30 to After1.
    d->beforeItemIds = std::move(ids);
    d->animator = animator;
    // Results start hidden, so a test that finds one active knows the zone switched it on. Passing
    // 0 leaves the list empty, which is a zone without a result.
    for (int i = 0; i < afterItems; ++i) d->afterItem.emplace_back(Child(z, "After" + std::to_string(i), false));
    return d;
  }
  void DragOnto(ItemPrefabController* item, GameObject* to) { stagetest::Drag(item->gameObject(), to); }
  bool BlockerOn() { return NoTouchColliderManager::Instance()->IsShown(); }
  // Ids in bar order; an item that is hidden or laid in the trap no longer appears here, even if
  // its object still exists.
  std::vector<int> BarIds() {
    std::vector<int> ids;
    for (auto& [id, g] : Scene()->ItemsInBarOrder()) ids.push_back(id);
    return ids;
  }
};
}  // namespace

// Item 30 sits at index 1 of {12, 30}, so Action becomes 1 + 1 = 2, the animator enters React2 and
// afterItem[1] is shown at the end. The offset of one leaves 0 free to mean that no reaction is
// playing.
TEST_F(DropZoneTest, TheIndexOfTheDroppedIdPicksTheReactionAndItsEndEventShowsTheResult) {
  OpenStage(3);
  DropController* zone = Zone({12, 30}, "Animations/Test/Zone", 2);
  Get(12);
  ItemPrefabController* item = Get(30);
  // A Ptr turns null when its object is destroyed, which lets the test ask later whether the item
  // was used up. The plain item pointer must not be touched after that.
  Ptr<GameObject> itemObject = item->gameObject();
  stagetest::TraceLog trace;
  DragOnto(item, zone->gameObject());
  // Taken once the drag is over, so the half second measured below counts from the drop and not
  // from the start of the drag.
  const double dropped = stagetest::Now();
  EXPECT_FALSE(itemObject->activeSelf());
  EXPECT_EQ(zone->tmpPointerDragData.get(), itemObject.get());
  EXPECT_EQ(zone->animator->GetInteger("Action"), 2);
  EXPECT_EQ(zone->animator->currentState(), "React2");
  EXPECT_TRUE(BlockerOn());
  EXPECT_TRUE(log.Contains("OnDrop"));

  RunFor(0.5);
  EXPECT_FALSE(zone->afterItem[0]->activeSelf());
  EXPECT_TRUE(zone->afterItem[1]->activeSelf());
  EXPECT_EQ(zone->animator->GetInteger("Action"), 0);
  EXPECT_FALSE(BlockerOn());
  EXPECT_FALSE(zone->IsSuccessFlg);
  // The used item's removal is checked a frame later, not at the moment the reaction ends.
  Frames(1);
  EXPECT_FALSE(itemObject);  // used up
  EXPECT_EQ(BarIds(), (std::vector<int>{12}));
  auto offAt = trace.First("blocker", "off", dropped);
  ASSERT_TRUE(offAt);
  EXPECT_NEAR(*offAt - dropped, 0.5, 1e-3);
}

// With no animator there is no end event to wait for, so the drop itself settles everything:
// dropEndSuccessed raises the success flag at once and the blocker is off again. With no result
// object the item is only hidden, not destroyed.
TEST_F(DropZoneTest, AZoneWithoutAnimatorOrResultHidesTheItemAndKeepsIt) {
  OpenStage(5);  // combines {40, 41}
  DropController* zone = Zone({40}, "", 0);
  zone->dropEndSuccessed = true;
  ItemPrefabController* item = Get(40);
  Ptr<GameObject> itemObject = item->gameObject();
  DragOnto(item, zone->gameObject());
  // Two frames give a delayed destruction time to happen, so the item still existing afterwards
  // means it was really kept.
  Frames(2);
  ASSERT_TRUE(itemObject);
  EXPECT_FALSE(itemObject->activeSelf());
  EXPECT_TRUE(zone->IsSuccessFlg);
  EXPECT_FALSE(BlockerOn());
  EXPECT_TRUE(BarIds().empty());
  // The hidden item still counts for the combination.
  Get(41);
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"CallbackCombineItems"}));
}

// The id is looked up during the drop itself: the blocker goes on and off again, Action stays 0
// and the item is back at its exact old position before another frame runs.
TEST_F(DropZoneTest, AnUnlistedItemGoesBackAndOnlyTheBlockerBlinks) {
  OpenStage(3);
  DropController* zone = Zone({30}, "Animations/Test/Zone", 1);
  ItemPrefabController* item = Get(12);
  const Vector3 home = item->transform().localPosition;
  stagetest::TraceLog trace;
  DragOnto(item, zone->gameObject());
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(item->transform().localPosition, home);
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(zone->animator->GetInteger("Action"), 0);
  EXPECT_FALSE(zone->tmpPointerDragData);

  // Something that is no item at all is ignored the same way.
  PointerEventData e;
  // The room carries no ItemPrefabController, so OnDrop has to cope with a dragged object that has
  // no id to look up.
  e.pointerDrag = CenterRoom();
  zone->OnDrop(e);
  EXPECT_FALSE(BlockerOn());
  EXPECT_FALSE(zone->afterItem[0]->activeSelf());
}

TEST_F(DropZoneTest, AcceptingCanHideTheZoneAndAnotherObject) {
  OpenStage(3);
  DropController* zone = Zone({30}, "", 1);
  GameObject* other = Child(CenterRoom(), "Other");
  zone->isOwnObjectHide = true;
  zone->HideOwnObject = other;
  // This flag is what keeps the item here. The zone has a result to show, and in the first test
  // such a zone used its item up.
  zone->isLevedUseItem = true;
  ItemPrefabController* item = Get(30);
  Ptr<GameObject> itemObject = item->gameObject();
  DragOnto(item, zone->gameObject());
  Frames(1);
  EXPECT_FALSE(zone->gameObject()->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  // activeSelf reads the object's own switch. The result is a child of the zone that has just been
  // hidden, so it is switched on without being visible.
  EXPECT_TRUE(zone->afterItem[0]->activeSelf());
  ASSERT_TRUE(itemObject);  // kept, hidden
  EXPECT_FALSE(itemObject->activeSelf());
}

// dropEndSuccessed is left unset, so the flag can only come from the event in the FlagZone
// animation. It is therefore still false right after the drop and true once the half second has
// run.
TEST_F(DropZoneTest, TheFlagEventSetsTheSuccessFlagAtTheEndOfTheReaction) {
  OpenStage(3);
  DropController* zone = Zone({30}, "Animations/Test/FlagZone", 0);
  DragOnto(Get(30), zone->gameObject());
  EXPECT_FALSE(zone->IsSuccessFlg);
  EXPECT_TRUE(BlockerOn());
  RunFor(0.5);
  EXPECT_TRUE(zone->IsSuccessFlg);
  EXPECT_FALSE(BlockerOn());
}

TEST_F(DropZoneTest, ABadEndZoneShowsTheGameOverThroughItsStage) {
  OpenStage(3);
  DropController* zone = Zone({30}, "Animations/Test/BadZone", 0);
  // The zone reaches the game over through this stage object, so it must be set before the drop.
  // The dialog waits for the reaction to end and is still closed while Bad plays.
  zone->stageForBadEnd = Scene()->stagePrefabStage;
  DragOnto(Get(30), zone->gameObject());
  EXPECT_EQ(zone->animator->currentState(), "Bad");
  EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
  RunFor(0.5);
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
  EXPECT_FALSE(BlockerOn());
}

TEST_F(DropZoneTest, PointerEnterAndExitOnlyLog) {
  OpenStage(3);
  DropController* zone = Zone({30}, "", 0);
  PointerEventData e;
  zone->OnPointerEnter(e);
  zone->OnPointerExit(e);
  EXPECT_TRUE(log.Contains("OnPointerEnter"));
  EXPECT_TRUE(log.Contains("OnPointerExit"));
}

// The item lands on Mat but becomes a child of TrapZone, is renamed to "item" and loses isDrag.
// Leaving the item list takes it out of the bar, and the cleared isDrag pins it down.
TEST_F(DropZoneTest, TheTrapZoneTakesOneItemForGood) {
  OpenStage(3);
  GameObject* trap = CenterRoom()->transform().Find("TrapZone");
  GameObject* mat = trap->transform().Find("Mat");
  ItemPrefabController* first = Get(30);
  ItemPrefabController* second = Get(12);
  DragOnto(first, mat);
  Frames(1);
  EXPECT_EQ(first->gameObject()->parent(), trap);
  EXPECT_EQ(first->gameObject()->name(), "item");
  EXPECT_FALSE(first->isDrag);
  // The zone shares its origin with the bar, so the item lies where the finger let it go.
  EXPECT_NEAR(first->transform().localPosition.x, mat->transform().localPosition.x, 1);
  EXPECT_NEAR(first->transform().localPosition.y, mat->transform().localPosition.y, 1);
  EXPECT_EQ(BarIds(), (std::vector<int>{12}));

  // It cannot be dragged out again, not even onto a zone that would take it.
  const Vector3 laid = first->transform().localPosition;
  // This zone accepts 30, so if the laid item could still be dragged it would be taken here.
  // Nothing arriving proves that the drag never began, not that the target refused it.
  DropController* taker = Zone({30}, "Animations/Test/Zone", 1);
  stagetest::DragTo(stagetest::ScreenOf(first->gameObject()), stagetest::ScreenOf(taker->gameObject()));
  Frames(1);
  EXPECT_EQ(first->gameObject()->parent(), trap);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform().localPosition, laid);
  EXPECT_EQ(taker->tmpPointerDragData.get(), nullptr);
  EXPECT_FALSE(BlockerOn());
  // The extra zone is removed so that the second drop involves the trap alone.
  Object::Destroy(taker->gameObject());
  Frames(1);

  // A second item dropped on the occupied zone goes back to the bar.
  DragOnto(second, mat);
  Frames(1);
  EXPECT_EQ(second->gameObject()->parent(), Scene()->ItemList.get());
  EXPECT_TRUE(second->isDrag);
  EXPECT_EQ(BarIds(), (std::vector<int>{12}));
}

TEST_F(DropZoneTest, ACapacityCheckedSourceRefusesAFullBarAndStays) {
  OpenStage(3);
  GameObject* source = Child(CenterRoom(), "Source");
  auto* get = source->AddComponent<ItemGetController>();
  // The source finds the stage scene by itself when it is added; the offers below depend on that
  // link.
  ASSERT_EQ(get->stageSceneController.get(), Scene());
  // Four items fill the bar, so the fifth, 42, is refused with the full dialog and the source
  // stays for another try.
  for (int id : {12, 30, 40, 41}) Get(id);
  get->OnClickItemGetCheckItemMax(42);
  EXPECT_TRUE(Scene()->itemFullDialog->activeSelf());
  EXPECT_FALSE(Scene()->dialog->activeSelf());
  EXPECT_TRUE(source->activeSelf());

  Scene()->OnClickItemFullClose();
  Object::Destroy(Scene()->ItemList->children()[0].get());
  // The freed place counts only after the frame has passed, so asking again before it could still
  // find the bar full.
  Frames(1);
  get->OnClickItemGetCheckItemMax(42);
  EXPECT_TRUE(Scene()->dialog->activeSelf());
  EXPECT_EQ(Scene()->GetItemId, 42);
  // The source hides as soon as the offer opens, before the player answers it.
  EXPECT_FALSE(source->activeSelf());
}

TEST_F(DropZoneTest, AConditionalSourceWithoutTheHeldCopyPlaysTheBadAnimationThenTheGameOver) {
  OpenStage(3);
  GameObject* source = Child(CenterRoom(), "Source");
  auto* bad = source->AddComponent<Animator>();
  bad->runtimeAnimatorController = Resources::Load<AnimatorController>("Animations/Test/Bad");
  auto* get = source->AddComponent<ItemGetController>();
  // Any value other than 0 switches the condition on. What must be held is the id being asked for,
  // here 12, and the bar has only 30, so the request fails.
  get->conditionalItemId = 1;
  get->badAnimator = bad;
  Get(30);
  stagetest::TraceLog trace;
  const double tapped = stagetest::Now();
  get->OnClickGetConditionally(12);
  EXPECT_EQ(bad->currentState(), "Action");
  EXPECT_FALSE(Scene()->dialog->activeSelf());
  // 0.95 s is just short of the one-second wait and 0.1 s more passes it, at 1.05 s. The trace
  // then pins the dialog to 1.0 s after the tap.
  RunFor(0.95);
  EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
  auto shown = trace.First("show", "GameOverDialog");
  ASSERT_TRUE(shown);
  EXPECT_NEAR(*shown - tapped, 1.0, 1e-3);
}

TEST_F(DropZoneTest, AConditionalSourceOffersWhatIsHeldOrWhenItHasNoCondition) {
  OpenStage(3);
  GameObject* source = Child(CenterRoom(), "Source");
  auto* get = source->AddComponent<ItemGetController>();
  get->OnClickGetConditionally(12);  // conditionalItemId 0: always
  EXPECT_TRUE(Scene()->dialog->activeSelf());
  // Accepting puts a 12 in the bar, which is what lets the next conditional request succeed
  // although conditionalItemId is 5 and no 5 is held.
  Scene()->OnClickDialogOkButton();
  get->conditionalItemId = 5;
  get->OnClickGetConditionally(12);  // a 12 is held now
  EXPECT_TRUE(Scene()->dialog->activeSelf());
  EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
  // Without a bad animator the game over comes at once.
  get->OnClickGetConditionally(30);
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
}

TEST_F(DropZoneTest, SwitchSourcesOfferTheirItemsWhenShownAndWhenHidden) {
  OpenStage(3);
  // Created inactive because showing the object triggers the offer, so both ids have to be in
  // place before the first SetActive(true).
  GameObject* source = Child(CenterRoom(), "Source", false);
  auto* get = source->AddComponent<ItemGetController>();
  get->activeGetItemId = 40;
  get->disableGetItemId = 41;
  source->SetActive(true);
  EXPECT_EQ(Scene()->GetItemId, 40);
  EXPECT_TRUE(Scene()->dialog->activeSelf());
  source->SetActive(false);
  // Hiding makes its own offer, and it replaces the pending 40 even though that dialog was never
  // answered.
  EXPECT_EQ(Scene()->GetItemId, 41);
}
