// Every text label of the game's content, with every text it can show in each of the four
// languages, fits inside its rectangle less its padding, laid out by the renderer's own rules
// and font. Texts come from the label itself, from its TextManager's id, and for the labels
// the code fills: the hint rows (every hint of every stage), the sponsored card, the notice
// panel (privacy, controls) and the recommendation panel's title and close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "game/defs/LocalizeConsts.h"
#include "game/hints/HintConsts.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/ui/UI.h"
#include "services/ads/plugins/SponsoredAdPanel.h"
#include "services/houseads/SimpleWebview.h"
#include "game/ShellTestSupport.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads the scene and template JSON directly, gathers the Text components with their computed
// rectangles and has the renderer's measuring code lay them out per language. CollectLabels walks
// the object trees, with SizeOf resolving sizes from the screen downwards; the test then attaches
// string ids to the labels that code fills, and measures each text with the settings Fill copies.
// The folder names listed here tie the steps together: they pick the string table's file, key the
// loaded tables and select the ad panels' texts.
const char* const kFolders[] = {"Ja", "En", "ZhCN", "ZhTW"};

// Keyed by folder, then by string id. A missing or broken file makes json::parse throw, so the
// test fails instead of measuring nothing.
std::map<std::string, std::map<std::string, std::string>> LoadTables() {
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const char* folder : kFolders) {
    std::ifstream in(fs::path(shelltest::GameAssets()) / "Resources" / "ScriptableObjects" /
                     (std::string("loc_") + folder + ".json"));
    json j = json::parse(in);
    for (auto& [id, text] : j.items()) {
      std::string s = text.get<std::string>();
      // Turns a written backslash and n into a real line break, so the layout sees the extra line.
      // The search goes on at at + 1, just past the one character that replaced two.
      for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
      tables[folder][id] = s;
    }
  }
  return tables;
}

// An absent key falls back to the value kz::Text already has, so the component's own defaults
// apply; only an absent text becomes empty. Of the outline's colour only the alpha, element 3, is
// taken over.
void Fill(kz::Text& t, const json& c) {
  t.text = c.value("text", std::string());
  t.fontSize = c.value("fontSize", t.fontSize);
  t.wrap = c.value("wrap", t.wrap);
  t.lineSpacing = c.value("lineSpacing", t.lineSpacing);
  t.bold = c.value("bold", t.bold);
  t.outlineWidth = c.value("outlineWidth", t.outlineWidth);
  if (c.contains("outlineColor")) t.outlineColor.a = c["outlineColor"].at(3).get<float>();
  if (c.contains("padding")) t.padding = {c["padding"].at(0).get<float>(), c["padding"].at(1).get<float>()};
  t.minFontSize = c.value("minFontSize", t.minFontSize);
  t.lineHeight = c.value("lineHeight", t.lineHeight);
}

// The rectangle's size as the engine computes it: size plus the anchors' share of the parent's.
kz::Vector2 SizeOf(const json& node, kz::Vector2 parent) {
  // Without a rect, or for keys it lacks, a node is 100 by 100 with both anchors in the middle, so
  // the parent adds nothing.
  kz::Vector2 size{100, 100}, aMin{0.5f, 0.5f}, aMax{0.5f, 0.5f};
  if (node.contains("rect")) {
    const json& r = node["rect"];
    if (r.contains("size")) size = {r["size"][0].get<float>(), r["size"][1].get<float>()};
    if (r.contains("anchorMin")) aMin = {r["anchorMin"][0].get<float>(), r["anchorMin"][1].get<float>()};
    if (r.contains("anchorMax")) aMax = {r["anchorMax"][0].get<float>(), r["anchorMax"][1].get<float>()};
    // Overrides any size and anchors read above: the node gets exactly its parent's size.
    if (r.value("stretch", false)) size = {0, 0}, aMin = {0, 0}, aMax = {1, 1};
  }
  // A width of -40 with anchors 0 and 1 in a 640 wide parent gives -40 + 1 * 640 = 600. Equal
  // anchors leave the size as written.
  return {size.x + (aMax.x - aMin.x) * parent.x, size.y + (aMax.y - aMin.y) * parent.y};
}

