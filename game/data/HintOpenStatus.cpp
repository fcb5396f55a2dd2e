#include "game/data/HintOpenStatus.h"

#include <nlohmann/json.hpp>

#include "framework/native/FrameworkUtils.h"
#include "platform/log/Log.h"

std::string HintOpenStatusList::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& s : hintOpenStatusList) {
    nlohmann::ordered_json e;
    e["stageId"] = s.stageId;
    e["stageOpenIndex"] = s.stageOpenIndex;
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json j;
  j["hintOpenStatusList"] = std::move(list);
  return FrameworkUtils::JsonSerialize(j, false);
}

std::optional<HintOpenStatusList> HintOpenStatusList::FromJson(const std::string& text) {
  try {
    auto j = FrameworkUtils::JsonDeserialize<nlohmann::json>(text);
    if (!j) return std::nullopt;
    HintOpenStatusList out;
    if (!j->is_object()) {
      kz::Debug::LogError("HintOpen is not a valid hint list: " + text);
      return std::nullopt;
    }
    // One damaged entry costs only that entry: hints opened by watching videos stay open.
    if (j->contains("hintOpenStatusList") && (*j)["hintOpenStatusList"].is_array())
      for (auto& e : (*j)["hintOpenStatusList"]) {
        try {
          HintOpenStatus s;
          s.stageId = e.value("stageId", 0);
          s.stageOpenIndex = e.value("stageOpenIndex", 0);
          out.hintOpenStatusList.push_back(s);
        } catch (const std::exception& ex) {
          kz::Debug::LogError(std::string("HintOpen: an unreadable entry is left out: ") + e.dump());
        }
      }
    return out;
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("HintOpen is not a valid hint list: ") + e.what());
    return std::nullopt;
  }
}
