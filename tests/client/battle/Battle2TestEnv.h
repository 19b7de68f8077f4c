// A headless scene with a plain layer for the battle presentations, the
// clock stepped in whole frames of 0.025 s.
#pragma once

#include <string>

#include "../ClientTestEnv.h"
#include "Scene/StartUp.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class Battle2TestEnv : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        // The camp panel in the lower half is the camp family's; these tests
        // see the battle panel alone.
        installFake<FakeCamp>();
        auto& files = engine::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()))
            files.addSearchPath(path);
        layer = engine::Layer::create();
        root->addChild(layer, 1);
    }
    void TearDown() override
    {
        layer->removeFromParent();
        layer = nullptr;
        ClientTestEnv::TearDown();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }
    static void advance(double seconds) { engine::Director::instance().advance(seconds); }

    // The picture or atlas a figure shows.
    static std::string pictureOf(const engine::Ptr<engine::Node>& node)
    {
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node))
            return sprite->fileName();
        if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
            return label->fontFile();
        return "";
    }
    static std::string textOf(const engine::Ptr<engine::Node>& node)
    {
        auto label = std::dynamic_pointer_cast<engine::Label>(node);
        return label ? label->getString() : "";
    }
    static bool attached(const engine::Ptr<engine::Node>& node) { return node && node->parent() != nullptr; }

    engine::Ptr<engine::Layer> layer;

private:
    std::vector<std::string> savedPaths_;
};
