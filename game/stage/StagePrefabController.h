#pragma once
// The base of every stage's puzzle controller, on the root of the stage's template. It gives a
// stage the standard ending (open the door; the right item in the trap zone makes Kuzaro go
// down and Boku leave, anything else makes Kuzaro catch Boku), the hooks the stage scene calls
// and the operations a stage ends with. A stage that needs another ending binds its own door
// operation in its template; the base's stay as they are.
//
// How a stage ends: the stage scene's ShowGameClearDialog or ShowGameOverDialog (directly or
// through StageFinish, BadEnd, ShowGameOver, a bad-end drop zone or an item source). Both turn
// the input blocker off; between the player's action and the dialog the stage keeps it on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}
class StageSceneController;
class KuzaroPrefabController;

class StagePrefabController : public BaseSceneBehaviour {
 public:
  // One of Kuzaro's sequences, e.g. &KuzaroPrefabController::PlayCatch.
  using KuzaroSequence = kz::Routine (KuzaroPrefabController::*)();

  // The catch ending (PlayCatchEnding): a new Kuzaro, a first wait, his sequence, the clean-up and
  // the game-over dialog. Empty `kuzaro` / null `parent` mean the base's kuzaroTemplate / centerRoom.
  struct CatchEnding {
    std::shared_ptr<kz::Prefab> kuzaro;
    kz::GameObject* parent = nullptr;
    double firstWait = 1;
    KuzaroSequence sequence = nullptr;  // null: his catch (PlayCatch)
    bool destroyBadBokuAndKuzaro = true;
    bool destroyKuzaro = true;
    std::function<void()> beforeDialog;  // after the clean-up, just before the dialog
    bool switchBlockerOn = false;        // false: the caller (the door) has switched it on
  };

  // Boku leaves, then the clear dialog (PlayBokuLeavesEnding). Null `boku` means the base's boku.
  struct BokuLeavesEnding {
    kz::GameObject* boku = nullptr;
    double firstWait = 0;   // before Boku shows
    bool hideBoku = false;  // hide him once his walk's 2 s are over
    std::function<void()> beforeDialog;
    std::function<void()> afterDialog;
    bool switchBlockerOn = false;
  };

  // A state, a wait, the game-over dialog (PlayStateThenGameOver). A null animator or an empty
  // state plays nothing (the tap handler played it); only the wait then comes before the dialog.
  struct StateThenGameOver {
    kz::Animator* animator = nullptr;
    std::string state;
    double wait = 0;
    std::function<void()> beforeDialog;
    bool switchBlockerOn = true;  // false: the tap handler has switched it on
  };

  kz::Ptr<StageSceneController> stageSceneController;
  std::vector<int> combineItemIds;

  // Does not call the base: the stage scene has made sure of the boot scene.
  void Init() override;

  void OnClickItem(int itemId);
  // The standard door: blocker on, decide from the trap zone, open the door, StageFinish.
  void OnclickDoorButton();
  void DoorOpen();
  void ShowGameOver();
  void CombineItems();
  void MoveRoom(int room);

 protected:
  kz::Ptr<kz::GameObject> doorOpen;
  kz::Ptr<kz::GameObject> doorClose;
  kz::Ptr<kz::GameObject> doorWrap;
  kz::Ptr<kz::GameObject> centerRoom;
  std::shared_ptr<kz::Prefab> kuzaroTemplate;
  kz::Ptr<kz::GameObject> boku;
  kz::Ptr<kz::GameObject> badBokuAndKuzaro;
  kz::Ptr<kz::GameObject> trapZone;
  // Set by IsStageClear: the item lying in the trap zone and its id.
  kz::Ptr<kz::GameObject> trapItem;
  int trapItemId = 0;

  // Whether the trap zone holds the success item.
  bool IsStageClear();
  // Blocker on; Kuzaro's catch; the game-over dialog; blocker off. The first argument is not used.
  kz::Routine BadEnd(kz::GameObject* kuzaro, KuzaroPrefabController* kuzaroPrefabController);

  virtual void TutorialStage() {}
  virtual void CallbackCombineItems() {}
  virtual void CallbackMoveRoom(int room) {}

  // Helpers that every stage's sequences use.
  static void Blocker(bool on);
  // Instantiates a Kuzaro template under `parent`, keeping the template's placement, and returns
  // its controller (null, logged, when either is missing).
  static KuzaroPrefabController* CreateKuzaro(const std::shared_ptr<kz::Prefab>& kuzaroPrefab, kz::GameObject* parent);
  // The standard door's success, up to the result: Boku shows, Kuzaro's down sequence, 0.8 s,
  // Boku's success walk, Boku hides.
  kz::Routine PlayPrankSuccess(kz::Ptr<KuzaroPrefabController> kuzaro);

  // The three endings most stages share. Each holds the input blocker (BlockerGuard) from its
  // first step and ends with BlockerGuard::EndAll() after its dialog ("blocker off", also for the
  // guard of a routine that awaits it); cut short, its guard switches the blocker off.
  //
  // Catch: create a Kuzaro from `kuzaro` under `parent`; wait `firstWait` (0: none); run
  // `sequence` (PlayCatch) and wait; destroy badBokuAndKuzaro and the Kuzaro; `beforeDialog`; the
  // game-over dialog; blocker off.
  //   StartCoroutine(PlayCatchEnding({.kuzaro = kuzaroOrig, .parent = kuzaroWrap.get()}));
  kz::Routine PlayCatchEnding(CatchEnding ending);
  // Boku leaves: wait `firstWait` (0: none); show Boku; run his PlaySuccess and wait; hide him when
  // `hideBoku`; `beforeDialog`; the clear dialog; `afterDialog`; blocker off.
  //   const BokuLeavesEnding ending{.firstWait = 1};
  //   co_await PlayBokuLeavesEnding(ending);
  // Name the options before a co_await, as here: GCC 12 destroys a temporary written inline in a
  // co_await's argument twice (a shared_ptr or std::function in it then frees what it still holds).
  kz::Routine PlayBokuLeavesEnding(BokuLeavesEnding ending);
  kz::Routine PlayBokuLeavesEnding();
  // Play a state, wait, game over: blocker on (unless switchBlockerOn is false); play `state` on
  // `animator`; wait `wait`; `beforeDialog`; the game-over dialog; blocker off.
  //   StartCoroutine(PlayStateThenGameOver({.animator = kuzaroTvAnimator.get(), .state = "Tv", .wait = 2.5}));
  kz::Routine PlayStateThenGameOver(StateThenGameOver ending);

  // The stage scene's dialogs, skipped (logged) when the stage scene is not known.
  void ShowGameClearDialog();
  void ShowGameOverDialog();

 private:
  friend struct StagePrefabControllerFields;
  int trapSuccessItemId = 0;
  bool isTutorialStage = false;

  kz::Routine StageFinish(bool isSuccess);
};
