#pragma once
// Scene names. Every scene change goes through LoadSceneHelper with one of these.
class SceneConsts {
 public:
  static constexpr const char* Bootstrap = "Bootstrap";
  static constexpr const char* Start = "Start";
  static constexpr const char* Top = "Top";
  static constexpr const char* Stage = "Stage";
  static constexpr const char* Ending = "Ending";
};
