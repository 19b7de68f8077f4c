// Headless test harness: a fresh director, empty picture, frame and
// animation caches and a seeded random generator for each test (and again at
// the end), deterministic time, touches at a node's world centre, lookup of nodes
// by a path of tags or names, and a printed tree for failure messages.
// Failures reported through guardedCall are collected in errors().
#pragma once

#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace test_support {

// Walks "a/b/12" from root: each segment names a child by name, or, when it
// is a whole number, by tag (a name that looks like a number also matches).
// nullptr when a segment matches nothing.
engine::Ptr<engine::Node> findByPath(const engine::Ptr<engine::Node>& root, const std::string& path);

// One line per node, indented by depth: class and text, tag, name, visible,
// position, size.
std::string dumpTree(const engine::Node& root);

class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Director& director() { return engine::Director::instance(); }

    // Runs the scene (a new empty one when none is given) and makes it the
    // running scene at once, even if another one runs.
    engine::Ptr<engine::Scene> runScene(engine::Ptr<engine::Scene> scene = nullptr);
    engine::Ptr<engine::Scene> scene() const { return director_().runningScene(); }

    // Whole frames of 0.025 s covering `seconds`.
    void advance(double seconds);
    void frames(int count);

    // Began then ended at the node's centre in world coordinates.
    void tap(const engine::Ptr<engine::Node>& node);
    void tapAt(engine::Vec2 world);
    // Began at `from`, moves in `steps` equal steps, ended at `to`; both in
    // the node's own coordinates.
    void drag(const engine::Ptr<engine::Node>& node, engine::Vec2 from, engine::Vec2 to, int steps = 4);
    void touchBegan(engine::Vec2 world);
    void touchMoved(engine::Vec2 world);
    void touchEnded(engine::Vec2 world);
    void touchCancelled(engine::Vec2 world);
    static engine::Vec2 worldCentre(const engine::Node& node);

    engine::Ptr<engine::Node> find(const std::string& path) const;
    std::string dump() const;

    // The random generator starts from this seed in every test.
    static constexpr uint32_t kSeed = 20150729;

    const std::vector<std::string>& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }

private:
    static engine::Director& director_() { return engine::Director::instance(); }
    void resetAll();

    std::vector<std::string> errors_;
};

} // namespace test_support
