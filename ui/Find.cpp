/*
 * Finds the first node, in depth-first order from the root, whose tag or name matches. When a hook
 * is set, a successful lookup walks the tree again for a second match and reports the pair; the
 * result stays the first match either way.
 */
#include "ui/Find.h"

#include <functional>

namespace ui {

using engine::Node;
using engine::Ptr;

namespace {

AmbiguousLookup& ambiguousHook()
{
    // One hook for the whole program, built on first use, so it can be set even during static
    // initialisation.
    static AmbiguousLookup hook;
    return hook;
}

// The first match after `first` in depth-first order, or none.
const Node* secondMatch(const Node& node, const Node& first, bool& passed, const std::function<bool(const Node&)>& match)
{
    // Tested before passed is set, so the first match cannot count as its own second. The flag is
    // shared by the whole recursion: matches below the first node count, and so do those in later
    // siblings.
    if (passed && match(node))
        return &node;
    if (&node == &first)
        passed = true;
    for (const auto& child : node.children())
        if (const Node* found = secondMatch(*child, first, passed, match))
            return found;
    return nullptr;
}

Ptr<Node> search(const Ptr<Node>& node, const std::function<bool(const Node&)>& match)
{
    if (!node)
        return nullptr;
    // A parent is tested before its children, so it wins over a matching descendant.
    if (match(*node))
        return node;
    for (const auto& child : node->children())
        if (auto found = search(child, match))
            return found;
    return nullptr;
}

void reportIfAmbiguous(const Node& root, const Node& found, const std::string& what,
                       const std::function<bool(const Node&)>& match)
{
    bool passed = false;
    if (const Node* second = secondMatch(root, found, passed, match))
        ambiguousHook()(root, what, found, *second);
}

} // namespace

void setAmbiguousLookupHook(AmbiguousLookup hook) { ambiguousHook() = std::move(hook); }

Ptr<Node> findByTag(const Ptr<Node>& root, int64_t tag)
{
    // Finds nothing, rather than the first node that happens to carry the invalid tag.
    if (tag == Node::kInvalidTag)
        return nullptr;
    auto match = [tag](const Node& n) { return n.getTag() == tag; };
    auto found = search(root, match);
    // Checking the hook here saves the second walk when nobody listens.
    if (found && ambiguousHook())
        reportIfAmbiguous(*root, *found, "tag " + std::to_string(tag), match);
    return found;
}

Ptr<Node> findByName(const Ptr<Node>& root, const std::string& name)
{
    if (name.empty())
        return nullptr;
    auto match = [&name](const Node& n) { return n.getName() == name; };
    auto found = search(root, match);
    if (found && ambiguousHook())
        reportIfAmbiguous(*root, *found, "name \"" + name + "\"", match);
    return found;
}

void throwMissing(const Ptr<Node>& root, const std::string& what, bool wrongClass)
{
    // A null root is legal here and reads as "under nothing" in the message.
    std::string under = root ? root->describe() : "nothing";
    throw engine::GameError((wrongClass ? "widget of another class at " : "no widget with ") + what + " under " +
                            under);
}

} // namespace ui
