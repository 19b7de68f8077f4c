#include "ui/Find.h"

#include <functional>

namespace ui {

using engine::Node;
using engine::Ptr;

namespace {

Ptr<Node> search(const Ptr<Node>& node, const std::function<bool(const Node&)>& match)
{
    if (!node)
        return nullptr;
    if (match(*node))
        return node;
    for (const auto& child : node->children())
        if (auto found = search(child, match))
            return found;
    return nullptr;
}

} // namespace

Ptr<Node> findByTag(const Ptr<Node>& root, int64_t tag)
{
    if (tag == Node::kInvalidTag)
        return nullptr;
    return search(root, [tag](const Node& n) { return n.getTag() == tag; });
}

Ptr<Node> findByName(const Ptr<Node>& root, const std::string& name)
{
    if (name.empty())
        return nullptr;
    return search(root, [&name](const Node& n) { return n.getName() == name; });
}

void throwMissing(const Ptr<Node>& root, const std::string& what, bool wrongClass)
{
    std::string under = root ? root->describe() : "nothing";
    throw engine::GameError((wrongClass ? "widget of another class at " : "no widget with ") + what + " under " +
                            under);
}

} // namespace ui
