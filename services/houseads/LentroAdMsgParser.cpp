#include "services/houseads/LentroAdMsgParser.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace {
using Json = nlohmann::json;

std::string StringMember(const Json& obj, const char* name, const std::string& fallback) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}
}  // namespace

SimpleWebview::WebAdInfo LentroAdMsgParser::ParseJson(std::string_view msg, std::string* error) {
  if (error) error->clear();
  SimpleWebview::WebAdInfo info;
  if (msg.empty() || msg.front() != '{') return info;

  Json root;
  try {
    root = kz::JsonText::Parse<Json>(msg);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return info;
  }

  SimpleWebview::WebAdInfo parsed;
  parsed.Layout = StringMember(root, "Layout", parsed.Layout);
  parsed.cfg_show_rate = StringMember(root, "cfg_show_rate", parsed.cfg_show_rate);
  if (auto items = root.find("Items"); items != root.end() && items->is_array()) {
    for (const auto& entry : *items) {
      // An entry that is not an object still counts as an item, with empty members, as
      // record-based readers treat it; its picture fetch then fails and it is skipped.
      SimpleWebview::WebAdInfo::AdItem item;
      if (entry.is_object()) {
        item.Link = StringMember(entry, "Link", "");
        item.Image = StringMember(entry, "Image", "");
      }
      parsed.Items.push_back(std::move(item));
    }
  }
  return parsed;
}
