// An event card of the older activity list: the event's banner, a strip
// telling when it starts or how long it runs, and a button that opens the
// event's page on the card's parent (the fan page in the browser for 15).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Layout.h"

class ActivityCell : public ui::Layout {
public:
    static engine::Ptr<ActivityCell> create(const nlohmann::json& definition, engine::Size size,
                                            const engine::Ptr<engine::Node>& parent);

    // The banner's number of an event, 0 where it has none.
    static int bannerNumber(int64_t said);
    // The strip's text at device time `now`.
    static std::string timeText(const nlohmann::json& definition, int64_t now);

    // Creates the event's page on the parent, or opens the fan page.
    void open();
    const nlohmann::json& definition() const { return data; }
    std::string describe() const override { return "ActivityCell"; }

    nlohmann::json data;

private:
    void build(engine::Size size);

    engine::WeakPtr<engine::Node> parent_;
};
