#pragma once
// Folders of the sound clips.
class ResourcesConsts {
 public:
  static constexpr const char* AudioSEPath = "Sounds/SE/";
  static constexpr const char* AudioBGMPath = "Sounds/BGM/";
};
