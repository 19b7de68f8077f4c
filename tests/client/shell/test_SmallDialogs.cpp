// The explain box, the gift-code dialog and the input dialog.
#include "ShellFixture.h"

#include "Layer/Shared/AlertViewWithEdit.h"
#include "Layer/AlterView/ExchangeCodeLayer.h"
#include "Layer/AlterView/ExplainBox.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"

namespace {

// The id alone decides frame, name and text. A box with a name puts the name label at height 70;
// one without a name moves its text label to (110, 50) instead, which is why the name is optional
// in the table.
TEST_F(ShellTest, ExplainBoxTexts)
{
    struct Case {
        const char* id;
        const char* frame;
        std::optional<std::string> name;
        std::string text;
    };
    const Case cases[] = {
        {"3", "table_equip_05.png", std::string("强化符"), "强化装备时使用，提高成功率"},
        {"-1", "table_equip_04.png", std::string("熔炼值"), "熔炼装备获得，用于打造装备"},
        {"1101", "table_equip_02.png", std::nullopt, "新兵之剑"},
        {"-6", "table_equip_06.png", std::nullopt, ZUVOGetLanguage("ID9024")},
    };
    for (const auto& c : cases) {
        auto box = ExplainBox::create(c.id, "icon_1.png");
        EXPECT_EQ(box->frameFile(), c.frame) << c.id;
        EXPECT_EQ(box->itemName(), c.name) << c.id;
        EXPECT_EQ(box->mainText(), c.text) << c.id;
        EXPECT_FLOAT_EQ(box->boxSize().width, 400);
        if (c.name) {
            EXPECT_FLOAT_EQ(box->nameLabel()->getPositionY(), 70);
        } else {
            EXPECT_FLOAT_EQ(box->textLabel()->getPositionX(), 110);
            EXPECT_FLOAT_EQ(box->textLabel()->getPositionY(), 50);
        }
    }
    EXPECT_EQ(ExplainBox::getIconName("3"), "icon_item_3.png");
}

TEST_F(ShellTest, GiftCodeDialogSendsNothingWithoutACode)
{
    openMainScreen();
    // Loading is counted, so one removal may not be enough. At 0, a shade seen after the tap would
    // have to come from the tap.
    while (main->loadingCount() > 0)
        main->removeLoading();
    main->exchangeCodeLayer();
    engine::Ptr<ExchangeCodeLayer> dialog;
    for (const auto& child : main->children())
        if (auto d = std::dynamic_pointer_cast<ExchangeCodeLayer>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 50);
    harness.frames(1);

    // At most eight characters.
    dialog->editBox()->insertText("ABCDEFGHIJ");
    EXPECT_EQ(dialog->editBox()->getText(), "ABCDEFGH");
    dialog->editBox()->setText("");
    // The queue length is taken before the tap, since opening the screen may have left calls
    // waiting; only a change would mean that the empty code was sent.
    const size_t queued = ZUVORequest::getInstance().queueSize(ZUVORequest::Channel::Common);
    harness.tap(ui::findByTag(dialog->panel(), ExchangeCodeLayer::kExchangeTag));
    EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
    EXPECT_EQ(ZUVORequest::getInstance().queueSize(ZUVORequest::Channel::Common), queued);

    harness.tap(ui::findByTag(dialog->panel(), ExchangeCodeLayer::kCloseTag));
    EXPECT_FALSE(dialog->parent());
}

TEST_F(ShellTest, InputDialogHandsOverTheTextAfterItsReturn)
{
    openMainScreen();
    while (main->loadingCount() > 0)
        main->removeLoading();
    std::vector<std::string> got;
    AlertEditParams p;
    p.titleString = "公会名称";
    p.textBg = "请输入名称";
    // The lambda holds got by reference, so got has to outlive the dialog. Collecting into a list
    // also shows a callback that runs twice, which a single string would hide.
    p.rightBtnCallBack = [&](const std::string& text) { got.push_back(text); };
    main->addAlertViewEdit(p);
    engine::Ptr<AlertViewWithEdit> dialog;
    for (const auto& child : main->children())
        if (auto d = std::dynamic_pointer_cast<AlertViewWithEdit>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    harness.frames(1);
    auto field = dialog->inputTextField();
    // The dialog adds the three dots to textBg itself.
    EXPECT_EQ(field->getPlaceHolder(), "请输入名称...");
    field->openKeyboard();
    field->insertText("一二三四五六七八九十一二三四");
    // Fourteen characters go in and twelve stay. The limit counts characters, not bytes: each of
    // these takes three bytes in UTF-8.
    EXPECT_EQ(field->getText(), "一二三四五六七八九十一二");
    field->submit();
    harness.tap(ui::findByTag(dialog->panel(), AlertViewWithEdit::kConfirmTag));
    // The confirm button hands over the shortened text exactly once, and the dialog then leaves
    // its parent.
    EXPECT_EQ(got, std::vector<std::string>{"一二三四五六七八九十一二"});
    EXPECT_FALSE(dialog->parent());
}

} // namespace
