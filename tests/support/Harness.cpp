/*
 * Puts the engine's shared state back to a known start, steps the director by time or by frame,
 * and turns taps and drags into touch events in world coordinates. Construction and destruction
 * both go through resetAll(), which also routes reported errors into the harness's own list. The
 * free functions walk and print a node tree, and find() and dump() apply them to the running
 * scene.
 */
#include "tests/support/Harness.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Random.h"
#include "engine/resource/AnimationCache.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace test_support {

using engine::Node;
using engine::Ptr;
using engine::Vec2;

namespace {

// Accepts a text only when all of it is a number that fits: "12" passes, "12a" stops before the
// end, and an overflowing number sets ec. The tag may have been written even when the result is
// false, so callers must test the result.
bool parseTag(const std::string& s, int64_t& tag)
{
    if (s.empty())
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), tag);
    return ec == std::errc() && end == s.data() + s.size();
}

void dumpNode(const Node& node, int depth, std::ostringstream& out)
{
    // snprintf cuts the text to the buffer's size, so very long numbers shorten the line and do
    // not overrun it.
    char geometry[160];
    const auto p = node.getPosition();
    const auto s = node.getContentSize();
    std::snprintf(geometry, sizeof geometry, " pos=(%g,%g) size=(%gx%g)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(s.width), static_cast<double>(s.height));
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node.describe();
    if (node.getTag() != Node::kInvalidTag)
        out << " tag=" << node.getTag();
    if (!node.getName().empty())
        out << " name=\"" << node.getName() << '"';
    if (!node.isVisible())
        out << " hidden";
    out << geometry << '\n';
    for (const auto& c : node.children())
        dumpNode(*c, depth + 1, out);
}

} // namespace

Ptr<Node> findByPath(const Ptr<Node>& root, const std::string& path)
{
    Ptr<Node> node = root;
    size_t start = 0;
    // Empty segments are skipped, so "/a//b" finds the same node as "a/b" and an empty path gives
    // the root itself. After a trailing slash start equals the length, which substr still accepts.
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            Ptr<Node> next;
            int64_t tag = 0;
            if (parseTag(part, tag))
                next = node->getChildByTag(tag);
            // A tag match wins; a child named "12" is found only when no child has the tag 12.
            if (!next)
                next = node->getChildByName(part);
            node = next;
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

std::string dumpTree(const Node& root)
{
    std::ostringstream out;
    dumpNode(root, 0, out);
    return out.str();
}

Harness::Harness()
{
    resetAll();
}

Harness::~Harness()
{
    resetAll();
    // Must follow resetAll(), which has just installed a handler that captures this; left in
    // place, it would write to errors_ after the harness is gone.
    engine::setErrorHandler(nullptr);
}

void Harness::resetAll()
{
    engine::Director::reset();
    engine::AnimationCache::instance().removeAll();
    engine::SpriteFrameCache::instance().removeAllSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    // Seeding again makes each test draw the same random sequence, whatever ran before it.
    engine::seedRandom(kSeed);
    engine::setErrorHandler([this](const std::string& message, const std::string&) { errors_.push_back(message); });
}

Ptr<engine::Scene> Harness::runScene(Ptr<engine::Scene> scene)
{
    if (!scene)
        scene = engine::Scene::create();
    director_().runWithScene(scene);
    director_().applyPendingScene();
    return scene;
}

void Harness::advance(double seconds)
{
    director_().advance(seconds);
}

void Harness::frames(int count)
{
    for (int i = 0; i < count; ++i)
        director_().drawFrame();
}

Vec2 Harness::worldCentre(const Node& node)
{
    // Half the size is the centre in the node's own space, (60, 25) for a 120 by 50 node; the
    // conversion then adds the node's place in the world.
    const auto s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

void Harness::touchBegan(Vec2 world)
{
    director_().eventDispatcher().dispatchTouch(engine::TouchPhase::Began, world);
}

void Harness::touchMoved(Vec2 world)
{
    director_().eventDispatcher().dispatchTouch(engine::TouchPhase::Moved, world);
}

void Harness::touchEnded(Vec2 world)
{
    director_().eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, world);
}

void Harness::touchCancelled(Vec2 world)
{
    director_().eventDispatcher().dispatchTouch(engine::TouchPhase::Cancelled, world);
}

void Harness::tapAt(Vec2 world)
{
    // No frame is drawn between the two events, so no time passes during a tap.
    touchBegan(world);
    touchEnded(world);
}

void Harness::tap(const Ptr<Node>& node)
{
    // A null node is passed over without a failure, so a test should check the result of find()
    // itself.
    if (node)
        tapAt(worldCentre(*node));
}

void Harness::drag(const Ptr<Node>& node, Vec2 from, Vec2 to, int steps)
{
    if (!node)
        return;
    // Zero or negative steps become one, which keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    touchBegan(node->convertToWorldSpace(from));
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move already stands at the end
        // point before the touch ends.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Converted anew for each step: if the drag moves the node, later points move with it.
        touchMoved(node->convertToWorldSpace(from + (to - from) * t));
    }
    touchEnded(node->convertToWorldSpace(to));
}

Ptr<Node> Harness::find(const std::string& path) const
{
    return findByPath(scene(), path);
}

std::string Harness::dump() const
{
    auto s = scene();
    return s ? dumpTree(*s) : std::string("(no running scene)\n");
}

} // namespace test_support
