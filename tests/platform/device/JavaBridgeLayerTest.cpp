// The Java-bridge stand-in (platform/device/JavaBridge.h) as the framework uses it.
#include "platform/device/JavaBridge.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kClass = "com.example.test.Counter";

class JavaBridgeTest : public ::testing::Test {
 protected:
  // The class goes into a registry shared by the whole process, which is why TearDown takes it out
  // again after each test.
  void SetUp() override {
    kz::JavaClassDefinition d;
    // Each call creates a new counter with its own state, starting at 10.
    d.staticMethods["GetInstance"] = [](const kz::JavaArgs&) {
      return kz::JavaValue(kz::JavaObject(kClass, std::make_shared<int>(10)));
    };
    // The lambda does no checks itself: Arg throws when the position is missing or the value is of
    // another kind, and the failure test relies on that.
    d.staticMethods["add"] = [](const kz::JavaArgs& a) {
      return kz::JavaValue(kz::JavaBridge::Arg<int>(a, 0) + kz::JavaBridge::Arg<int>(a, 1));
    };
    d.staticMethods["greet"] = [](const kz::JavaArgs& a) {
      return kz::JavaValue("hi " + kz::JavaBridge::Arg<std::string>(a, 0));
    };
    // A static field is a function, called to supply the value. It holds a long long, which is the
    // type the test reads it as.
    d.staticFields["LIMIT"] = [] { return kz::JavaValue(99LL); };
    // The object is passed as const, yet its state can change because StateAs gives a pointer to
    // the shared int behind it.
    d.methods["bump"] = [](const kz::JavaObject& self, const kz::JavaArgs& a) {
      *self.StateAs<int>() += kz::JavaBridge::Arg<int>(a, 0);
      return kz::JavaValue(*self.StateAs<int>());
    };
    kz::JavaBridge::RegisterClass(kClass, d);
  }
  void TearDown() override { kz::JavaBridge::UnregisterClass(kClass); }
};

TEST_F(JavaBridgeTest, StaticAndInstanceCallsAndFields) {
  kz::JavaClass c(kClass);
  EXPECT_EQ(c.CallStatic<int>("add", 2, 3), 5);
  EXPECT_EQ(c.CallStatic<std::string>("greet", "you"), "hi you");
  EXPECT_EQ(c.GetStatic<long long>("LIMIT"), 99);
  auto instance = c.CallStatic<kz::JavaObject>("GetInstance");
  EXPECT_EQ(instance.ClassName(), kClass);
  EXPECT_EQ(instance.Call<int>("bump", 5), 15);
  // The first call left the counter at 15, so this one gives 16: the state stays with the object
  // between calls.
  EXPECT_EQ(instance.Call<int>("bump", 1), 16);
}

TEST_F(JavaBridgeTest, FailuresAreJavaExceptions) {
  kz::JavaClass c(kClass);
  // The expectation covers the whole expression, so it does not settle whether the constructor or
  // the call throws for an unknown class.
  EXPECT_THROW(kz::JavaClass("com.example.Missing").CallStatic("x"), kz::JavaException);
  EXPECT_THROW(c.CallStatic("missing"), kz::JavaException);
  EXPECT_THROW(c.GetStatic<int>("MISSING"), kz::JavaException);
  EXPECT_THROW(c.CallStatic<int>("add", 2), kz::JavaException);          // too few arguments
  EXPECT_THROW(c.CallStatic<int>("add", "2", 3), kz::JavaException);     // wrong kind
  // The call itself succeeds and gives 5; it is the conversion of that number to a string that
  // throws.
  EXPECT_THROW(c.CallStatic<std::string>("add", 2, 3), kz::JavaException);  // result of another kind
  EXPECT_THROW(kz::JavaObject().Call("bump", 1), kz::JavaException);     // null
  auto instance = c.CallStatic<kz::JavaObject>("GetInstance");
  // The object is valid here and only the method is unknown, unlike the null object above.
  EXPECT_THROW(instance.Call("nothing"), kz::JavaException);
}

TEST_F(JavaBridgeTest, TheCurrentActivityComesFromThePlayerClass) {
  kz::JavaObject activity = kz::JavaBridge::CurrentActivity();
  EXPECT_FALSE(activity.IsNull());
  EXPECT_EQ(activity.ClassName(), kz::JavaBridge::ActivityClass);
  // CurrentActivity and the player class's static field must give objects that compare equal, so
  // code may use either way to reach the activity.
  EXPECT_EQ(kz::JavaClass(kz::JavaBridge::PlayerClass).GetStatic<kz::JavaObject>("currentActivity"), activity);
}

TEST(DesktopNativeTest, HooksReportWhetherTheyRan) {
  // The framework installs its panels at start-up; this is about the hooks themselves.
  kz::DesktopNative::SetAlertPresenter(nullptr);
  kz::DesktopNative::SetSharePresenter(nullptr);
  EXPECT_FALSE(kz::DesktopNative::PresentAlert("t", "m"));
  EXPECT_FALSE(kz::DesktopNative::WriteClipboard("x"));
  EXPECT_FALSE(kz::DesktopNative::PresentShare("p", "t"));
  // The writer's own result is passed on, so false can mean either that no writer is installed or
  // that the installed one failed.
  kz::DesktopNative::SetClipboardWriter([](const std::string&) { return false; });  // a clipboard that failed
  EXPECT_FALSE(kz::DesktopNative::WriteClipboard("x"));
  // Hooks are shared by the whole process, so the failing writer must not stay behind for later
  // tests.
  kz::DesktopNative::SetClipboardWriter(nullptr);
}

}  // namespace
