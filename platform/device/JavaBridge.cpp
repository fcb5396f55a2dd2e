/*
 * Stands in for Java on the desktop: classes are tables of C++ functions looked up by name, and
 * failures throw JavaException with Java's own error names. Calls fetch a class definition from a
 * shared registry, find the member and run it. Beside this, DesktopNative keeps one replaceable
 * hook for each desktop service, such as alerts or the clipboard. Both halves hold their mutex
 * only while fetching, and run the fetched function unlocked.
 */
#include "platform/device/JavaBridge.h"

#include <mutex>

namespace kz {
namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const JavaClassDefinition>> classes;

  // The player class exists from the start, so CurrentActivity works before anything is
  // registered. No class is registered for the activity itself: calling a method on it throws
  // ClassNotFoundException until someone adds ActivityClass.
  Registry() {
    JavaClassDefinition player;
    JavaObject activity(JavaBridge::ActivityClass);
    // The activity is made once and captured by value, so each read of the field hands out a copy
    // of that one object.
    player.staticFields["currentActivity"] = [activity] { return JavaValue(activity); };
    classes[JavaBridge::PlayerClass] = std::make_shared<const JavaClassDefinition>(std::move(player));
  }

  // Returns shared ownership, so a definition stays valid for a running call even if its class is
  // replaced or unregistered meanwhile, possibly by that very call.
  std::shared_ptr<const JavaClassDefinition> Find(const std::string& className) {
    std::lock_guard lock(mutex);
    auto it = classes.find(className);
    if (it == classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
    return it->second;
  }
};
Registry& R() {
  static Registry r;
  return r;
}

struct Hooks {
  std::mutex mutex;
  DesktopNative::AlertPresenter alert;
  DesktopNative::ClipboardWriter clipboard;
  DesktopNative::SharePresenter share;
  DesktopNative::ScreenCapturer capture;
  DesktopNative::PictureEncoder encode;
};
Hooks& H() {
  static Hooks h;
  return h;
}

// The case numbers are positions of the alternatives in JavaValue; reordering those would make
// cast errors name the wrong type.
const char* KindName(const JavaValue& v) {
  switch (v.index()) {
    case 0: return "null";
    case 1: return "boolean";
    case 2: return "int";
    case 3: return "long";
    case 4: return "float";
    case 5: return "double";
    case 6: return "java.lang.String";
    default: return "java.lang.Object";
  }
}
}  // namespace

const std::string& JavaObject::ClassName() const {
  // The static empty string gives a null object something lasting to return by reference.
  static const std::string none;
  return rep_ ? rep_->className : none;
}

namespace java_detail {
void ThrowCast(const char* wanted, const JavaValue& got) {
  throw JavaException(std::string("java.lang.ClassCastException: ") + KindName(got) + " cannot be cast to " + wanted);
}
}  // namespace java_detail

namespace JavaBridge {
void RegisterClass(const std::string& className, JavaClassDefinition definition) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  // Registering a name again replaces the whole definition; members of the old one are not merged
  // in.
  r.classes[className] = std::make_shared<const JavaClassDefinition>(std::move(definition));
}

void UnregisterClass(const std::string& className) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.classes.erase(className);
}

bool HasClass(const std::string& className) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.classes.count(className) != 0;
}

JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
  // def must outlive the call, because it points into its method table. The registry lock is
  // already released, so the method may use the bridge itself.
  auto def = R().Find(className);
  auto it = def->staticMethods.find(method);
  if (it == def->staticMethods.end())
    throw JavaException("java.lang.NoSuchMethodError: no static method " + className + "." + method);
  return it->second(args);
}

JavaValue GetStatic(const std::string& className, const std::string& field) {
  auto def = R().Find(className);
  auto it = def->staticFields.find(field);
  if (it == def->staticFields.end())
    throw JavaException("java.lang.NoSuchFieldError: no static field " + className + "." + field);
  return it->second();
}

JavaValue Call(const JavaObject& self, const std::string& method, const JavaArgs& args) {
  // Checked before the lookup; otherwise a null object would be reported as a class that was not
  // found, under an empty name.
  if (self.IsNull()) throw JavaException("java.lang.NullPointerException: call of " + method + " on null");
  auto def = R().Find(self.ClassName());
  // Only the object's exact class is searched. There is no superclass to fall back on, so
  // inherited methods must be registered on each class.
  auto it = def->methods.find(method);
  if (it == def->methods.end())
    throw JavaException("java.lang.NoSuchMethodError: no method " + self.ClassName() + "." + method);
  return it->second(self, args);
}

// Goes through the registry like any other read, so a replacement for PlayerClass must keep a
// currentActivity field or this throws NoSuchFieldError.
JavaObject CurrentActivity() { return java_detail::FromJava<JavaObject>(GetStatic(PlayerClass, "currentActivity")); }
}  // namespace JavaBridge

namespace DesktopNative {
void SetAlertPresenter(AlertPresenter presenter) {
  std::lock_guard lock(H().mutex);
  H().alert = std::move(presenter);
}
// The hook is copied under the lock and called after it is released: it may take long or install
// another hook, and with the lock held the latter would deadlock. True means only that a hook was
// there to be called.
bool PresentAlert(const std::string& title, const std::string& message) {
  AlertPresenter hook;
  {
    std::lock_guard lock(H().mutex);
    hook = H().alert;
  }
  if (!hook) return false;
  hook(title, message);
  return true;
}

void SetClipboardWriter(ClipboardWriter writer) {
  std::lock_guard lock(H().mutex);
  H().clipboard = std::move(writer);
}
bool WriteClipboard(const std::string& text) {
  ClipboardWriter hook;
  {
    std::lock_guard lock(H().mutex);
    hook = H().clipboard;
  }
  // Here the hook reports its own success, so false covers both no hook and a failed write. Screen
  // capture and picture encoding answer the same way.
  return hook && hook(text);
}

void SetSharePresenter(SharePresenter presenter) {
  std::lock_guard lock(H().mutex);
  H().share = std::move(presenter);
}
bool PresentShare(const std::string& imagePath, const std::string& text) {
  SharePresenter hook;
  {
    std::lock_guard lock(H().mutex);
    hook = H().share;
  }
  if (!hook) return false;
  hook(imagePath, text);
  return true;
}
void SetScreenCapturer(ScreenCapturer capturer) {
  std::lock_guard lock(H().mutex);
  H().capture = std::move(capturer);
}
bool CaptureScreenToJpeg(const std::string& jpegPath) {
  ScreenCapturer hook;
  {
    std::lock_guard lock(H().mutex);
    hook = H().capture;
  }
  return hook && hook(jpegPath);
}

void SetPictureEncoder(PictureEncoder encoder) {
  std::lock_guard lock(H().mutex);
  H().encode = std::move(encoder);
}
bool EncodePictureToJpeg(const std::string& pictureFile, int width, int height, const std::string& jpegPath) {
  PictureEncoder hook;
  {
    std::lock_guard lock(H().mutex);
    hook = H().encode;
  }
  return hook && hook(pictureFile, width, height, jpegPath);
}
}  // namespace DesktopNative

}  // namespace kz
