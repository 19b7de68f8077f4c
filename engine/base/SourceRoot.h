// The repository root of this build: resources, design tables and the
// bundled world are found under it when running from a build tree. It is
// compiled into one file only, so that objects do not depend on where the
// checkout lies and compiler caches hit across checkouts.
#pragma once

namespace engine {

const char* sourceRoot();

} // namespace engine
