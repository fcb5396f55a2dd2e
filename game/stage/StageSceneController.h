#pragma once
// The stage scene ("Stage"): reads which stage to play, places the stage's template in the
// strip of three rooms, moves the strip with the arrows, keeps the inventory bar and shows the
// common dialogs. The stage's own puzzle lives in the template, whose root carries a
// StagePrefabController; the puzzle calls back here for the item-get dialog and the endings.
// The scene object is named "StageSceneController"; other components find it by that name.
//
// Index: configuration · run-time state · rooms and arrows · items · dialogs and endings.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace kz {
class Image;
}
class BootstrapSceneController;
class ItemPrefabController;
class StagePrefabController;

class StageSceneController : public BaseSceneBehaviour {
 public:
  static constexpr int ROOM_LEFT = 1;
  static constexpr int ROOM_CENTER = 2;
  static constexpr int ROOM_RIGHT = 3;
  static constexpr int MOVE_LEFT = 1;
  static constexpr int MOVE_RIGHT = 2;
  static constexpr float kRoomWidth = 1080.f;
  static constexpr float kRoomMoveSeconds = 0.8f;
  static constexpr int kTutorialStageId = 99;
  static constexpr int kLastStageId = 20;
  static constexpr const char* kObjectName = "StageSceneController";

  // ---- configuration
  kz::Ptr<kz::GameObject> stageRoot;  // the strip; the stage template goes under it
  kz::Ptr<kz::GameObject> LeftButton;
  kz::Ptr<kz::GameObject> RightButton;
  kz::Ptr<kz::GameObject> ItemList;  // the bar; held items are its children, in the order obtained
  kz::Ptr<kz::GameObject> ItemListContents;
  kz::Ptr<kz::GameObject> MenuButton;
  kz::Ptr<kz::GameObject> menuDialog;
  kz::Ptr<kz::GameObject> dialog;  // item get
  kz::Ptr<kz::Image> dialogItemImage;
  std::shared_ptr<kz::Prefab> itemTemplate;
  kz::Ptr<kz::GameObject> itemFullDialog;
  kz::Ptr<kz::GameObject> keyLock;
  kz::Ptr<kz::GameObject> hintDialog;
  kz::Ptr<kz::GameObject> gameClearDialog;
  kz::Ptr<kz::GameObject> gameOverDialog;
  std::vector<int> notMoveLeftRooms;
  std::vector<int> notMoveRightRooms;
  kz::Ptr<kz::GameObject> tutorial;
  // The ad plug-in's stand-in; the hint dialog hides its object while it is open.
  kz::Ptr<kz::Component> AdstirPlugin;
  kz::Ptr<BootstrapSceneController> bootstrapSceneController;

  // ---- run-time state
  int StageId = 0;
  int nowRoom = ROOM_CENTER;
  // Every item created in this stage, in the order obtained; destroyed ones read empty.
  std::vector<kz::Ptr<kz::GameObject>> UserItems;
  int GetItemId = 0;
  kz::Ptr<kz::GameObject> stagePrefabStage;
  // Stage 12's controller, reached through its registered InfiniteScrollRoom.
  kz::Ptr<kz::Component> stage12PrefabController;
  // Game overs since the last interstitial; lives for the process, across stage reloads.
  static inline int gameOverAdCount = 0;

  void Init() override;
  void NotifyDestroy() override;

  // ---- rooms and arrows
  void OnClickLeftButton();
  void OnClickRightButton();
  void ToCenterRoom();
  void Stage12DisplayRoom(int move);
  void AfterMoveToCallBack();

  // ---- items
  void ItemGetDialog(int itemId);
  void OnClickDialogOkButton();
  void ItemGet();

  // ---- dialogs and endings
  void OnClickMenuButton();
  void OnClickMenuCloseButton();
  void ShowItemFullDialog();
  void OnClickItemFullClose();
  void ShowKeyLock();
  void OnClickKeyLockClose();
  void ShowGameClearDialog();
  void ShowGameOverDialog();
  void OnClickRetry();
  void OnClickNextStage();
  void OnClickOtherStage();
  void OnClickHintDialog();
  void OnClickMenuPellino();

  // ---- inventory queries (what the stages ask of the bar)
  // The first item obtained in this stage with `itemId` that is still there. Used-up entries are
  // skipped: a destroyed item reads as gone from the end of the frame its destruction was asked
  // in, one taken out with TakeItem at once. It may lie in the bar, hidden by a zone that keeps
  // it, or in a trap zone. Null when there is none.
  //   if (stageSceneController->HasItem(22)) ...           // stage 6's magic, stage 17's mirror
  ItemPrefabController* FindItem(int itemId) const;
  bool HasItem(int itemId) const { return FindItem(itemId) != nullptr; }
  // How many items the bar holds: its entries that carry an item and are not being destroyed
  // (hidden ones count, as they take a place). The capacity checks compare this with 4.
  int ItemCount() const;
  // Takes the first bar entry with `itemId` out of the bar and destroys it (as a drop zone does
  // with a used item); false, and nothing changes, when the bar has none.
  //   if (stageSceneController->TakeItem(60)) StartCoroutine(PlaySunMiton());
  bool TakeItem(int itemId);
  // Destroys a used item's object; the queries above see it gone at once.
  void UseUpItem(kz::GameObject* item);

  // The loaded stage's puzzle controller, or null.
  StagePrefabController* StageController() const;
  // The held items in bar order (children of ItemList that carry an item), for the script runner.
  std::vector<std::pair<int, kz::GameObject*>> ItemsInBarOrder() const;
  // "Prefabs/Stages/Stage07", "Prefabs/Stages/Stage12", "Prefabs/Stages/Tutorial" for 99.
  static std::string StageTemplatePath(int stageId);

 private:
  void DisplayRoom();
  void setMoveButton();
  void LoadStageTemplate();
  void combineItems();
  void MoveStrip(float x);
  bool Taken(const kz::GameObject* g) const;
  bool providesInventory_ = false;
  // Items TakeItem has destroyed; they read as gone before the end of the frame.
  std::vector<kz::Ptr<kz::GameObject>> taken_;
};
