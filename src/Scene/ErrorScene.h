// A screen of last resort for a failure the client cannot go on from: the
// message and its stack trace, and below them a plea to hand the phone to
// the developers. It holds no root layer, so nothing else draws over it.
#pragma once

#include <string>

#include "engine/base/Guard.h"
#include "engine/scene/Scene.h"

class ErrorScene : public engine::Scene {
public:
    static constexpr const char* kPlea = "出错啦，大爷请将手机给程序猿";
    // Node names of the two texts.
    static constexpr const char* kTextName = "ErrorText";
    static constexpr const char* kPleaName = "ErrorPlea";

    // The trace defaults to the call stack of the caller.
    static engine::Ptr<ErrorScene> create(const std::string& message,
                                          const std::string& trace = engine::captureTrace());
};
