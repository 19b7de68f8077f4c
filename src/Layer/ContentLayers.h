// The one list of the main screen's 28 content layers, in creation order.
// Screens not built yet are placeholders that show their id and name; each
// entry's factory is replaced by the real screen when it exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Layer/MainLayer/ContentLayer.h"

struct ContentLayerEntry {
    int id;
    const char* className;
    const char* screen;
    std::function<engine::Ptr<ContentLayer>()> create;
};

const std::vector<ContentLayerEntry>& contentLayerEntries();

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
