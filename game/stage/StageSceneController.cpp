/*
 * Runs the scene around a stage: it loads the stage's template, slides the strip of rooms, keeps
 * the item bar and shows the dialogs. Init reads the stage id from the saved data, and the
 * template, the arrows and the progress all follow from that id. An item passes from ItemGetDialog
 * through the OK button to ItemGet, which fills the bar and may set off a combination. UseUpItem
 * takes items out again and notes them in `taken_`, so that queries stop seeing them at once.
 * Stage 12 moves its strip by its own path, without nowRoom.
 */
#include "game/stage/StageSceneController.h"

#include <algorithm>
#include <cstdio>

#include "game/data/DataManager.h"
#include "game/defs/GameConsts.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/defs/SceneConsts.h"
#include "game/scenes/BootstrapSceneController.h"
#include "game/scenes/LoadSceneHelper.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/scenes/TweenHelper.h"
#include "game/sound/AudioManager.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/device/ScriptHooks.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"
#include "services/ads/GameAdManager.h"

namespace {
// The counter lives for the process; an engine reset is a fresh process for it.
[[maybe_unused]] const bool kResetHook =
    (kz::Engine::AddResetHook([] { StageSceneController::gameOverAdCount = 0; }), true);

void Blocker(bool on) {
  if (auto* blocker = NoTouchColliderManager::Instance()) blocker->Show(on);
}

void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The arrow images that stage 12 makes untappable while its strip moves.
void SetArrowTaps(const kz::Ptr<kz::GameObject>& arrow, bool taps) {
  if (!arrow) return;
  // Just the raycast flag changes, so the arrow stays visible while it ignores taps.
  if (auto* image = arrow->GetComponent<kz::Image>()) image->raycastTarget = taps;
}
}  // namespace

std::string StageSceneController::StageTemplatePath(int stageId) {
  if (stageId == kTutorialStageId) return "Prefabs/Stages/Tutorial";
  char buffer[32];
  // Padded to two digits: stage 3 gives "Prefabs/Stages/Stage03". The 20 fixed characters leave 12
  // in the buffer, enough for the longest int (11 characters) and the terminator.
  std::snprintf(buffer, sizeof buffer, "Prefabs/Stages/Stage%02d", stageId);
  return buffer;
}

void StageSceneController::Init() {
  BaseSceneBehaviour::Init();
  kz::Debug::Log("Stage Scene Start");
  // Only the root objects of the bootstrap scene are searched. If none matches, the field stays
  // empty and Reload searches by name later.
  if (!bootstrapSceneController) {
    if (kz::Scene* boot = kz::SceneManager::GetSceneByName(SceneConsts::Bootstrap)) {
      for (kz::GameObject* root : boot->GetRootGameObjects())
        if (root->name() == "BootstrapSceneController") {
          bootstrapSceneController = root->GetComponent<BootstrapSceneController>();
          break;
        }
    }
  }
  StageId = DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId);
  kz::Debug::Log("ステージID:" + std::to_string(StageId));
  // This runs before LoadStageTemplate sets stagePrefabStage, so a newly loaded stage gets no
  // MoveRoom call for the opening room.
  if (StageId != 12) {
    nowRoom = ROOM_CENTER;
    DisplayRoom();
  }
  // Stage 12 skipped DisplayRoom, so its forbidden arrows are hidden here. For the other stages
  // this repeats what DisplayRoom did for the centre.
  setMoveButton();
  LoadStageTemplate();

  // The script runner drags items by id and asks what the bar holds.
  kz::ScriptHooks::SetInventoryProvider(kz::Bind(this, &StageSceneController::ItemsInBarOrder));
  providesInventory_ = true;
}

void StageSceneController::NotifyDestroy() {
  // The provider is bound to this object and must not outlive it. The flag keeps an object that
  // never reached the end of Init from clearing a provider it did not set.
  if (providesInventory_) kz::ScriptHooks::SetInventoryProvider(nullptr);
  providesInventory_ = false;
}

