// The siege tab: one static panel from its layout, nothing else; every
// visit builds it anew. Built from "GongChengZhanUI.json".
#pragma once

#include "Layer/MainLayer/ContentLayer.h"

class GongChengLayer : public ContentLayer {
public:
    static engine::Ptr<GongChengLayer> create() { return std::make_shared<GongChengLayer>(); }
    std::string describe() const override { return "GongChengLayer"; }
    void setLayer() override;
    void unInit() override;
    engine::Ptr<engine::Node> childPanel() const { return panel_; }

private:
    engine::Ptr<engine::Node> panel_;
};
