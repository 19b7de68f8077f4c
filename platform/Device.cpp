/*
 * Fixed answers for the desktop build: id 0, no phone.
 */
#include "platform/Device.h"

namespace platform {

int nativePlatform()
{
    return 0;
}

bool isPhone()
{
    return false;
}

} // namespace platform