void StageSceneController::LoadStageTemplate() {
  if (!stageRoot) {
    kz::Debug::LogWarning("StageSceneController: stageRoot is not set");
    return;
  }
  // With several children the last one counts as the stage: three children give index 2.
  if (stageRoot->transform().childCount() > 0) {
    // A stage placed in the scene by hand (a test or a designer's scene) is used as it is.
    stagePrefabStage = stageRoot->transform().GetChild(stageRoot->transform().childCount() - 1);
    if (StageId == 12) stage12PrefabController = stagePrefabStage->GetComponent<StagePrefabController>();
    return;
  }
  // Every stage id that reaches this scene has a template; one that is missing is a content
  // fault, and the player would face an empty strip.
  const std::string path = StageTemplatePath(StageId);
  auto prefab = kz::Resources::Load<kz::Prefab>(path);
  if (!prefab) {
    kz::Debug::LogError("StageSceneController: no stage template at \"" + path + "\"; the stage stays empty");
    return;
  }
  kz::GameObject* stage = kz::Instantiate(prefab, stageRoot.get());
  if (!stage) return;
  // Stage12DisplayRoom calls the stage through this second pointer.
  if (StageId == 12) stage12PrefabController = stage->GetComponent<StagePrefabController>();
  stagePrefabStage = stage;
}

// Null until a stage is loaded, and also when the stage's root has no StagePrefabController, so
// callers test the result.
StagePrefabController* StageSceneController::StageController() const {
  return stagePrefabStage ? stagePrefabStage->GetComponent<StagePrefabController>() : nullptr;
}

// ---- rooms and arrows --------------------------------------------------------------------------

void StageSceneController::setMoveButton() {
  // This only hides. A caller that wants the other arrows back has to show them first, as
  // DisplayRoom does for the centre.
  if (Contains(notMoveLeftRooms, StageId)) SetShown(LeftButton, false);
  if (Contains(notMoveRightRooms, StageId)) SetShown(RightButton, false);
}

// `x` is the strip's target position, not a step. The strip moves against the player's direction:
// -kRoomWidth shows the right room, kRoomWidth the left one.
void StageSceneController::MoveStrip(float x) {
  if (stageRoot) TweenHelper::MoveTo(stageRoot.get(), {x, 0, 0}, kRoomMoveSeconds, "", nullptr, true, 0);
}

void StageSceneController::DisplayRoom() {
  switch (nowRoom) {
    case ROOM_RIGHT:
      MoveStrip(-kRoomWidth);
      SetShown(RightButton, false);
      // setMoveButton is not needed in a side room: the arrow shown is the one that leads back to
      // the centre.
      SetShown(LeftButton, true);
      break;
    case ROOM_CENTER:
      MoveStrip(0);
      SetShown(LeftButton, true);
      SetShown(RightButton, true);
      // Must come after both arrows are shown; the other way round, the arrows this stage forbids
      // would come back.
      setMoveButton();
      break;
    case ROOM_LEFT:
      MoveStrip(kRoomWidth);
      SetShown(LeftButton, false);
      SetShown(RightButton, true);
      break;
    // An unknown room leaves the strip and the arrows alone, though the stage is still told of it
    // below.
    default:
      break;
  }
  if (StagePrefabController* stage = StageController()) stage->MoveRoom(nowRoom);
}

void StageSceneController::OnClickLeftButton() {
  Blocker(true);
  if (StageId == 12) {
    Stage12DisplayRoom(MOVE_LEFT);
  } else {
    nowRoom -= 1;
    DisplayRoom();
  }
  // The blocker covers this call, not the whole slide. Stage 12 turns its arrow taps off for the
  // slide itself, until AfterMoveToCallBack.
  Blocker(false);
}

void StageSceneController::OnClickRightButton() {
  Blocker(true);
  if (StageId == 12) {
    Stage12DisplayRoom(MOVE_RIGHT);
  } else {
    nowRoom += 1;
    DisplayRoom();
  }
  Blocker(false);
}

void StageSceneController::ToCenterRoom() {
  Blocker(true);
  nowRoom = ROOM_CENTER;
  DisplayRoom();
  Blocker(false);
}

void StageSceneController::Stage12DisplayRoom(int move) {
  // The next target is worked out from the strip's current position, so a tap in mid-slide would
  // start from a point between two rooms. The arrows therefore stay untappable until
  // AfterMoveToCallBack.
  SetArrowTaps(LeftButton, false);
  SetArrowTaps(RightButton, false);
  // Called by its registered name, because StagePrefabController declares no such method. It comes
  // before the position is read below, so the slide starts from wherever this call leaves the
  // strip.
  if (stage12PrefabController) kz::Registry::Call(stage12PrefabController.get(), "InfiniteScrollRoom", move);
  float offset;
  if (move == MOVE_LEFT) offset = kRoomWidth;
  else if (move == MOVE_RIGHT) offset = -kRoomWidth;
  else return;
  if (!stageRoot) return;
  // Relative, unlike MoveStrip: from x = -kRoomWidth one move left gives 0 and the next gives
  // kRoomWidth. No end stop is applied here.
  float x = stageRoot->transform().localPosition.x + offset;
  TweenHelper::MoveTo(stageRoot.get(), {x, 0, 0}, kRoomMoveSeconds, "AfterMoveToCallBack", gameObject(), true, 0);
}

