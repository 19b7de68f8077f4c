// The content layers whose family is not built yet, with every fact of
// their ids: each shows its id and name until its family registers the
// real screen in its own folder, which replaces the placeholder entry.
#pragma once

#include <string>

#include "Layer/MainLayer/ContentLayer.h"

class ScreenRegistry;

// Registers the placeholders, their jumps and the placeholder popups;
// registered first, so that every family's entries replace them.
void registerPlaceholderScreens(ScreenRegistry& registry);

// A screen still to come: building it shows a label with its id and name.
class PlaceholderContentLayer : public ContentLayer {
public:
    static engine::Ptr<PlaceholderContentLayer> create(int id, std::string className, std::string screen);
    void setLayer() override;
    void onShow() override { ++shows_; }
    void hechengNetRequest() override { ++boundaryCalls_; }
    std::string describe() const override;

    int builds() const { return builds_; }
    int shows() const { return shows_; }
    int boundaryCalls() const { return boundaryCalls_; }
    const std::string& className() const { return className_; }

private:
    int id_ = 0;
    std::string className_;
    std::string screen_;
    int builds_ = 0;
    int shows_ = 0;
    int boundaryCalls_ = 0;
};
