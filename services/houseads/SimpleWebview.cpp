#include "services/houseads/SimpleWebview.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

SimpleWebview::LentroGameAdConf SimpleWebview::ParseGameAdConf(const std::string& text) {
  LentroGameAdConf conf;
  std::string_view body = text;
  // Files saved by Windows editors start with a byte-order mark; the JSON reader rejects it.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  if (body.empty()) return conf;
  try {
    auto root = nlohmann::json::parse(body);
    if (!root.is_object()) return conf;
    auto it = root.find("IsShowable");
    if (it != root.end() && it->is_boolean()) conf.IsShowable = it->get<bool>();
  } catch (const nlohmann::json::exception& e) {
    kz::Debug::Log(std::string(kGameAdConfFile) + " is not readable, the panel stays on: " + e.what());
  }
  return conf;
}

SimpleWebview::LentroGameAdConf SimpleWebview::ReadGameAdConf() {
  return ParseGameAdConf(ReadPackagedText(kGameAdConfFile));
}

std::string SimpleWebview::ReadPackagedText(const std::string& fileName) {
  // Only bare file names: the name must not reach outside the package.
  if (fileName.empty() || fileName.find('/') != std::string::npos ||
      fileName.find('\\') != std::string::npos || fileName == "." || fileName == "..")
    return "";
  std::ifstream in(kz::Application::assetsPath() + "/" + fileName, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool SimpleWebview::IsLandscape() { return kz::Screen::width() > kz::Screen::height(); }

std::string SimpleWebview::GetRuntimePlatform() {
  return kz::Application::platform() == kz::RuntimePlatform::Android ? "android" : "ios";
}

std::string SimpleWebview::PlatformKey(kz::RuntimePlatform platform) {
  return platform == kz::RuntimePlatform::IPhonePlayer ? "ios" : "android";
}
