#pragma once
// Our stand-in for the phone's Java bridge. The framework and the services call the maker's
// Java classes by class name and method name (static and instance calls, static field reads,
// the current activity), exactly as they would on a phone; on the desktop those classes are
// implementations registered here by whoever provides them. A class, method or field that is
// not registered, or arguments of the wrong kind, fail with JavaException, the way a Java call
// fails: callers catch it at their boundary.
//
//   kz::JavaClass utils("com.example.Utils");
//   std::string v = utils.CallStatic<std::string>("getVersion", activity);
//
// The second half of this header holds the desktop hooks of what the phone's own system
// offers (alert, share sheet, clipboard, screen capture and JPEG encoding); the front end
// fills them.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kz {

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaObject;
struct JavaNull {
  bool operator==(const JavaNull&) const = default;
};

// An instance on the Java side: its class name and the state its implementation keeps.
class JavaObject {
 public:
  JavaObject() = default;  // Java null
  explicit JavaObject(std::string className, std::shared_ptr<void> state = nullptr)
      : rep_(std::make_shared<Rep>(Rep{std::move(className), std::move(state)})) {}

  bool IsNull() const { return !rep_; }
  const std::string& ClassName() const;
  template <class T>
  T* StateAs() const { return rep_ ? static_cast<T*>(rep_->state.get()) : nullptr; }

  // An instance method call; see JavaClass::CallStatic for R and the arguments.
  template <class R = void, class... A>
  R Call(const std::string& method, A&&... args) const;

  bool operator==(const JavaObject& o) const { return rep_ == o.rep_; }

 private:
  struct Rep {
    std::string className;
    std::shared_ptr<void> state;
  };
  std::shared_ptr<Rep> rep_;
};

using JavaValue = std::variant<JavaNull, bool, int, long long, float, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// What a registered class offers. Missing entries fail as a missing Java method or field.
struct JavaClassDefinition {
  std::map<std::string, std::function<JavaValue(const JavaArgs&)>> staticMethods;
  std::map<std::string, std::function<JavaValue()>> staticFields;
  std::map<std::string, std::function<JavaValue(const JavaObject& self, const JavaArgs&)>> methods;
};

namespace JavaBridge {
// The engine's player class; its static field "currentActivity" is the running activity.
inline constexpr const char* PlayerClass = "com.kuzaro.engine.KuzaroPlayer";
inline constexpr const char* ActivityClass = "com.kuzaro.engine.DesktopActivity";

// Registers (or replaces) a class. Open to every layer: each provider registers its own.
void RegisterClass(const std::string& className, JavaClassDefinition definition);
void UnregisterClass(const std::string& className);
bool HasClass(const std::string& className);

JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args);
JavaValue GetStatic(const std::string& className, const std::string& field);
JavaValue Call(const JavaObject& self, const std::string& method, const JavaArgs& args);
// The player class's "currentActivity".
JavaObject CurrentActivity();

// Argument i of a call, as T (int widens to long long, float to double); JavaException when
// it is missing or of another kind. A Java null reads as an empty string for T = std::string.
template <class T>
T Arg(const JavaArgs& args, std::size_t i);
}  // namespace JavaBridge

