// The one table of the main screen's content layers, popups, jumps and
// red-dot rules. Each family folder src/Layer/<Family>/ fills its part in
// its registerXxxFamily(ScreenRegistry&), listed once in ScreenFamilies.cpp;
// MainLayer, TopLayer and the back control read the table and know no
// screen by name. The program's entry and the test harness fill it once at
// start (Layer/ScreenFamilies.h); the table itself knows no family.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

class MainScreen;
class RootLayer;

// What the top bar shows over a content layer.
enum class TopPanel {
    Home,      // the home panel, the broadcast strip under it
    Hidden,    // nothing (the battle tab)
    Title,     // the title panel, the strip under it, the horn while messages wait
    TitleOnly, // the title panel without strip and horn
};

// The title image of a content layer; no file keeps the last one shown.
struct ScreenTitle {
    const char* file = nullptr;
    float scale = 1;
};

// Every fact of one ZUVO_MAINLAYER id.
struct ScreenEntry {
    int id = 0;
    const char* className = "";
    const char* screen = ""; // what it is, in a few words
    // Builds the content layer; none for an id that has no layer.
    std::function<engine::Ptr<ContentLayer>()> create;
    bool unload = false;    // emptied when another id is shown
    bool back = false;      // joins the back stack and shows the back button
    float backLower = 0;    // the back button this much lower than usual
    TopPanel panel = TopPanel::Title;
    ScreenTitle title;
    std::vector<int> jumps; // function ids whose gotoIndex shows this id
};

// What a popup opener is handed; each opener reads the fields it needs.
struct PopupArgs {
    int kind = 0;                   // the page, tab or variant asked for
    nlohmann::json id;              // the record's id (a general, an item), or null
    nlohmann::json data;            // more of the record (a preview, levels, lines)
    engine::Ptr<engine::Node> cell; // the cell the popup was opened from
    bool finger = false;            // with the guide's finger
};

// Opens the popup on the root layer or the running scene and returns it
// (none when it opens nothing).
using PopupOpener = std::function<engine::Ptr<engine::Node>(RootLayer& root, const PopupArgs& args)>;

struct PopupEntry {
    static constexpr int kAnyKind = -1;
    std::string name; // the main layer's opener: "Cardface", "showLayerWithTag", ...
    int kind = kAnyKind;
    PopupOpener open;
    PopupArgs example; // what the every-popup test opens it with (kind filled in)
};

// A jump of gotoIndex, after the unlock check.
using JumpAction = std::function<void(MainScreen& main, const nlohmann::json& argument)>;

// The page of an activity-hub tab: made with the tab's definition (null for a
// gift tab) and the tab node; the hub is the node's parent-to-be. The hub's
// families read it through ZUVOActivityPage (Layer/Shared/ActivityPage.h).
using ActivityPageMaker =
    std::function<engine::Ptr<engine::Node>(const nlohmann::json& definition, const engine::Ptr<engine::Node>& tab)>;

// The moments at which registered red-dot rules run.
enum class RedDotCheck {
    Equipment, // ZUVOCheckState(): after equipment, bag or stage changes
    BottomBar, // before the bottom bar draws its marks
    RoleLevel, // after the role's level has changed
};

class ScreenRegistry {
public:
    // Adds the id's entry, replacing one registered before; its jumps are
    // added too, and those the replaced entry added go.
    void screen(ScreenEntry entry);
    // Adds a popup; one registered before under the same name and kind goes.
    void popup(std::string name, int kind, PopupOpener open, PopupArgs example = {});
    void jump(int fid, JumpAction action);
    // A rule that recomputes a family's flags in User at that moment, run in
    // registration order; one of the same name is replaced.
    void redDot(RedDotCheck check, std::string name, std::function<void()> rule);
    // The page an activity-hub tab opens, by the event's said; the gift tabs
    // share the one container registered under kGiftPages.
    static constexpr int kGiftPages = 0;
    void activityPage(int said, ActivityPageMaker make);

    const ScreenEntry* find(int id) const;
    // In id order: the creation order of the content layers.
    const std::map<int, ScreenEntry>& screens() const { return screens_; }
    const std::vector<PopupEntry>& popups() const { return popups_; }
    // The opener of that name for the kind, else the one for any kind.
    const PopupEntry* findPopup(const std::string& name, int kind) const;
    const JumpAction* findJump(int fid) const;
    const std::map<int, JumpAction>& jumps() const { return jumps_; }
    const ActivityPageMaker* findActivityPage(int said) const;
    void runRedDots(RedDotCheck check) const;

    void clear();

private:
    struct RedDotRule {
        RedDotCheck check;
        std::string name;
        std::function<void()> rule;
    };
    std::map<int, ScreenEntry> screens_;
    std::vector<PopupEntry> popups_;
    std::map<int, JumpAction> jumps_;
    std::map<int, int> entryJumps_; // fid -> the id whose entry added that jump
    std::map<int, ActivityPageMaker> activityPages_;
    std::vector<RedDotRule> redDots_;
};

// The table. A use before it is filled stops the program with a message: a
// program that forgot to register the families would otherwise run with no
// screen at all.
ScreenRegistry& ZUVOScreens();
// Hands the empty table to fill, marked filled first so that a registration
// may read what is registered before it. Filling it again without a reset
// between stops the program.
void ZUVOFillScreens(const std::function<void(ScreenRegistry&)>& fill);
// Empties the table; it must be filled again before its next use
// (ZUVOResetServices runs it).
void ZUVOResetScreens();

// Opens the registered popup on that root layer, else on the running one;
// none when no opener is registered or there is no root layer.
engine::Ptr<engine::Node> ZUVOOpenPopup(const std::string& name, const PopupArgs& args = {}, RootLayer* on = nullptr);

// The main layer's popup slots, by the kinds of its removeLayerWithTag
// (1 detail, 2 choose list, 3 strengthen, 4 smelt, 5 inherit, 6 devour,
// 11 pick list): an opener keeps the popup it opened under its slot, and
// closing the slot removes that popup when it is still open. A kept popup
// is not held alive by its slot.
void ZUVOKeepPopup(int slot, const engine::Ptr<engine::Node>& popup);
engine::Ptr<engine::Node> ZUVOKeptPopup(int slot);
void ZUVORemoveKeptPopup(int slot);
