/*
 * Builds a table of lambdas for CVCoreUtils::JAVA_CLASS and hands it to the Java bridge during
 * static initialisation. Each lambda picks its arguments by position, works through a helper or a
 * kz service, and wraps the result in a JavaValue. Failures found by the helpers leave as a
 * JavaException whose text starts with a Java exception name. The state kept here between calls is
 * the machine id path, guarded by a mutex and looked up anew for each device id request, so a path
 * set after registration still counts.
 */
#include "framework/native/CVCoreUtilsDesktop.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "framework/native/CVCoreUtils.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/device/Application.h"
#include "platform/device/JavaBridge.h"
#include "platform/log/Log.h"

namespace {
namespace fs = std::filesystem;
using kz::JavaArgs;
using kz::JavaBridge::Arg;
using kz::JavaException;
using kz::JavaValue;

// Mixed into the machine id so that the identifier is ours alone and the raw machine id never
// leaves the machine. Not a secret.
constexpr const char* kDeviceIdSalt = "kuzaro/device-id/1";

std::mutex gMachineIdMutex;
std::string gMachineIdFile;

// Returns the first line of the first candidate that still has text once trailing blanks are cut;
// an unreadable or blank file passes the turn to the next. A path set through SetMachineIdFile
// replaces the default pair, so the defaults are not tried after it.
std::string ReadMachineId() {
  std::vector<std::string> candidates;
  {
    // The lock covers only the copy of the path; the file is read after it is released.
    std::lock_guard lock(gMachineIdMutex);
    if (!gMachineIdFile.empty()) candidates.push_back(gMachineIdFile);
  }
  if (candidates.empty()) candidates = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
  for (const auto& path : candidates) {
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id)) {
      while (!id.empty() && (id.back() == '\r' || id.back() == ' ' || id.back() == '\t')) id.pop_back();
      if (!id.empty()) return id;
    }
  }
  throw JavaException("java.lang.SecurityException: no device identifier available");
}

// Cuts the digest before the hex conversion, so the text has two digits per kept byte: 16 of
// SHA-256's 32 bytes give 32 digits.
std::string Sha256Hex(const std::string& data, std::size_t bytes) {
  auto digest = kz::Digest::Compute(kz::Digest::Algorithm::Sha256, data);
  if (!digest) throw JavaException("java.security.DigestException: SHA-256 failed");
  if (digest->size() > bytes) digest->resize(bytes);
  return kz::Digest::Hex(*digest);
}

// The packaged file under the assets folder; refuses names that would lead out of it.
std::string ReadAsset(const std::string& fileName) {
  fs::path root = fs::weakly_canonical(fs::path(kz::Application::assetsPath()));
  // A trailing slash leaves an empty last component in root, which would match nothing in the
  // comparison below.
  if (root.filename().empty()) root = root.parent_path();  // "assets/" names the same folder
  const fs::path relative = fs::path(fileName).lexically_normal();
  // Normalising has folded the inner steps, so a climb out can only show at the front: "a/../../b"
  // becomes "../b", while "a/../b" becomes "b". The empty test must stay first, since an empty
  // path has no first component to dereference.
  if (fileName.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..") {
    kz::Debug::LogWarning("[CVCoreUtils] refused asset path outside the assets folder: " + fileName);
    throw JavaException("java.io.FileNotFoundException: " + fileName);
  }
  // Symbolic links inside the folder must not lead out of it either.
  const fs::path full = fs::weakly_canonical(root / relative);
  // Compares whole components, not characters: with root /data/assets, the path
  // /data/assets2/a.txt stops at the last root component and is refused. Only a full path that
  // begins with all of root brings rootEnd to the end.
  auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (rootEnd != root.end()) {
    kz::Debug::LogWarning("[CVCoreUtils] refused asset path outside the assets folder: " + fileName);
    throw JavaException("java.io.FileNotFoundException: " + fileName);
  }
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) throw JavaException("java.io.FileNotFoundException: " + fileName);
  std::ifstream in(full, std::ios::binary);
  if (!in) throw JavaException("java.io.IOException: cannot read " + fileName);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

kz::JavaClassDefinition Definition() {
  kz::JavaClassDefinition d;
  // The dialog, share and asset methods read their arguments from index 1 and leave index 0
  // unread; the Base64 pair reads index 0.
  d.staticMethods["showAlertDialog"] = [](const JavaArgs& a) {
    const auto title = Arg<std::string>(a, 1);
    const auto desc = Arg<std::string>(a, 2);
    kz::Debug::LogWarning("[" + title + "]" + desc);
    kz::DesktopNative::PresentAlert(title, desc);
    return JavaValue();
  };
  d.staticMethods["openShareDialog"] = [](const JavaArgs& a) {
    const auto text = Arg<std::string>(a, 1);
    const auto imagePath = Arg<std::string>(a, 2);
    // A missing clipboard is only logged; the share panel is presented either way.
    if (!kz::DesktopNative::WriteClipboard(text))
      kz::Debug::Log("[CVCoreUtils] no clipboard on this front end; the share text was not copied");
    kz::Debug::Log("[CVCoreUtils] share picture: " + imagePath + " text: " + text);
    kz::DesktopNative::PresentShare(imagePath, text);
    return JavaValue();
  };
  d.staticMethods["readTextFileFromAssets"] = [](const JavaArgs& a) {
    return JavaValue(ReadAsset(Arg<std::string>(a, 1)));
  };
  d.staticMethods["encodeBase64"] = [](const JavaArgs& a) { return JavaValue(kz::Base64::Encode(Arg<std::string>(a, 0))); };
  d.staticMethods["decodeBase64"] = [](const JavaArgs& a) {
    auto bytes = kz::Base64::Decode(Arg<std::string>(a, 0));
    if (!bytes) throw JavaException("java.lang.IllegalArgumentException: bad base-64");
    return JavaValue(std::string(bytes->begin(), bytes->end()));
  };
  d.staticMethods["getDeviceCRC"] = [](const JavaArgs&) {
    return JavaValue(Sha256Hex(std::string(kDeviceIdSalt) + ":" + ReadMachineId(), 16));
  };
  d.staticMethods["getAppName"] = [](const JavaArgs&) { return JavaValue(kz::Application::productName()); };
  d.staticMethods["getAppVersion"] = [](const JavaArgs&) { return JavaValue(kz::Application::version()); };
  d.staticMethods["isDebugVersion"] = [](const JavaArgs&) { return JavaValue(kz::Application::isDebugBuild()); };
  return d;
}

// The comma expression runs Register for its effect and stores true.
const bool gRegistered = (CVCoreUtilsDesktop::Register(), true);
}  // namespace

namespace CVCoreUtilsDesktop {
void Register() { kz::JavaBridge::RegisterClass(CVCoreUtils::JAVA_CLASS, Definition()); }

void SetMachineIdFile(const std::string& path) {
  std::lock_guard lock(gMachineIdMutex);
  gMachineIdFile = path;
}
}  // namespace CVCoreUtilsDesktop