void StageSceneController::AfterMoveToCallBack() {
  SetArrowTaps(LeftButton, true);
  SetArrowTaps(RightButton, true);
}

// ---- items --------------------------------------------------------------------------------------

void StageSceneController::ItemGetDialog(int itemId) {
  // The id is only remembered here; the item is created when the OK button runs ItemGet. A second
  // call before that replaces the first id.
  GetItemId = itemId;
  if (dialogItemImage) {
    const std::string path = ItemPrefabController::ItemImagePath(itemId);
    // A missing picture is only logged: the dialog still opens, with the sprite it had before, and
    // the item can still be taken.
    if (auto sprite = kz::Resources::Load<kz::Sprite>(path)) {
      dialogItemImage->sprite = sprite;
      dialogItemImage->SetNativeSize();
    } else {
      kz::Debug::LogWarning("StageSceneController: no item picture " + path);
    }
  }
  SetShown(dialog, true);
}

void StageSceneController::OnClickDialogOkButton() {
  SetShown(dialog, false);
  ItemGet();
}

void StageSceneController::ItemGet() {
  kz::Debug::Log("itemGet");
  if (!itemTemplate || !ItemList) {
    kz::Debug::LogWarning("StageSceneController: itemTemplate or ItemList is not set");
    return;
  }
  kz::GameObject* item = kz::Instantiate(itemTemplate, ItemList.get());
  if (!item) return;
  // StagePrefabController::IsStageClear looks for a child of this name in the trap zone, so the
  // two strings must stay the same.
  item->SetName("item");
  // Entries are not erased when an item goes; the loops over UserItems skip the empty ones
  // instead.
  UserItems.emplace_back(item);
  if (auto* controller = item->GetComponent<ItemPrefabController>()) {
    controller->itemId = GetItemId;
    controller->initialize();
  } else {
    kz::Debug::LogWarning("StageSceneController: the item template has no ItemPrefabController");
  }
  // Comes after the id is set, so that the item just taken can complete a combination.
  combineItems();
}

void StageSceneController::combineItems() {
  StagePrefabController* stage = StageController();
  if (!stage || stage->combineItemIds.empty()) return;
  const std::vector<int> ids = stage->combineItemIds;
  // Each matching item takes one off. For ids {3, 4}, holding just 3 leaves 1 and the method
  // returns; once 4 is taken too, the count reaches 0 and the combination goes on.
  int remaining = static_cast<int>(ids.size());
  for (auto& entry : UserItems) {
    if (!entry) continue;
    auto* item = entry->GetComponent<ItemPrefabController>();
    if (item && Contains(ids, item->itemId)) remaining -= 1;
  }
  if (remaining > 0) return;
  if (ItemList) {
    for (auto& child : ItemList->children()) {
      auto* item = child->GetComponent<ItemPrefabController>();
      // The loop keeps walking children() after this call, so it relies on Destroy marking the
      // object now and removing it later.
      if (item && Contains(ids, item->itemId)) kz::Object::Destroy(child.get());
    }
  }
  // Called last, so the stage acts after the used items have been given up.
  stage->CombineItems();
}

// True for an item that went through UseUpItem and has not gone yet. FindItem, ItemCount and
// TakeItem treat such an item as absent.
bool StageSceneController::Taken(const kz::GameObject* g) const {
  for (auto& t : taken_)
    if (t.get() == g) return true;
  return false;
}

// Searches UserItems rather than the bar, so it also finds an item that now lies under another
// parent, such as a trap zone. ItemCount and TakeItem see only the children of ItemList.
ItemPrefabController* StageSceneController::FindItem(int itemId) const {
  for (auto& entry : UserItems) {
    if (!entry || entry->destroyPending() || Taken(entry.get())) continue;
    auto* item = entry->GetComponent<ItemPrefabController>();
    if (item && item->itemId == itemId) return item;
  }
  return nullptr;
}

int StageSceneController::ItemCount() const {
  int count = 0;
  if (ItemList)
    for (auto& child : ItemList->children())
      if (!child->destroyPending() && !Taken(child.get()) && child->GetComponent<ItemPrefabController>()) ++count;
  return count;
}

// Uses up the first match in the bar, so of two items with the same id one stays. Returns false
// when the bar holds none.
bool StageSceneController::TakeItem(int itemId) {
  if (!ItemList) return false;
  for (auto& child : ItemList->children()) {
    if (child->destroyPending() || Taken(child.get())) continue;
    auto* item = child->GetComponent<ItemPrefabController>();
    if (!item || item->itemId != itemId) continue;
    UseUpItem(child.get());
    return true;
  }
  return false;
}

