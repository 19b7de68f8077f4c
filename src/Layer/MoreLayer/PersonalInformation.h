// The player card, on "MoreUI_2.json": the role's picture, name, level, id,
// worn title, job, prestige, experience within the level, VIP level and
// signature, with the doors to the signature editor (ChangeSign), the title
// chooser (ChangeTitle) and the VIP privileges. The two popups hand the
// player's choice back through "changeSign"; the card sends it to the server.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class PersonalInformation : public engine::Layer {
public:
    static engine::Ptr<PersonalInformation> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string text(const char* name) const;
    std::string describe() const override { return "PersonalInformation"; }

private:
    void init();
    void onChangeSign(const nlohmann::json& change);
    void showSignature(const std::string& sig);
    void showTitle(int64_t id);
    engine::Ptr<ui::Widget> root_;
};
