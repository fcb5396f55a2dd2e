#pragma once
// Holds the input blocker on for as long as it lives. A sequence makes one at its first step;
// however the sequence ends — it finishes, it is killed with the component that runs it or with
// that component's object being hidden, the stage scene is unloaded, or a step throws — the
// guard's end switches the blocker off again. No path through a sequence can leave input blocked
// for good.
//
//   kz::Routine Stage04PrefabController::showTvKuzaro() {
//     BlockerGuard blocker;                   // "blocker on"
//     kuzaroTvAnimator->Play("Tv");
//     co_await kz::Wait(2.5);
//     stageSceneController->ShowGameOverDialog();
//   }                                         // "blocker off", also when killed during the wait
//
// Guards count: while two sequences hold one (the door's routine started the catch and ended),
// the first one's end leaves the blocker on for the second; the last guard to end switches it
// off. Direct switches still win at once, as they always have (the result dialogs switch it off,
// `AnimationStart` on); the count only decides what a guard's end does.
//
// - `BlockerGuard blocker;` switches the blocker on now.
// - `BlockerGuard blocker(BlockerGuard::kAlreadyOn);` takes over a blocker the caller has just
//   switched on (the door handler did, the routine it starts holds it), without a second switch.
// - `blocker.Release()` switches it off now, when this is the last guard, and stops holding.
// - `blocker.HandOver()` stops holding without switching it off: what follows (an animation that
//   ends in `AnimationEnd`, a drop zone's end event) is now the one that releases it.
// - `BlockerGuard::EndAll()` is a stage ending's last step, after its result dialog: every guard
//   alive lets go (their ends do nothing more) and the blocker goes off at once. The ending
//   helpers of StagePrefabController end with it, so an ending awaited inside a routine that holds
//   a guard of its own still releases with its dialog.
// Guards move, so a helper can return one.
class BlockerGuard {
 public:
  enum AlreadyOn { kAlreadyOn };

  BlockerGuard();
  explicit BlockerGuard(AlreadyOn);
  ~BlockerGuard();
  BlockerGuard(BlockerGuard&& other) noexcept;
  BlockerGuard& operator=(BlockerGuard&& other) noexcept;
  BlockerGuard(const BlockerGuard&) = delete;
  BlockerGuard& operator=(const BlockerGuard&) = delete;

  void Release();
  void HandOver();
  bool holding() const { return holding_; }

  // How many guards hold the blocker now (for tests and the runner's checks).
  static int HolderCount();
  static void EndAll();
  // Switches the blocker on or off at once (the input blocker's Show), whatever guards hold it.
  // Skipped when no blocker exists (it never creates one).
  static void Switch(bool on);

 private:
  bool holding_ = false;
  unsigned epoch_ = 0;  // guards from before the last EndAll no longer count
};
