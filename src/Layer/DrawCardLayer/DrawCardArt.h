// What the two draw reveals share: the reading of a general's record for
// its pictures, the rarity and job art, the grid card of a general and the
// turning, pulsing and looping motions of the background.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

namespace tavern::art {

inline constexpr int Title_Panel_Tag = 1, Btn_Panel_Tag = 2, Title_Image_Tag = 301, Title_Label_Tag = 302,
                     Btn_Agane_Tag = 2101, Btn_Black_Tag = 2102, Goto_Generals_Tag = 2103, Nun_Label_Tag = 2201,
                     Image_UG_Tag = 2301, Image_UG_Free_Tag = 2302;

engine::Size win();
engine::Ptr<engine::Sprite> sprite(const std::string& file, engine::Vec2 at);
// 180 degrees every `seconds`, for ever.
engine::Ptr<engine::Action> turning(float seconds);
// Frames format(1..6), delay seconds each, looping.
engine::Ptr<engine::Action> frames(const std::string& format, float delay);
// From scale 0.3 to 0.7 in 0.2 s, then to 1 fading out in 0.8 s, again.
void pulse(const engine::Ptr<engine::Node>& ring);
void visible(const engine::Ptr<engine::Node>& node, bool shown);
// The three white sparkles on the title panel, kept with the background.
void sparkles(const engine::Ptr<engine::Node>& titlePanel, std::vector<engine::Ptr<engine::Node>>& background);
// A global 1-second clock (it runs whatever is shown); stopping forgets it.
int everySecond(std::function<void()> tick);
// The same running the screen's own tick, and nothing once it has gone.
template <class Screen>
int everySecond(Screen& screen, void (Screen::*tick)())
{
    return everySecond([weak = screen.template weakSelf<Screen>(), tick] {
        if (auto self = weak.lock())
            ((*self).*tick)();
    });
}
void stopClock(int& clock);

int64_t rareOf(const nlohmann::json& general);
// Characters 3 to 5 of the five-digit picture index.
std::string picPart(const nlohmann::json& general);
int64_t picIndex(const nlohmann::json& general);
std::string jobIcon(const nlohmann::json& general);
std::string fullPicture(const nlohmann::json& general);
// The name image's base offset by rarity (3: 30 higher, 4: 10), 0 otherwise.
float nameLift(int64_t rare);

// Glow, turning ring, head and frame by rarity 0 to 4; rarity 4 shifted
// by `shift` (10 right and 10 up in the live reveal).
engine::Ptr<engine::Node> gridCard(const nlohmann::json& general, const std::string& head, engine::Vec2 shift);

// With main guide 3 open: the back button becomes the touch target, the
// guide moves on and its overlay hides (a reveal entering the scene).
void guideOnEnter(engine::Node* back);
// The again (ID8075), back (ID1001) and go-to-generals (ID8076) titles.
void titleButtons(const engine::Ptr<engine::Node>& layout);

// The band and text of a rarity banner at the two places, as one node
// (children 1 and 2).
engine::Ptr<engine::Node> banner(engine::Vec2 band, engine::Vec2 text);
void bannerRarity(const engine::Ptr<engine::Node>& banner, int64_t rare);

} // namespace tavern::art
