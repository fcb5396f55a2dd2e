#pragma once
// The desktop implementation of the maker's Java utility class (CVCoreUtils::JAVA_CLASS),
// registered with the Java bridge at start-up. What the phone does natively is done here with
// the desktop's means: the alert and the share sheet go to the front end's hooks
// (kz::DesktopNative), packaged files come from the assets folder, the device identifier is
// derived from the machine's id, the name, version and debug flag come from the build.
#include <string>

namespace CVCoreUtilsDesktop {
// Registers (again) the desktop class; done automatically when the program starts.
void Register();

// Where the machine's id is read (default /etc/machine-id, then /var/lib/dbus/machine-id).
// An empty path restores the default.
void SetMachineIdFile(const std::string& path);
}  // namespace CVCoreUtilsDesktop
