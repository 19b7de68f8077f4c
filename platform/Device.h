// What kind of device the client runs on. The desktop build is no phone.
#pragma once

namespace platform {

// The native bridge's platform id of the device: 0 on the desktop. (Pages
// treat id 1 specially; the desktop is never 1.)
int nativePlatform();
bool isPhone();

} // namespace platform
