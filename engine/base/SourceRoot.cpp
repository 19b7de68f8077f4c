/*
 * Hands out the source root path fixed at build time.
 */
#include "engine/base/SourceRoot.h"

namespace engine {

const char* sourceRoot()
{
    return IDLE_SOURCE_ROOT;
}

} // namespace engine
