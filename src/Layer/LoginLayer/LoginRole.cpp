/*
 * Stacks three pictures into one figure and tints them through the node's child list, so a child
 * added later would take the tint as well.
 */
#include "Layer/LoginLayer/LoginRole.h"

#include <string>

engine::Ptr<LoginRole> LoginRole::create(int job, int sex, engine::Vec2 position)
{
    auto role = std::make_shared<LoginRole>();
    role->job_ = job;
    role->sex_ = sex;
    role->setName("LoginRole");
    role->setPosition(position);
    auto background = engine::Sprite::create("bg_role_choose.png");
    background->setScaleX(215);
    auto picture = engine::Sprite::create("role_job_" + std::to_string(job) + ".png");
    picture->setScale(0.52f);
    auto border = engine::Sprite::create("bg_role_border.png");
    int z = 1;
    // The list order is the drawing order: background at z 1, picture at 2 and border at 3, on top
    // of both.
    for (const auto& part : {background, picture, border}) {
        part->setPosition({0, 154});
        role->addChild(part, z++);
    }
    return role;
}

void LoginRole::setRoleColor(uint8_t red, uint8_t green, uint8_t blue)
{
    for (const auto& part : children())
        part->setColor(engine::Color3B{red, green, blue});
}