void StageSceneController::UseUpItem(kz::GameObject* item) {
  if (!item) return;
  // Entries whose object has gone read as empty; dropping them here keeps the list from growing
  // with each item used.
  std::erase_if(taken_, [](const kz::Ptr<kz::GameObject>& t) { return !t; });
  // Noted before Destroy, so the queries leave the item out whenever its removal takes effect. A
  // second call for the same item adds no second entry.
  if (!Taken(item)) taken_.emplace_back(item);
  kz::Object::Destroy(item);
}

// The order is that of ItemList's children. Unlike ItemCount, this also leaves out inactive
// children. The pointers are raw, so they are meant for use at once, not for keeping.
std::vector<std::pair<int, kz::GameObject*>> StageSceneController::ItemsInBarOrder() const {
  std::vector<std::pair<int, kz::GameObject*>> out;
  if (!ItemList) return out;
  for (auto& child : ItemList->children()) {
    if (child->destroyPending() || !child->activeSelf()) continue;
    if (auto* item = child->GetComponent<ItemPrefabController>()) out.emplace_back(item->itemId, child.get());
  }
  return out;
}

// ---- dialogs and endings ------------------------------------------------------------------------

void StageSceneController::OnClickMenuButton() { SetShown(menuDialog, true); }
void StageSceneController::OnClickMenuCloseButton() { SetShown(menuDialog, false); }

void StageSceneController::ShowItemFullDialog() { SetShown(itemFullDialog, true); }
void StageSceneController::OnClickItemFullClose() { SetShown(itemFullDialog, false); }

void StageSceneController::ShowKeyLock() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioStageEnums::Common, AudioCommonEnums::DoorGacha);
  SetShown(keyLock, true);
}
void StageSceneController::OnClickKeyLockClose() { SetShown(keyLock, false); }

void StageSceneController::ShowGameClearDialog() {
  DataManager* data = DataManager::Instance();
  // Only the game's own stages count as progress: the practice room (99) would unlock them all.
  const bool gameStage = StageId >= 1 && StageId <= kLastStageId;
  // The saved value is the highest stage cleared and never goes down here: clearing stage 3 again
  // after stage 7 leaves it at 7.
  if (gameStage && data->GetData<int>(SaveKeyConsts::ClearStageId) < StageId)
    data->SaveData<int>(SaveKeyConsts::ClearStageId, StageId);
  SetShown(gameClearDialog, true);
  // The ending kept the blocker on; it goes off only now that the dialog is up, so no tap reaches
  // the room in between.
  Blocker(false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop();
}

void StageSceneController::ShowGameOverDialog() {
  SetShown(gameOverDialog, true);
  // The count runs on across stages and retries. If InstCounter() gives 3, two game overs only
  // raise it, and the third asks for an ad and starts again from 0.
  gameOverAdCount += 1;
  kz::Debug::Log("GameOverAdCount:" + std::to_string(gameOverAdCount));
  if (gameOverAdCount >= GameAdManager::InstCounter()) {
    kz::Debug::Log("GameOverAd ShowInterstitial");
    if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowInterstitial();
    // Reset even when there is no GameAdManager, so a full count begins again either way.
    gameOverAdCount = 0;
  }
  Blocker(false);
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop();
}

namespace {
// Prefers the configured controller and searches by name only when there is none, for example
// after Init found no bootstrap scene.
void Reload(const kz::Ptr<BootstrapSceneController>& configured) {
  BootstrapSceneController* boot = configured.get();
  if (!boot)
    if (kz::GameObject* g = kz::Find("BootstrapSceneController")) boot = g->GetComponent<BootstrapSceneController>();
  if (boot) boot->ReloadStageScene();
  else kz::Debug::LogWarning("StageSceneController: no BootstrapSceneController to reload the stage");
}
}  // namespace

void StageSceneController::OnClickRetry() { Reload(bootstrapSceneController); }

void StageSceneController::OnClickNextStage() {
  // Saved before the reload, because Init takes the stage id from the saved data; the other way
  // round, the old stage could come up again.
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::StageId, StageId + 1);
  Reload(bootstrapSceneController);
}

void StageSceneController::OnClickOtherStage() {
  LoadSceneHelper::UnLoad(SceneConsts::Stage);
  LoadSceneHelper::Load(SceneConsts::Top);
}

