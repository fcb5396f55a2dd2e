#pragma once
// Share: a fixed title and message and the game's share picture, handed to the platform's
// share sheet. The picture carries no writing, so it suits every language (tools/screenshare.txt
// makes it).
class TwitterController {
 public:
  static constexpr const char* title = "每天早上Kuzaro都会来接我";
  static constexpr const char* message = "每天早上都会来接你的Kuzaro，击退他吧！ ";
  static constexpr const char* kPictureResource = "screenshare";

  static void OpenLink();
};
