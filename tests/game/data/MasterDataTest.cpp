/*
 * Loads the item and stage records from their assets and looks them up by id through the two
 * managers. LoadMasterData has to run before a lookup, since it hands the lists to the managers.
 * An unknown id gives a null pointer, and missing assets give empty lists.
 */
#include <gtest/gtest.h>

#include "game/data/MasterData.h"
#include "game/ShellTestSupport.h"

namespace {
class MasterDataTest : public shelltest::ShellTest {
 protected:
  MasterDataTest() : ShellTest(shelltest::Fixtures()) {}
};
}  // namespace

TEST_F(MasterDataTest, FindReturnsTheFirstRecordInListOrderAndNoneForAnUnknownId) {
  DataLoader().LoadMasterData();
  auto* items = MaItemModelManager::Instance();
  // The fixture has three items; the size is asserted before records are looked up in the list.
  ASSERT_EQ(items->MaItemModels->size(), 3u);
  const MaItemModel* banana = items->Find(26);
  ASSERT_NE(banana, nullptr);
  EXPECT_EQ(banana->name_en, "Banana");
  EXPECT_EQ(banana->name_jp, "バナナ");
  EXPECT_EQ(items->Find(99), nullptr);
  const MaStageModel* first = MaStageModelManager::Instance()->Find(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->hint1_en, "Hint 1");
  EXPECT_EQ(first->description_jp, "説明");
  EXPECT_EQ(MaStageModelManager::Instance()->Find(2), nullptr);
}

TEST_F(MasterDataTest, TheManagerSharesTheAssetsListInsteadOfCopyingIt) {
  DataLoader().LoadMasterData();
  auto asset = kz::Resources::Load<MaItemAsset>("ScriptableObjects/MaItems");
  ASSERT_TRUE(asset);
  // Compares addresses, not contents: an equal copy would fail.
  EXPECT_EQ(MaItemModelManager::Instance()->MaItemModels.get(), &asset->maItemModels);
}

TEST_F(MasterDataTest, MissingAssetsLeaveTheListsEmpty) {
  kz::Application::SetAssetsPath(shelltest::Fixtures() + "/Scenes");  // a folder without the assets
  DataLoader().LoadMasterData();
  // The list pointers are dereferenced here, so even a failed load must leave a list behind, and
  // Find must cope with it being empty.
  EXPECT_TRUE(MaItemModelManager::Instance()->MaItemModels->empty());
  EXPECT_TRUE(MaStageModelManager::Instance()->MaStageModels->empty());
  EXPECT_EQ(MaItemModelManager::Instance()->Find(26), nullptr);
}
