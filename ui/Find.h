// Depth-first lookups by tag and by name under a node (the node itself
// included), for widgets and plain nodes alike. The require* forms throw
// engine::GameError naming what is missing, for the widgets a screen needs.
#pragma once

#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace ui {

// Called, when set, for a lookup by tag or name that matches more than one
// node under the node searched (the first two matches, depth first); the
// test harness sets it, so that every such lookup is made unambiguous.
using AmbiguousLookup = std::function<void(const engine::Node& root, const std::string& what, const engine::Node& first,
                                           const engine::Node& second)>;
void setAmbiguousLookupHook(AmbiguousLookup hook);

engine::Ptr<engine::Node> findByTag(const engine::Ptr<engine::Node>& root, int64_t tag);
engine::Ptr<engine::Node> findByName(const engine::Ptr<engine::Node>& root, const std::string& name);

template <class T>
engine::Ptr<T> findByTag(const engine::Ptr<engine::Node>& root, int64_t tag)
{
    return std::dynamic_pointer_cast<T>(findByTag(root, tag));
}

template <class T>
engine::Ptr<T> findByName(const engine::Ptr<engine::Node>& root, const std::string& name)
{
    return std::dynamic_pointer_cast<T>(findByName(root, name));
}

// Throws when nothing is found or the node is not a T.
void throwMissing(const engine::Ptr<engine::Node>& root, const std::string& what, bool wrongClass);

template <class T>
engine::Ptr<T> requireByTag(const engine::Ptr<engine::Node>& root, int64_t tag)
{
    auto node = findByTag(root, tag);
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed)
        throwMissing(root, "tag " + std::to_string(tag), node != nullptr);
    return typed;
}

template <class T>
engine::Ptr<T> requireByName(const engine::Ptr<engine::Node>& root, const std::string& name)
{
    auto node = findByName(root, name);
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed)
        throwMissing(root, "name \"" + name + "\"", node != nullptr);
    return typed;
}

} // namespace ui
