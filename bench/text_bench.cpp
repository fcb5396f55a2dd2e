// Text layout benchmarks: laying out a hint row's label (the renderer's fitting with the real
// font, as when a label is first drawn), and the line breaking alone with a fixed-width font.
// The texts are every stage hint in the four languages, from the shipped string tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/sdl/Renderer.h"
#include "platform/ui/LineBreak.h"
#include "platform/ui/UI.h"

namespace {

std::vector<std::string> HintTexts() {
  std::vector<std::string> texts;
  for (const char* folder : {"Ja", "En", "ZhCN", "ZhTW"}) {
    std::ifstream in(std::filesystem::path(KUZARO_SOURCE_ASSETS) / "Resources" / "ScriptableObjects" /
                     (std::string("loc_") + folder + ".json"));
    const auto table = nlohmann::json::parse(in);
    for (auto& [id, text] : table.items()) {
      if (id.rfind("HINT_STAGE", 0) != 0) continue;
      std::string s = text.get<std::string>();
      for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
      texts.push_back(s);
    }
  }
  return texts;
}

// One label of the hint dialog's rows: 520 x 145, five ruled lines, shrinking down to 18.
void BM_FitHintLabel(benchmark::State& state) {
  const auto texts = HintTexts();
  kz::sdl::TextMeasure measure;
  if (!measure.ok()) {
    state.SkipWithError("no font");
    return;
  }
  kz::Text label;
  label.fontSize = 23;
  label.minFontSize = 18;
  label.lineHeight = 29;
  label.padding = {16, 0};
  size_t i = 0;
  for (auto _ : state) {
    label.text = texts[i++ % texts.size()];
    benchmark::DoNotOptimize(measure.LayOut(label, 520, 145));
  }
  state.SetLabel(std::to_string(texts.size()) + " hint texts");
}
BENCHMARK(BM_FitHintLabel)->Unit(benchmark::kMicrosecond);

void BM_BreakLinesOnly(benchmark::State& state) {
  const auto texts = HintTexts();
  const kz::text::MeasureFn width = [](std::string_view s) {
    int w = 0;
    for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) w += c >= 0xE0 ? 23 : 12;
    return w;
  };
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kz::text::BreakLines(texts[i++ % texts.size()], 488, width));
}
BENCHMARK(BM_BreakLinesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
