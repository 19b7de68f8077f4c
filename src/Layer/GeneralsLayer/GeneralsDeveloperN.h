// The attribute training of the earlier generals screen: the server
// re-rolls the four base attributes in one of four paid modes and then
// saves or drops the result. The server decides and charges; the popup
// keeps the top bar's currencies in step and tells the generals screen to
// reload after a save.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class GeneralsDeveloperN : public engine::Layer {
public:
    static engine::Ptr<GeneralsDeveloperN> create(const nlohmann::json& record);
    void developerN(int mode);
    void saveN();
    void cancelN();
    std::string describe() const override { return "GeneralsDeveloperN"; }

    const std::string& savedSet() const { return partnerbase; }
    const std::string& newestSet() const { return currentpartnerbase; }
    // The preview's markup lines, empty while no training waits.
    const std::vector<std::string>& preview() const { return preview_; }
    bool pending() const;
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    void drawSaved();
    void drawPreview();
    void setPending(bool pending);
    engine::Ptr<ui::Widget> panel(int64_t tag) const;

    nlohmann::json generalTable;
    std::string partnerbase, currentpartnerbase;
    std::vector<std::string> preview_;
    engine::Ptr<ui::Widget> layout_;
};
