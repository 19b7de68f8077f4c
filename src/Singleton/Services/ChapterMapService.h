// The chapter map (MapCopy, content layer 6): the stage-boss attempts left
// and the offer to buy more, and the star refresh after a won fight, built
// or not, and the chapter the equipment source guide leads to. Silent: the
// map is not redrawn (the refresh) and its stage panel not updated (the
// offer). Without it attempts are not counted, nothing refreshes and the map
// opens on its own chapter.
#pragma once

#include <cstdint>
#include <limits>

class ChapterMapService {
public:
    // What getBossTimesByMapId answers while attempts are not counted.
    static constexpr int kUncounted = std::numeric_limits<int>::max();

    virtual ~ChapterMapService() = default;

    virtual int getBossTimesByMapId(int64_t /*stage*/) { return kUncounted; }
    virtual void resetBossTimesByMapId(int64_t /*stage*/, bool /*silent*/) {}
    // RequestMapStar.
    virtual void RequestMapStar(int64_t /*stage*/, bool /*silent*/) {}
    // equipGuide: the chapter of the stage opened with the stage pointed
    // at, when the map is the content layer shown.
    virtual void equipGuide(int64_t /*stage*/) {}
};