void StageSceneController::OnClickHintDialog() {
  // Shown before the controller is looked up, so a failed lookup leaves the dialog open without
  // its Init having run.
  SetShown(hintDialog, true);
  if (!hintDialog) return;
  // The hint dialog belongs to the hints; it is reached by its registered Init.
  const kz::TypeInfo* hintType = kz::Registry::Find("HintDialogController");
  if (!hintType) {
    kz::Debug::LogWarning("StageSceneController: HintDialogController is not available");
    return;
  }
  // Takes the first component of the hint type or a type derived from it, passing over one that is
  // about to be destroyed.
  for (auto& c : hintDialog->components())
    if (c->type() && c->type()->IsA(hintType) && !c->destroyPending()) {
      // Init gets a zero-based number: stage 1 passes 0, stage 12 passes 11.
      kz::Registry::Call(c.get(), "Init", StageId - 1);
      return;
    }
  kz::Debug::LogWarning("StageSceneController: the hint dialog has no HintDialogController");
}

void StageSceneController::OnClickMenuPellino() { kz::Application::OpenURL(GameConsts::OtherGameUrl()); }

// Fields and operations are reached by these strings, so a changed name breaks its users without a
// compile error.
KZ_REGISTER(StageSceneController, BaseSceneBehaviour, t) {
  using S = StageSceneController;
  t.Field("stageRoot", &S::stageRoot);
  t.Field("LeftButton", &S::LeftButton);
  t.Field("RightButton", &S::RightButton);
  t.Field("ItemList", &S::ItemList);
  t.Field("ItemListContents", &S::ItemListContents);
  t.Field("MenuButton", &S::MenuButton);
  t.Field("menuDialog", &S::menuDialog);
  t.Field("dialog", &S::dialog);
  t.Field("dialogItemImage", &S::dialogItemImage);
  t.Field("itemTemplate", &S::itemTemplate);
  t.Field("itemFullDialog", &S::itemFullDialog);
  t.Field("keyLock", &S::keyLock);
  t.Field("hintDialog", &S::hintDialog);
  t.Field("gameClearDialog", &S::gameClearDialog);
  t.Field("gameOverDialog", &S::gameOverDialog);
  t.Field("notMoveLeftRooms", &S::notMoveLeftRooms);
  t.Field("notMoveRightRooms", &S::notMoveRightRooms);
  t.Field("tutorial", &S::tutorial);
  t.Field("AdstirPlugin", &S::AdstirPlugin);
  t.Field("bootstrapSceneController", &S::bootstrapSceneController);
  // Run-time state, readable by the script runner's "expect field".
  t.Field("StageId", &S::StageId);
  t.Field("nowRoom", &S::nowRoom);
  t.Field("UserItems", &S::UserItems);
  t.Field("GetItemId", &S::GetItemId);
  t.Field("stagePrefabStage", &S::stagePrefabStage);

  t.Op("OnClickLeftButton", &S::OnClickLeftButton);
  t.Op("OnClickRightButton", &S::OnClickRightButton);
  t.Op("ToCenterRoom", &S::ToCenterRoom);
  t.Op("Stage12DisplayRoom", &S::Stage12DisplayRoom);
  // Stage12DisplayRoom hands this name to the tween as text. If the two differ, the arrows stay
  // untappable after the first slide.
  t.Op("AfterMoveToCallBack", &S::AfterMoveToCallBack);
  t.Op("ItemGetDialog", &S::ItemGetDialog);
  t.Op("OnClickDialogOkButton", &S::OnClickDialogOkButton);
  t.Op("ItemGet", &S::ItemGet);
  t.Op("OnClickMenuButton", &S::OnClickMenuButton);
  t.Op("OnClickMenuCloseButton", &S::OnClickMenuCloseButton);
  t.Op("ShowItemFullDialog", &S::ShowItemFullDialog);
  t.Op("OnClickItemFullClose", &S::OnClickItemFullClose);
  t.Op("ShowKeyLock", &S::ShowKeyLock);
  t.Op("OnClickKeyLockClose", &S::OnClickKeyLockClose);
  t.Op("ShowGameClearDialog", &S::ShowGameClearDialog);
  t.Op("ShowGameOverDialog", &S::ShowGameOverDialog);
  t.Op("OnClickRetry", &S::OnClickRetry);
  t.Op("OnClickNextStage", &S::OnClickNextStage);
  t.Op("OnClickOtherStage", &S::OnClickOtherStage);
  t.Op("OnClickHintDialog", &S::OnClickHintDialog);
  t.Op("OnClickMenuPellino", &S::OnClickMenuPellino);
}
