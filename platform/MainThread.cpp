/*
 * Wraps fn in a schedule that cancels itself; the id is shared because it is assigned only after
 * the callback has been built.
 */
#include "platform/MainThread.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

#include <memory>

namespace platform {

void postToMainLoop(std::function<void()> fn)
{
    auto& scheduler = engine::Director::instance().scheduler();
    auto id = std::make_shared<int>(0);
    *id = scheduler.scheduleGlobal(
        [fn = std::move(fn), id, &scheduler](float) {
            scheduler.unscheduleGlobal(*id); // once only
            fn();
        },
        0, false);
}

} // namespace platform
