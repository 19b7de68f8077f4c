// The player card (PersonalInformation): the role's picture, name, level,
// id, worn title, job, prestige, experience within the level, VIP level and
// signature, with the doors to the signature editor (ChangeSign), the title
// chooser (ChangeTitle) and the VIP privileges. The two popups hand the
// player's choice back through "changeSign"; the card sends it to the server.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

namespace ui {
class EditBox;
class ListView;
class Text;
} // namespace ui
class Reply;

namespace more {

// Width of a signature in units: 1 for an ASCII character, 2 for any other;
// it stops at a zero byte.
size_t signatureWidth(const std::string& text);
// The longest run of whole characters from the start at most maxUnits wide.
std::string cutSignature(const std::string& text, size_t maxUnits = 24);

// The titles the chooser offers, in order, and the number of titles there are.
inline constexpr int kOfferedTitles[] = {2, 5, 6, 7, 11, 12};
inline constexpr int kTitleCount = 11;

// The chooser's header: before the reply, and with the owned count.
std::string titleHeader();
std::string titleHeader(int owned);

} // namespace more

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

class ChangeSign : public engine::Layer {
public:
    static engine::Ptr<ChangeSign> create();
    engine::Ptr<ui::EditBox> field() const { return field_; }
    const std::string& signature() const { return sign_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "ChangeSign"; }

private:
    void init();
    engine::Ptr<ui::Widget> root_;
    engine::Ptr<ui::EditBox> field_;
    std::string sign_;
};

class ChangeTitle : public engine::Layer {
public:
    static engine::Ptr<ChangeTitle> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    int64_t chosen() const { return chosen_; }
    // Row i (from 0) of the offered titles, once built.
    engine::Ptr<ui::Widget> row(size_t i) const { return i < rows_.size() ? rows_[i] : nullptr; }
    bool owns(int64_t id) const;
    std::string describe() const override { return "ChangeTitle"; }
    void onExit() override;

private:
    void init();
    void takeOwned(const Reply& owned);
    void addRow();
    void tapRow(size_t i);
    engine::Ptr<ui::Widget> root_, template_;
    engine::Ptr<ui::ListView> list_;
    std::vector<engine::Ptr<ui::Widget>> rows_;
    std::vector<int64_t> owned_;
    int64_t chosen_ = 0;
};
