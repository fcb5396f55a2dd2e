#pragma once
// Resource paths of the master-data assets.
class DataAssetPath {
 public:
  static constexpr const char* MaItems = "ScriptableObjects/MaItems";
  static constexpr const char* MaStages = "ScriptableObjects/MaStages";
};
