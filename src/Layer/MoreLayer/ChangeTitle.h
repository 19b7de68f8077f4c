// The title chooser of the player card, on "MoreUI_6.json" with rows of
// "TitleCell.json"; it hands the chosen title back through "changeSign".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

namespace ui {
class ListView;
}
class Reply;

namespace more {

// The titles the chooser offers, in order, and the number of titles there are.
inline constexpr int kOfferedTitles[] = {2, 5, 6, 7, 11, 12};
inline constexpr int kTitleCount = 11;

// The chooser's header: before the reply, and with the owned count.
std::string titleHeader();
std::string titleHeader(int owned);

} // namespace more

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
