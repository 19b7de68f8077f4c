// The training popups of the earlier generals screen, for one of the three
// legacy generals (entry k of ZUVO_Generals is the general of job k):
// the chooser (normal or special training) and the attribute training,
// which lets the server re-roll the four base attributes in one of four
// paid modes and then saves or drops the result. The server decides and
// charges; the popup keeps the top bar's currencies in step and tells the
// generals screen to reload after a save.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

// The values of an attribute set text ("id|value,..."), by position.
std::vector<double> ZUVOLegacyAttributeValues(const std::string& set);
// The set a legacy popup starts from: the first four entries of oldep when
// it has any, else entries 3 to 6 of partnerbase.
std::string ZUVOLegacyStartSet(const nlohmann::json& general);
// The payload of "refreshGeneralInfor" after a save: the general's roster
// entry as it is now (found by partnerid) and its position, 0 when the
// roster lacks him.
nlohmann::json ZUVOLegacySavedEvent(const nlohmann::json& general);
// The three lines of a legacy information panel: level and name, job,
// main attribute; and the panel filled with them.
std::vector<std::string> ZUVOLegacyInfoTexts(const nlohmann::json& general);
void ZUVOLegacyInfoLines(const engine::Ptr<engine::Node>& panel, const nlohmann::json& general);

class GeneralsDeveloper : public engine::Layer {
public:
    static engine::Ptr<GeneralsDeveloper> create(const nlohmann::json& record);
    void openNormal();
    void openSpecial();
    std::string describe() const override { return "GeneralsDeveloper"; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    nlohmann::json generalTable;
    engine::Ptr<ui::Widget> layout_;
};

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