struct Label {
  // File name, colon and the object names from the root down, as in
  // "NoticePanel.json:/DesktopNoticePanel/Frame/Title". The test finds labels by this text, so
  // renaming an object breaks the match.
  std::string where;
  json text;  // the Text component as written
  kz::Vector2 size;
  std::vector<std::string> ids;  // string-table ids it shows, besides its own text
};

std::vector<Label> CollectLabels() {
  std::vector<fs::path> files;
  // Scenes and every template under the resources (the string tables hold no objects).
  const fs::path tables = fs::path(shelltest::GameAssets()) / "Resources" / "ScriptableObjects";
  for (const auto& dir : {fs::path(shelltest::GameAssets()) / "Scenes", fs::path(shelltest::GameAssets()) / "Resources"})
    for (auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".json" && e.path().parent_path() != tables)
        files.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the order of labels, and with it Find's
  // first match, the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<Label> labels;
  for (const auto& f : files) {
    std::ifstream in(f);
    json j = json::parse(in);
    // A std::function because the lambda calls itself, handing its own path and size to the
    // children as their parent's.
    std::function<void(const json&, const std::string&, kz::Vector2)> walk = [&](const json& node, const std::string& path,
                                                                                kz::Vector2 parent) {
      const std::string here = path + "/" + node.value("name", std::string("?"));
      const kz::Vector2 size = SizeOf(node, parent);
      const json* text = nullptr;
      std::vector<std::string> ids;
      // A const lvalue like node["components"], so the conditional below yields a reference. A
      // temporary copy would die with the loop and leave text dangling.
      static const json kNone = json::array();
      for (const auto& c : node.contains("components") ? node["components"] : kNone) {
        const std::string type = c.value("type", "");
        if (type == "Text") text = &c;
        if (type == "TextManager" && c.contains("localizeTextEnum")) {
          // The file may give the enum by name or by number, so both are compared. A value without
          // a text id adds nothing.
          for (const auto& [name, value] : kz::EnumNames<LocalizeTextEnums>::list())
            if (c["localizeTextEnum"] == name || c["localizeTextEnum"] == value)
              if (auto id = LocalizeTextConsts::TextId(static_cast<LocalizeTextEnums>(value))) ids.push_back(*id);
        }
      }
      // Waits until the components are all read, so the ids are complete whether TextManager
      // stands before or after Text. The JSON is copied, as j is gone after this file.
      if (text) labels.push_back({f.filename().string() + ":" + here, *text, size, ids});
      if (node.contains("children"))
        for (const auto& ch : node["children"]) walk(ch, here, size);
    };
    const kz::Vector2 screen{640, 1136};
    for (const auto& o : j.value("objects", json::array())) walk(o, "", screen);
    if (j.contains("root")) walk(j["root"], "", screen);
  }
  return labels;
}

