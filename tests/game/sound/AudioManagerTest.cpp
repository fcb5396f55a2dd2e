/*
 * Checks which clip the sound player picks for a category and index, when it falls silent, and how
 * stop and replay act on its single AudioSource. A recorder collects the sound trace, and
 * PlayerSounds() cuts it down to the player's own entries, which the tests compare in order. Two
 * tests hold the clip tables against the assets and the expected sizes. The last ones attach an
 * AudioHelper to an object and check which event makes it play: a click, a pointer press, showing
 * or hiding.
 */
#include <gtest/gtest.h>

#include "game/sound/AudioHelper.h"
#include "game/sound/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/ui/UI.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace {
class AudioManagerTest : public shelltest::ShellTest {
 protected:
  // What the player's source did, from the trace ("play Sounds/SE/x", "silence", "stop").
  std::vector<std::string> PlayerSounds() const {
    std::vector<std::string> out;
    // Trace entries start with the path of the source's object and a space. The space matters: for
    // a path "A" the prefix "A " does not match an entry of "AB".
    const std::string prefix = player->gameObject()->Path() + " ";
    for (auto& s : trace.Of("sound"))
      if (s.rfind(prefix, 0) == 0) out.push_back(s.substr(prefix.size()));
    return out;
  }
  void SetUp() override {
    ShellTest::SetUp();
    // Fetched after the base set-up; the recorder, being a member, already exists by then and also
    // hears the player's creation.
    player = AudioManager::Instance();
  }
  shelltest::TraceRecorder trace;
  AudioManager* player = nullptr;
};
}  // namespace

TEST_F(AudioManagerTest, CreatedOnFirstUseWithItsOwnSource) {
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(player->gameObject()->GetComponents<AudioSource>().size(), 1u);
}

TEST_F(AudioManagerTest, Stage17Index4PlaysSwords02) {
  // The clip follows from the position in the table, so the enumerator's name need not resemble
  // it: Mirror2 is index 4 and plays swords02.
  player->Play(AudioStageEnums::Stage17, AudioStage17Enums::Mirror2);
  ASSERT_TRUE(player->Source()->clip);
  EXPECT_EQ(player->Source()->clip->path, "Sounds/SE/swords02");
  EXPECT_TRUE(player->Source()->isPlaying());
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/swords02"}));
}

TEST_F(AudioManagerTest, CommonBadEndAfterAnotherSoundSilencesTheSource) {
  player->Play(AudioStageEnums::Common, AudioCommonEnums::ButtonClick);
  EXPECT_TRUE(player->Source()->isPlaying());
  // A sound without a clip must also end the one before it, so the clip is cleared and the source
  // stops.
  player->Play(AudioStageEnums::Common, AudioCommonEnums::BadEnd);
  EXPECT_FALSE(player->Source()->clip);
  EXPECT_FALSE(player->Source()->isPlaying());
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/button65", "silence"}));
}

TEST_F(AudioManagerTest, BgmAndUnknownCategoriesSilence) {
  player->Play(AudioStageEnums::Start, AudioStartEnums::Chaimu);
  player->Play(AudioStageEnums::BGM, 0);
  // Every such call is traced, even when the source is already silent, hence two "silence"
  // entries.
  player->Play(static_cast<AudioStageEnums>(42), 0);
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/sei_ge_chaimu08", "silence", "silence"}));
}

TEST_F(AudioManagerTest, AnIndexOutsideTheTableIsLoggedAndSilences) {
  // Stage7 has a single entry, so only index 0 is valid. The log gives the category by its enum
  // value, 8, not by the stage number.
  player->Play(AudioStageEnums::Stage7, 3);
  EXPECT_TRUE(log.Contains("AudioManager: no sound 3 in category 8"));
  EXPECT_FALSE(player->Source()->isPlaying());
}

TEST_F(AudioManagerTest, PlayWithoutArgumentsReplaysTheCurrentClipAndStopStops) {
  player->Play(AudioStageEnums::Stage12, AudioStage12Enums::CrowAttacked);
  player->Stop();
  EXPECT_FALSE(player->Source()->isPlaying());
  // Stop() keeps the clip, which is why Play() without arguments can start crows1 again. Changing
  // the volume leaves no trace entry.
  player->Play();
  EXPECT_TRUE(player->Source()->isPlaying());
  player->Volume(0.25f);
  EXPECT_FLOAT_EQ(player->Source()->volume, 0.25f);
  EXPECT_EQ(PlayerSounds(),
            (std::vector<std::string>{"play Sounds/SE/crows1", "stop", "play Sounds/SE/crows1"}));
}

