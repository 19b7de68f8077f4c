/*
 * Keeps one process-wide table of screens, popups, jumps, pages and red-dot rules, plus the slots
 * of open popups. ZUVOFillScreens must run before ZUVOScreens hands the table out, and
 * ZUVOResetScreens returns it to the unfilled state. Registrations replace earlier ones under the
 * same key, and lookups return pointers into the containers, or null when nothing matches.
 */
#include "Layer/ScreenRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"

namespace {

struct Table {
    ScreenRegistry registry;
    bool filled = false;
    std::map<int, engine::WeakPtr<engine::Node>> kept;
};

// Built on the first call, so it does not depend on the initialisation order of other source
// files.
Table& table()
{
    static Table t;
    return t;
}

} // namespace

void ScreenRegistry::screen(ScreenEntry entry)
{
    // Copied out because entry is moved from at the end, and the jump lambdas need the id later.
    const int id = entry.id;
    // The jumps the entry it replaces added to show this id go with it.
    if (const ScreenEntry* before = find(id))
        for (int fid : before->jumps)
            if (auto it = entryJumps_.find(fid); it != entryJumps_.end() && it->second == id) {
                // Only jumps still owned by this id go. If screen 7 added jump 12 and jump(12,
                // ...) was called afterwards, the ownership record is gone and that action
                // survives.
                jumps_.erase(fid);
                entryJumps_.erase(it);
            }
    for (int fid : entry.jumps) {
        jump(fid, [id](MainScreen& main, const nlohmann::json&) { main.setLayer(id); });
        // Must follow jump(), which erases the ownership record for fid.
        entryJumps_[fid] = id;
    }
    screens_.insert_or_assign(id, std::move(entry));
}

void ScreenRegistry::popup(std::string name, int kind, PopupOpener open, PopupArgs example)
{
    // The replacement is appended, so it moves to the end of popups().
    std::erase_if(popups_, [&](const PopupEntry& p) { return p.name == name && p.kind == kind; });
    if (kind != PopupEntry::kAnyKind)
        example.kind = kind;
    popups_.push_back({std::move(name), kind, std::move(open), std::move(example)});
}

void ScreenRegistry::jump(int fid, JumpAction action)
{
    jumps_.insert_or_assign(fid, std::move(action));
    entryJumps_.erase(fid);
}

void ScreenRegistry::activityPage(int said, ActivityPageMaker make)
{
    activityPages_.insert_or_assign(said, std::move(make));
}

const ActivityPageMaker* ScreenRegistry::findActivityPage(int said) const
{
    auto it = activityPages_.find(said);
    return it == activityPages_.end() ? nullptr : &it->second;
}

void ScreenRegistry::redDot(RedDotCheck check, std::string name, std::function<void()> rule)
{
    for (auto& r : redDots_)
        if (r.check == check && r.name == name) {
            // Replaced in place, so the rule keeps its turn in the running order.
            r.rule = std::move(rule);
            return;
        }
    redDots_.push_back({check, std::move(name), std::move(rule)});
}

const ScreenEntry* ScreenRegistry::find(int id) const
{
    auto it = screens_.find(id);
    return it == screens_.end() ? nullptr : &it->second;
}

// An exact kind wins wherever it stands; the any-kind entry is only a fallback. With entries for
// kinds -1 and 2, asking for 2 gives the second and asking for 3 the first. The pointer is valid
// only until popups_ changes.
const PopupEntry* ScreenRegistry::findPopup(const std::string& name, int kind) const
{
    const PopupEntry* any = nullptr;
    for (const auto& p : popups_) {
        if (p.name != name)
            continue;
        if (p.kind == kind)
            return &p;
        if (p.kind == PopupEntry::kAnyKind)
            any = &p;
    }
    return any;
}

const JumpAction* ScreenRegistry::findJump(int fid) const
{
    auto it = jumps_.find(fid);
    return it == jumps_.end() ? nullptr : &it->second;
}

void ScreenRegistry::runRedDots(RedDotCheck check) const
{
    // A rule may register another; run over a copy.
    const auto rules = redDots_;
    for (const auto& r : rules)
        if (r.check == check && r.rule)
            r.rule();
}

void ScreenRegistry::clear()
{
    screens_.clear();
    popups_.clear();
    jumps_.clear();
    entryJumps_.clear();
    redDots_.clear();
    activityPages_.clear();
}

ScreenRegistry& ZUVOScreens()
{
    Table& t = table();
    if (!t.filled) {
        std::fprintf(stderr, "the screen families are not registered: the program's entry or its test harness "
                             "calls ZUVORegisterScreenFamilies() once at start\n");
        std::abort();
    }
    return t.registry;
}

void ZUVOFillScreens(const std::function<void(ScreenRegistry&)>& fill)
{
    Table& t = table();
    if (t.filled) {
        std::fprintf(stderr, "the screen families are registered twice without a reset between\n");
        std::abort();
    }
    t.filled = true;
    fill(t.registry);
}

void ZUVOResetScreens()
{
    Table& t = table();
    t.registry.clear();
    t.filled = false;
    t.kept.clear();
}

engine::Ptr<engine::Node> ZUVOOpenPopup(const std::string& name, const PopupArgs& args, RootLayer* on)
{
    const PopupEntry* entry = ZUVOScreens().findPopup(name, args.kind);
    // Holds the running root layer until the opener has returned, as root is only a raw pointer.
    auto running = on ? nullptr : ZUVORootLayer();
    RootLayer* root = on ? on : running.get();
    if (!entry || !entry->open || !root)
        return nullptr;
    // The opener is copied: it may replace its own entry.
    const PopupOpener open = entry->open;
    return open(*root, args);
}

// Overwrites the slot without closing the popup it held before.
void ZUVOKeepPopup(int slot, const engine::Ptr<engine::Node>& popup) { table().kept[slot] = popup; }

engine::Ptr<engine::Node> ZUVOKeptPopup(int slot)
{
    auto& kept = table().kept;
    auto it = kept.find(slot);
    if (it == kept.end())
        return nullptr;
    auto popup = it->second.lock();
    // A popup that is destroyed or no longer has a parent counts as closed, and its slot is freed
    // here.
    if (!popup || !popup->parent()) {
        kept.erase(it);
        return nullptr;
    }
    return popup;
}

void ZUVORemoveKeptPopup(int slot)
{
    if (auto popup = ZUVOKeptPopup(slot))
        popup->removeFromParent();
    // Erasing by key does no harm when the lookup above has already freed the slot.
    table().kept.erase(slot);
}
