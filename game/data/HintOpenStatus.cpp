/*
 * Turns the opened-hint list into JSON text and back. Reading is tolerant: each entry is checked
 * by ReadIndex on its own, and a bad one is logged and dropped while the others stay. Text that
 * does not parse, or is not a JSON object, yields an empty optional, which callers can tell from a
 * list without entries.
 */
#include "game/data/HintOpenStatus.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/native/FrameworkUtils.h"
#include "platform/log/Log.h"

std::string HintOpenStatusList::ToJson() const {
  // Starting from array() makes an empty list come out as [] and not as null.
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

namespace {
// A stage index or a count of open hints: a whole number from 0 to INT_MAX (0 when absent).
bool ReadIndex(const nlohmann::json& entry, const char* name, int& out) {
  if (!entry.is_object()) return false;
  auto it = entry.find(name);
  // An entry {"stageId":7} is therefore accepted, as stage 7 with no hint open.
  if (it == entry.end()) {
    out = 0;
    return true;
  }
  if (!it->is_number_integer()) return false;
  // The range is tested in the type the parser chose, before narrowing to int: 2147483647 passes,
  // 2147483648 and -1 do not. Reading a huge unsigned number as signed first could wrap it.
  if (it->is_number_unsigned() ? it->get<std::uint64_t>() > std::uint64_t(INT_MAX)
                               : it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > INT_MAX)
    return false;
  out = it->get<int>();
  return true;
}
}  // namespace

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
          if (!ReadIndex(e, "stageId", s.stageId) || !ReadIndex(e, "stageOpenIndex", s.stageOpenIndex)) {
            kz::Debug::LogError(std::string("HintOpen: an unreadable entry is left out: ") + e.dump());
            continue;
          }
          out.hintOpenStatusList.push_back(s);
        } catch (const std::exception& ex) {
          kz::Debug::LogError(std::string("HintOpen: an unreadable entry is left out: ") + e.dump());
        }
      }
    // An object whose list is absent or not an array also arrives here and reads as an empty list,
    // not as none.
    return out;
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("HintOpen is not a valid hint list: ") + e.what());
    return std::nullopt;
  }
}