TEST_F(AudioManagerTest, EveryNamedClipOfTheTablesIsAnAsset) {
  for (auto& [category, names] : player->Tables())
    for (size_t i = 0; i < names.size(); ++i) {
      // An empty name stands for an entry without a clip, so there is no asset to look for.
      if (names[i].empty()) continue;
      EXPECT_TRUE(Resources::Load<AudioClip>("Sounds/SE/" + names[i]))
          << "category " << int(category) << " index " << i << ": " << names[i];
    }
}

TEST_F(AudioManagerTest, TablesHaveTheirSizes) {
  // Categories left out here, such as Stage3 and BGM, must have no table. Equal map sizes together
  // with at() for each key prove that both hold the same categories.
  const std::map<AudioStageEnums, size_t> sizes = {
      {AudioStageEnums::Common, 12}, {AudioStageEnums::Start, 1},   {AudioStageEnums::Stage1, 1},
      {AudioStageEnums::Stage2, 2},  {AudioStageEnums::Stage4, 3},  {AudioStageEnums::Stage5, 3},
      {AudioStageEnums::Stage6, 3},  {AudioStageEnums::Stage7, 1},  {AudioStageEnums::Stage8, 2},
      {AudioStageEnums::Stage11, 2}, {AudioStageEnums::Stage12, 3}, {AudioStageEnums::Stage13, 3},
      {AudioStageEnums::Stage14, 2}, {AudioStageEnums::Stage15, 2}, {AudioStageEnums::Stage16, 4},
      {AudioStageEnums::Stage17, 6}, {AudioStageEnums::Stage18, 3}, {AudioStageEnums::Stage19, 2},
      {AudioStageEnums::Stage20, 3}};
  EXPECT_EQ(player->Tables().size(), sizes.size());
  for (auto& [category, n] : sizes) EXPECT_EQ(player->Tables().at(category).size(), n) << int(category);
  // Sizes would not reveal swapped entries, so two names are checked at their index.
  EXPECT_EQ(player->ClipName(AudioStageEnums::Common, 7), "sei_ge_todana_op01");
  EXPECT_EQ(player->ClipName(AudioStageEnums::Stage20, 0), "Knife");
}

TEST_F(AudioManagerTest, AudioHelperOnAButtonPlaysOnEveryClick) {
  GameObject* g = GameObject::Create("Button");
  auto* button = g->AddComponent<Button>();
  auto* helper = g->AddComponent<AudioHelper>();  // Common, index set below before any click
  helper->audioStageEnums = AudioStageEnums::Common;
  helper->audioIndex = 1;
  // The fields were set after AddComponent and still count, so the helper reads them no earlier
  // than the click.
  button->Click();
  button->Click();
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/button65", "play Sounds/SE/button65"}));
}

TEST_F(AudioManagerTest, AudioHelperWithPlayEnablePlaysWhenShownNotOnClick) {
  GameObject* g = GameObject::Create("Panel");
  // Kept inactive while the helper is configured, so isPlayEnable is already set at the first
  // activation.
  g->SetActive(false);
  auto* button = g->AddComponent<Button>();
  auto* helper = g->AddComponent<AudioHelper>();
  helper->audioStageEnums = AudioStageEnums::Common;
  helper->audioIndex = 1;
  helper->isPlayEnable = true;
  g->SetActive(true);  // creation (nothing hooked to the button), then enable: plays
  // Must stay silent, as must the hiding after it: the two expected sounds come from the two
  // activations.
  button->Click();
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/button65", "play Sounds/SE/button65"}));
}

TEST_F(AudioManagerTest, AudioHelperWithDisablePlaysWhenHidden) {
  GameObject* g = GameObject::Create("Door");
  auto* helper = g->AddComponent<AudioHelper>();
  helper->audioStageEnums = AudioStageEnums::Common;
  helper->audioIndex = 9;
  helper->isDisable = true;
  // The object is active all along, and nothing may play until it is hidden.
  EXPECT_TRUE(PlayerSounds().empty());
  g->SetActive(false);
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/door-cl01"}));
}

TEST_F(AudioManagerTest, AudioHelperOnAnEventTriggerPlaysOnPointerDown) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* g = GameObject::Create("Pad", canvas);
  // The press goes through the event system here, so the pad needs a canvas, a size and an image
  // to be hit.
  g->transform().sizeDelta = {200, 200};
  g->AddComponent<Image>();
  auto* trigger = g->AddComponent<EventTrigger>();
  auto* helper = g->AddComponent<AudioHelper>();
  // The test adds no trigger entry itself; the helper added this one and keeps its index.
  ASSERT_EQ(helper->eventEntry, 0);
  EXPECT_EQ(trigger->triggers.at(0).eventID, EventTriggerType::PointerDown);
  EventSystem::PointerDown({320, 568});
  Engine::Tick();
  // The helper's fields were left at their defaults, which select button63.
  EXPECT_EQ(PlayerSounds(), (std::vector<std::string>{"play Sounds/SE/button63"}));
}
