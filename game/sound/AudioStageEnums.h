/*
 * Numbers the sounds in two steps: a value of AudioStageEnums picks the category, and the
 * enumeration belonging to that category gives the position inside it, so SlideBanana of stage 4
 * is the pair 5 and 2. The positions start again at 0 in each category, so a position means
 * nothing without its category. The values serve as table indices, so renumbering an entry makes
 * its name point at another clip unless the table changes with it.
 */
#pragma once
// Sound categories and, per category, the index enumeration of its clip table (AudioManager).
// Stages 3, 9 and 10 have no category of their own.
enum class AudioStageEnums : int {
  BGM = 0,
  Common = 1,
  Start = 2,
  // A category value is not the stage number: it is two higher for stages 1 and 2, one higher for
  // stages 4 to 8 and one lower from stage 11 on. Stage4 is 5 while Stage11 is 10, so no single
  // offset converts one to the other.
  Stage1 = 3,
  Stage2 = 4,
  Stage4 = 5,
  Stage5 = 6,
  Stage6 = 7,
  Stage7 = 8,
  Stage8 = 9,
  Stage11 = 10,
  Stage12 = 11,
  Stage13 = 12,
  Stage14 = 13,
  Stage15 = 14,
  Stage16 = 15,
  Stage17 = 16,
  Stage18 = 17,
  Stage19 = 18,
  Stage20 = 19,
};

enum class AudioCommonEnums : int {
  StageSelect = 0,
  ButtonClick = 1,
  ItemGet = 2,
  BadEnd = 3,
  StageClear = 4,
  RefrigeratorOpen = 5,
  RefrigeratorClose = 6,
  WinodwShelfOpen = 7,
  WinodwShelfClose = 8,
  DoorOpen = 9,
  DoorGacha = 10,
  BrotherAttack = 11,
};
enum class AudioStartEnums : int { Chaimu = 0 };
enum class AudioStage1Enums : int { KuzaroSlip = 0 };
enum class AudioStage2Enums : int { KuzaroDigHoll = 0, KuzaroDropHoll = 1 };
enum class AudioStage4Enums : int { EatBanana = 0, TvSwitch = 1, SlideBanana = 2 };
enum class AudioStage5Enums : int { Cracker = 0, FireExtinguisherRemove = 1, FireExtinguisherAction = 2 };
enum class AudioStage6Enums : int { Ranpe = 0, MagicRefrect = 1, MagicAction = 2 };
enum class AudioStage7Enums : int { Conch = 0 };
enum class AudioStage8Enums : int { TakeAway = 0, Rappa = 1 };
enum class AudioStage11Enums : int { CatJump = 0, CatJumpDoorOpen = 1 };
enum class AudioStage12Enums : int { CrowAttacked = 0, Wrench = 1, GrillOpen = 2 };
enum class AudioStage13Enums : int { EatApple = 0, BatWood = 1, KuzaroDrop = 2 };
enum class AudioStage14Enums : int { MusicBox = 0, Mask = 1 };
enum class AudioStage15Enums : int { WindowFrame = 0, JumpIn = 1 };
enum class AudioStage16Enums : int { Range = 0, Burn = 1, WindBlow = 2, Sun = 3 };
enum class AudioStage17Enums : int { MirrorRemove = 0, Stone = 1, Chocorate = 2, Mirror1 = 3, Mirror2 = 4, Mirror3 = 5 };
enum class AudioStage18Enums : int { CatBig = 0, CatThreat = 1, CatToKuzaro = 2 };
enum class AudioStage19Enums : int { FrameDrop = 0, WallKick = 1 };
enum class AudioStage20Enums : int { Knife = 0, Robot = 1, SafeBoxOpen = 2 };

// Declared for background music; no operation plays them (each scene's own source does).
enum class AudioBGMEnums : int { Common = 0, Ending = 1 };
