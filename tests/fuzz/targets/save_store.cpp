// The save facility's file ("save.json" in the data folder, "save.json.bak" its previous copy).
// Input: the bytes of save.json; the copy beside it is a good one. Whatever the file holds, the
// six keys read without a crash (through the facility and through DataManager), a save made
// after the load sticks, and a key that read before the save reads the same after it and after
// a new start.
#include <optional>
#include <string>

#include "game/data/DataManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
const char* const kKeys[] = {"CheckOpening", "Localize", "StageId", "ClearStageId", "HintOpen", "Stage01From"};

struct Seen {
  std::optional<int> i;
  std::optional<bool> b;
  std::optional<std::string> s;
  bool operator==(const Seen&) const = default;
};
Seen Read(const std::string& key) {
  return {kz::SaveStore::LoadInt(key), kz::SaveStore::LoadBool(key), kz::SaveStore::LoadString(key)};
}
const char* kGoodCopy =
    R"({"StageId": {"type": "int", "value": 4}, "ClearStageId": {"type": "int", "value": 3},)"
    R"( "Localize": {"type": "string", "value": "English"}})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  const auto& dir = fuzz::FreshData();
  fuzz::WriteFile(dir / "save.json", fuzz::AsText(data, size));
  fuzz::WriteFile(dir / "save.json.bak", kGoodCopy);

  Seen before[6];
  for (int k = 0; k < 6; ++k) before[k] = Read(kKeys[k]);
  // The game reads its keys through DataManager: a missing or unreadable value is the default.
  kz::Engine::Reset();
  for (int k = 0; k < 6; ++k) {
    fuzz::Expect(DataManager::Instance()->GetData<int>(kKeys[k]) == before[k].i.value_or(0), "DataManager's int", kKeys[k]);
    fuzz::Expect(DataManager::Instance()->GetData<bool>(kKeys[k]) == before[k].b.value_or(false), "DataManager's bool",
                 kKeys[k]);
    fuzz::Expect(DataManager::Instance()->GetData<std::string>(kKeys[k]) == before[k].s.value_or(""),
                 "DataManager's text", kKeys[k]);
  }
  // The key the fuzzer cannot hit by luck: the save below must not disturb the others.
  kz::SaveStore::Save("FuzzRound", 17);
  fuzz::Expect(kz::SaveStore::LoadInt("FuzzRound") == 17, "a saved int reads back at once");
  for (int k = 0; k < 6; ++k)
    fuzz::Expect(Read(kKeys[k]) == before[k], "a save changes no other key", kKeys[k]);

  kz::SaveStore::Reload();
  fuzz::Expect(kz::SaveStore::LoadInt("FuzzRound") == 17, "a saved int survives a new start");
  for (int k = 0; k < 6; ++k)
    fuzz::Expect(Read(kKeys[k]) == before[k], "a new start reads what the last run read", kKeys[k]);
  return 0;
}
