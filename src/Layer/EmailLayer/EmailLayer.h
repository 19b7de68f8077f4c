// The mailbox popup: asks the server for the player's mails and, once they
// come, lists them from "EmailLayerUI_1.json" with a view button per row.
// The mail detail reports the player's choice through "EmailMessage": a
// claim books the mail's attachments locally after the server accepts it,
// a delete removes the row. ZUVOHaveMailNum follows the rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

// The attachments of a mail as the client books them.
struct MailAttachments {
    int64_t ug = 0, ucoin = 0, us = 0, ceid = 0;
    std::vector<std::pair<int64_t, int64_t>> items; // slots with an id and a count
    bool any() const;
};
// Reads a mail record strictly (a GameError for a field of the wrong kind;
// a missing attachment field counts as 0).
MailAttachments ZUVOMailAttachments(const nlohmann::json& mail);

class EmailLayer : public engine::Layer {
public:
    static engine::Ptr<EmailLayer> create();

    void onEnter() override;

    const std::vector<nlohmann::json>& mails() const { return mails_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<engine::Node> layout() const { return layout_; }
    // The row widget of mail i (0 = first shown).
    engine::Ptr<ui::Widget> row(size_t i) const;
    void claim(const nlohmann::json& mail, const engine::Ptr<ui::Widget>& row);
    void remove(const nlohmann::json& mail, const engine::Ptr<ui::Widget>& row);
    // The row's hidden watch button: the bouts of the guild-versus-guild
    // event the mail tells of, over the mailbox.
    void watch(const nlohmann::json& mail);
    std::string describe() const override { return "EmailLayer"; }

private:
    void build(const nlohmann::json& list);
    void fillRow(const engine::Ptr<ui::Widget>& row, const nlohmann::json& mail, size_t i);
    void removeRow(const engine::Ptr<ui::Widget>& row);

    int listener_ = -1;
    // The list a retried call brought after the first mailbox had closed.
    std::optional<nlohmann::json> given_;
    std::vector<nlohmann::json> mails_;
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::ListView> list_;
};

// The mail row's date: year-month-day in the device's zone, no leading zeros.
std::string ZUVOMailDate(int64_t ts);
// Books a claimed mail and returns the (id, count) entries it presents.
std::vector<std::pair<int64_t, int64_t>> ZUVOBookMail(const MailAttachments& mail);