// Gives the first label whose path ends in suffix, or null. The pointer goes into the vector and
// holds only while no label is added or removed; the test just extends the ids inside labels. The
// size check comes first because the subtraction would wrap for a shorter path.
Label* Find(std::vector<Label>& labels, const std::string& suffix) {
  for (auto& l : labels)
    if (l.where.size() >= suffix.size() && l.where.compare(l.where.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &l;
  return nullptr;
}

}  // namespace

TEST(TextFit, EveryLabelFitsItsBoxInEveryLanguage) {
  kz::sdl::TextMeasure measure;
  ASSERT_TRUE(measure.ok()) << "the font " << kz::sdl::DefaultFontPath() << " is missing";
  const auto tables = LoadTables();
  std::vector<Label> labels = CollectLabels();
  // If the walk found nothing, the loops below would pass without measuring a single text.
  ASSERT_GT(labels.size(), 10u);

  // The labels the code fills.
  std::vector<std::string> hintIds;
  for (const auto& stage : HintConsts::StageHintList()) hintIds.insert(hintIds.end(), stage.begin(), stage.end());
  int hintRows = 0;
  for (auto& l : labels)
    if (l.where.find("Stage.json:/StageSceneController/HintDialog/") == 0 && l.where.find("/HintText") != std::string::npos) {
      l.ids.insert(l.ids.end(), hintIds.begin(), hintIds.end());
      ++hintRows;
    }
  // A renamed row would otherwise drop the hints from the check unnoticed.
  EXPECT_EQ(hintRows, 3);
  Label* noticeTitle = Find(labels, "NoticePanel.json:/DesktopNoticePanel/Frame/Title");
  Label* noticeText = Find(labels, "NoticePanel.json:/DesktopNoticePanel/Frame/Message");
  ASSERT_TRUE(noticeTitle && noticeText);
  noticeTitle->ids.insert(noticeTitle->ids.end(), {"PRIVACY_TITLE", "CONTROLS_TITLE"});
  noticeText->ids.insert(noticeText->ids.end(), {"PRIVACY_TEXT", "CONTROLS_TEXT"});
  std::vector<Label*> webTitles, webCloses;
  for (auto& l : labels) {
    if (l.where.find("/WebViewPanel/TitleText") != std::string::npos) webTitles.push_back(&l);
    if (l.where.find("/CloseButton/CloseButtonText") != std::string::npos) webCloses.push_back(&l);
  }
  EXPECT_EQ(webTitles.size(), 2u);  // portrait and landscape
  EXPECT_EQ(webCloses.size(), 2u);
  Label* title = Find(labels, "SponsoredPanel.json:/SponsoredPanel/Card/Title");
  Label* subtitle = Find(labels, "SponsoredPanel.json:/SponsoredPanel/Card/Subtitle");
  ASSERT_TRUE(title && subtitle);

  int checked = 0;
  for (const char* folder : kFolders) {
    // t.text is set after Fill, which has just written the label's own text there. An empty text
    // returns before it is counted.
    auto check = [&](const Label& l, const std::string& text) {
      if (text.empty()) return;
      kz::Text t;
      Fill(t, l.text);
      t.text = text;
      const kz::sdl::LabelLayout lay = measure.LayOut(t, l.size.x, l.size.y);
      ++checked;
      std::string lines;
      for (const auto& s : lay.lines) lines += "\n    | " + s;
      EXPECT_TRUE(lay.fits) << l.where << " [" << folder << "] at " << lay.fontSize << " px: " << lay.width << " x "
                            << lay.height << " in " << lay.boxWidth << " x " << lay.boxHeight << lines;
    };
    for (const auto& l : labels) {
      check(l, l.text.value("text", std::string()));
      for (const auto& id : l.ids) {
        auto it = tables.at(folder).find(id);
        // Fatal, because the next line reads through the iterator.
        ASSERT_NE(it, tables.at(folder).end()) << id << " is missing from loc_" << folder;
        check(l, it->second);
      }
    }
    // The recommendation panel speaks the device's language: one tag for each of its texts.
    const std::string tag = std::string(folder) == "Ja"     ? "ja"
                            : std::string(folder) == "ZhCN" ? "zh-Hans"
                            : std::string(folder) == "ZhTW" ? "zh-Hant"
                                                            : "en";
    const auto [webTitle, webClose] = SimpleWebview::TextsForLanguage(tag);
    for (Label* l : webTitles) check(*l, webTitle);
    for (Label* l : webCloses) check(*l, webClose);
    check(*title, SponsoredAdPanel::Title(folder));
    check(*subtitle, SponsoredAdPanel::Subtitle(folder));
  }
  // A floor for the four languages together, so labels or ids that stop being found show up even
  // when the rest fits.
  EXPECT_GT(checked, 300);
}