namespace java_detail {
inline JavaValue ToJava(const char* v) { return v ? JavaValue(std::string(v)) : JavaValue(JavaNull{}); }
inline JavaValue ToJava(std::string v) { return JavaValue(std::move(v)); }
inline JavaValue ToJava(std::string_view v) { return JavaValue(std::string(v)); }
inline JavaValue ToJava(bool v) { return JavaValue(v); }
inline JavaValue ToJava(int v) { return JavaValue(v); }
inline JavaValue ToJava(long long v) { return JavaValue(v); }
inline JavaValue ToJava(float v) { return JavaValue(v); }
inline JavaValue ToJava(double v) { return JavaValue(v); }
inline JavaValue ToJava(JavaObject v) { return JavaValue(std::move(v)); }
inline JavaValue ToJava(std::nullptr_t) { return JavaValue(JavaNull{}); }
inline JavaValue ToJava(JavaValue v) { return v; }

[[noreturn]] void ThrowCast(const char* wanted, const JavaValue& got);

template <class T>
T FromJava(const JavaValue& v) {
  if constexpr (std::is_void_v<T>) {
    return;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (std::holds_alternative<JavaNull>(v)) return {};
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    ThrowCast("java.lang.String", v);
  } else if constexpr (std::is_same_v<T, JavaObject>) {
    if (std::holds_alternative<JavaNull>(v)) return {};
    if (auto* o = std::get_if<JavaObject>(&v)) return *o;
    ThrowCast("java.lang.Object", v);
  } else if constexpr (std::is_same_v<T, long long>) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* l = std::get_if<long long>(&v)) return *l;
    ThrowCast("long", v);
  } else if constexpr (std::is_same_v<T, double>) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* d = std::get_if<double>(&v)) return *d;
    ThrowCast("double", v);
  } else if constexpr (std::is_same_v<T, JavaValue>) {
    return v;
  } else {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>,
                  "Java results are void, bool, int, long long, float, double, std::string or JavaObject");
    if (auto* x = std::get_if<T>(&v)) return *x;
    ThrowCast(std::is_same_v<T, bool> ? "boolean" : std::is_same_v<T, int> ? "int" : "float", v);
  }
}
}  // namespace java_detail

template <class T>
T JavaBridge::Arg(const JavaArgs& args, std::size_t i) {
  if (i >= args.size())
    throw JavaException("java.lang.IllegalArgumentException: missing argument " + std::to_string(i));
  return java_detail::FromJava<T>(args[i]);
}

// A class handle by name (resolved at every call, so registering later is fine).
class JavaClass {
 public:
  explicit JavaClass(std::string className) : name_(std::move(className)) {}
  const std::string& ClassName() const { return name_; }

  // R: void, bool, int, long long, float, double, std::string, JavaObject or JavaValue.
  // Arguments: those types, const char* and nullptr.
  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const {
    JavaValue result = JavaBridge::CallStatic(name_, method, JavaArgs{java_detail::ToJava(std::forward<A>(args))...});
    return java_detail::FromJava<R>(result);
  }
  template <class R>
  R GetStatic(const std::string& field) const {
    return java_detail::FromJava<R>(JavaBridge::GetStatic(name_, field));
  }

 private:
  std::string name_;
};

template <class R, class... A>
R JavaObject::Call(const std::string& method, A&&... args) const {
  JavaValue result = JavaBridge::Call(*this, method, JavaArgs{java_detail::ToJava(std::forward<A>(args))...});
  return java_detail::FromJava<R>(result);
}

// ---- desktop hooks --------------------------------------------------------------------------
namespace DesktopNative {
// Draws a one-button alert over everything (the game's interface fills this in).
using AlertPresenter = std::function<void(const std::string& title, const std::string& message)>;
void SetAlertPresenter(AlertPresenter presenter);
// False when no presenter is installed.
bool PresentAlert(const std::string& title, const std::string& message);

// Puts text on the system clipboard; returns whether it did (the window front end fills this).
using ClipboardWriter = std::function<bool(const std::string& text)>;
void SetClipboardWriter(ClipboardWriter writer);
bool WriteClipboard(const std::string& text);

// Shows the player what would be shared: the picture's path and the text.
using SharePresenter = std::function<void(const std::string& imagePath, const std::string& text)>;
void SetSharePresenter(SharePresenter presenter);
bool PresentShare(const std::string& imagePath, const std::string& text);

// Writes a JPEG of the current screen, at the screen's own resolution, to jpegPath. Called at
// the end of a frame, after drawing. Returns whether the file was written.
using ScreenCapturer = std::function<bool(const std::string& jpegPath)>;
void SetScreenCapturer(ScreenCapturer capturer);
// False when no capturer is installed or it failed.
bool CaptureScreenToJpeg(const std::string& jpegPath);

// Writes a picture file (SVG or PNG, drawn at width x height) as a JPEG to jpegPath.
using PictureEncoder =
    std::function<bool(const std::string& pictureFile, int width, int height, const std::string& jpegPath)>;
void SetPictureEncoder(PictureEncoder encoder);
// False when no encoder is installed or it failed.
bool EncodePictureToJpeg(const std::string& pictureFile, int width, int height, const std::string& jpegPath);
}  // namespace DesktopNative

}  // namespace kz
