// A mail row built without a layout file: the mail's text in a framed
// block and a markup line listing its attachments, growing with its
// content. The mailbox's own rows come from its layout; this row stands
// beside them.
#pragma once

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"

class EmailCell : public ui::ImageView {
public:
    // i counts rows from 1 (odd and even rows differ in their frame and clouds).
    static engine::Ptr<EmailCell> create(const nlohmann::json& mail, int i);

    float height() const { return height_; }
    // The attachment line's markup, "" when the mail has none.
    const std::string& attachmentMarkup() const { return markup_; }
    std::string describe() const override { return "EmailCell"; }

private:
    void build(const nlohmann::json& mail, int i);

    float height_ = 140;
    std::string markup_;
};
