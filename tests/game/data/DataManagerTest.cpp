/*
 * Checks the save layer from typed reads and writes down to the file, and the text form of the
 * opened-hint list kept in it. DataManager and SaveUtils work on one store: the first answers an
 * absent key with the type's default and a log line, the second with nullopt and silence. Because
 * the store persists to a file, several tests rewrite or reload it to tell saved data from data
 * held in memory. The hint list is tested apart from the store, as a round trip through JSON and
 * as a reader that drops damaged entries one by one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/data/DataManager.h"
#include "game/data/HintOpenStatus.h"
#include "game/defs/SaveKeyConsts.h"
#include "platform/storage/SaveStore.h"
#include "game/ShellTestSupport.h"

namespace {
class DataManagerTest : public shelltest::ShellTest {
 protected:
  DataManagerTest() : ShellTest(shelltest::Fixtures()) {}
  // Counts the lines equal to the default message as a whole; a longer line that contains it is
  // not counted.
  size_t DefaultLines() const {
    size_t n = 0;
    for (auto& l : log.Lines()) n += l == "デフォ";
    return n;
  }
};
}  // namespace

TEST_F(DataManagerTest, MissingKeysReadAsTheDefaultAfterTheLogLine) {
  DataManager* data = DataManager::Instance();
  EXPECT_EQ(data->GetData<int>(SaveKeyConsts::StageId), 0);
  EXPECT_EQ(DefaultLines(), 1u);
  EXPECT_EQ(data->GetData<bool>(SaveKeyConsts::CheckOpening), false);
  EXPECT_EQ(data->GetData<std::string>(SaveKeyConsts::HintOpen), "");
  // The count runs on from the int read above: 1 line then, 2 more for the bool and the string.
  EXPECT_EQ(DefaultLines(), 3u);
}

TEST_F(DataManagerTest, ValuesReadBackExactlyAndWithoutTheLogLine) {
  DataManager* data = DataManager::Instance();
  data->SaveData<int>(SaveKeyConsts::ClearStageId, 5);
  data->SaveData<bool>(SaveKeyConsts::CheckOpening, true);
  data->SaveData<std::string>(SaveKeyConsts::Localize, "SChinese");
  // Cleared after the writes, so the count below speaks for the three reads alone.
  log.Clear();
  EXPECT_EQ(data->GetData<int>(SaveKeyConsts::ClearStageId), 5);
  EXPECT_TRUE(data->GetData<bool>(SaveKeyConsts::CheckOpening));
  EXPECT_EQ(data->GetData<std::string>(SaveKeyConsts::Localize), "SChinese");
  EXPECT_EQ(DefaultLines(), 0u);
}

TEST_F(DataManagerTest, AStageIdOrCountThatIsNoneReadsAsZeroAndSaysSo) {
  // A negative, a fraction or a number past int's range: none was written by the game, and
  // each would lock stage 1 for good.
  for (const char* value : {"-5", "1e10", "2.5", "-2147483649"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Reload reads it. The range cases lie outside int on both sides: 1e10 is above 2147483647 and
    // -2147483649 is one below the minimum.
    std::ofstream(kz::SaveStore::FilePath(), std::ios::trunc) << R"({"ClearStageId":{"type":"int","value":)" << value << "}}";
    kz::SaveStore::Reload();
    // Each round needs an empty log, or the line of an earlier value would satisfy the check for
    // this one.
    log.Clear();
    EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::ClearStageId), 0) << value;
    EXPECT_TRUE(log.Contains("ClearStageId")) << value;
  }
}

TEST_F(DataManagerTest, WritesReachTheFileAtOnce) {
  // The value is read after a reload, so it must come from the file and not from what the store
  // still held in memory.
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::StageId, 7);
  kz::SaveStore::Reload();  // as a new run would
  EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId), 7);
}

TEST_F(DataManagerTest, DeleteMakesTheKeyAbsentAgain) {
  DataManager* data = DataManager::Instance();
  data->SaveData<std::string>(SaveKeyConsts::Stage01From, "Method");
  data->DeleteData(SaveKeyConsts::Stage01From);
  // The default line logged below must come from the read after the deletion.
  log.Clear();
  EXPECT_EQ(data->GetData<std::string>(SaveKeyConsts::Stage01From), "");
  EXPECT_EQ(DefaultLines(), 1u);
}

TEST_F(DataManagerTest, SaveUtilsReadsNoneForAnAbsentKeyWithoutALogLine) {
  // Without a type argument LoadData reads a string; other types are named explicitly.
  EXPECT_EQ(SaveUtils::LoadData("HintOpen"), std::nullopt);
  EXPECT_EQ(SaveUtils::LoadData<int>("StageId"), std::nullopt);
  EXPECT_EQ(DefaultLines(), 0u);
  // SaveUtils takes the value first and the key second, the reverse of DataManager::SaveData.
  SaveUtils::SaveData(std::string("{\"a\":1}"), "HintOpen");
  SaveUtils::SaveData<int>(3, "StageId");
  EXPECT_EQ(SaveUtils::LoadData("HintOpen"), "{\"a\":1}");
  EXPECT_EQ(SaveUtils::LoadData<int>("StageId"), 3);
  // The same facility as DataManager's.
  EXPECT_EQ(DataManager::Instance()->GetData<int>("StageId"), 3);
  SaveUtils::DeleteData("StageId");
  EXPECT_EQ(SaveUtils::LoadData<int>("StageId"), std::nullopt);
}

TEST(HintOpenStatusText, IsCompactWithMembersInDeclarationOrder) {
  HintOpenStatusList list;
  list.hintOpenStatusList = {{0, 1}, {7, 2}};
  // Compared as text, not as parsed JSON, so a space or a change in member order fails the test.
  EXPECT_EQ(list.ToJson(),
            R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":7,"stageOpenIndex":2}]})");
  // An empty list still writes its member, which keeps the text readable as a list with no
  // entries.
  EXPECT_EQ(HintOpenStatusList{}.ToJson(), R"({"hintOpenStatusList":[]})");
}

TEST(HintOpenStatusText, ReadsBackWhatItWrote) {
  HintOpenStatusList list;
  // The stage ids are out of order on purpose: reading must keep the order of the entries and not
  // sort them.
  list.hintOpenStatusList = {{7, 1}, {0, 1}, {19, 3}};
  auto back = HintOpenStatusList::FromJson(list.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->hintOpenStatusList, list.hintOpenStatusList);
}

TEST(HintOpenStatusText, EmptyOrBrokenTextReadsAsNone) {
  // These tests don't use the save fixture, so they capture the log themselves.
  kztest::LogCapture log;
  EXPECT_EQ(HintOpenStatusList::FromJson(""), std::nullopt);
  EXPECT_EQ(HintOpenStatusList::FromJson("{\"hintOpenStatusList\":[{"), std::nullopt);
  EXPECT_TRUE(log.Contains("HintOpen is not a valid hint list"));
}

TEST(HintOpenStatusText, ADamagedEntryCostsOnlyThatEntryAndATopLevelListIsRefused) {
  kztest::LogCapture log;
  auto back = HintOpenStatusList::FromJson(
      R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":"x"},{"stageId":7,"stageOpenIndex":2}]})");
  ASSERT_TRUE(back);
  // The middle entry has a text for its id and no index at all. It is dropped and its neighbours
  // keep their order.
  EXPECT_EQ(back->hintOpenStatusList, (std::vector<HintOpenStatus>{{0, 1}, {7, 2}}));
  EXPECT_TRUE(log.Contains("HintOpen: an unreadable entry is left out"));
  // The text is valid JSON, but a bare array has no hintOpenStatusList member to read.
  EXPECT_EQ(HintOpenStatusList::FromJson("[1,2]"), std::nullopt);
}

TEST(HintOpenStatusText, NumbersOutOfRangeCostTheirEntry) {
  kztest::LogCapture log;
  auto back = HintOpenStatusList::FromJson(
      R"({"hintOpenStatusList":[{"stageId":-1,"stageOpenIndex":1},{"stageId":3,"stageOpenIndex":1e10},)"
      R"({"stageId":2.5,"stageOpenIndex":1},{"stageId":4,"stageOpenIndex":-3},{"stageId":5,"stageOpenIndex":2}]})");
  ASSERT_TRUE(back);
  // Four of the five entries fall out: a negative id, an index of 1e10, a fractional id and a
  // negative index. Just {5, 2} has both numbers in range.
  EXPECT_EQ(back->hintOpenStatusList, (std::vector<HintOpenStatus>{{5, 2}}));
}
