// Text fields and edit boxes: length limits in characters, masks, placeholders,
// events and typing routed through the input focus.
#include "tests/support/Harness.h"
#include "ui/EditBox.h"
#include "ui/TextField.h"
#include "ui/TextInputFocus.h"

#include <gtest/gtest.h>

namespace {

using test_support::Harness;
using ui::TextInputFocus;

// Types into text fields and edit boxes through TextInputFocus, which passes text and keys to the
// one target that holds the focus. A widget takes the focus by a tap or a call, applies its limit
// or filter, stores the text and reports the change to its listener. The focus is a single
// instance shared by the tests, not part of a Harness. Listeners append to vectors, so comparing a
// whole vector checks the order of events and the absence of extra ones.
TEST(TextField, MaxLengthCountsChineseCharacters)
{
    Harness h;
    h.runScene();
    auto field = ui::TextField::create("请输入", "STXINWEI.TTF", 26);
    field->setMaxLength(12);
    h.scene()->addChild(field);
    std::vector<ui::TextFieldEventType> events;
    field->addEventListener([&](ui::TextField*, ui::TextFieldEventType t) { events.push_back(t); });

    field->attachWithIME();
    auto& focus = TextInputFocus::instance();
    focus.typeText("公会名字很长");                 // 6 characters, 18 bytes
    // Text that does not fit is cut, not refused as a whole: 6 + 9 = 15 characters against a limit
    // of 12 keeps the first 6 of this call.
    focus.typeText("abc一二三四五六");              // 9 more: only 6 fit
    EXPECT_EQ(field->getString(), "公会名字很长abc一二三");
    EXPECT_EQ(field->getStringLength(), 12u);
    focus.typeText("七");                           // full: refused without an event
    EXPECT_EQ(field->getStringLength(), 12u);
    focus.pressBackspace();                         // a whole character goes
    EXPECT_EQ(field->getString(), "公会名字很长abc一二");
    focus.pressReturn();
    EXPECT_FALSE(field->isAttached());
    focus.typeText("x");                            // no focus: nothing happens
    EXPECT_EQ(field->getStringLength(), 11u);
    using E = ui::TextFieldEventType;
    // One InsertText stands for one typeText call, however many characters it brings. The refused
    // text and the text typed without focus leave no entry.
    EXPECT_EQ(events, (std::vector{E::AttachWithIME, E::InsertText, E::InsertText, E::DeleteBackward,
                                   E::DetachWithIME}));

    field->setString("一二三四五六七八九十一二三四"); // code: cut to the limit too
    EXPECT_EQ(field->getString(), "一二三四五六七八九十一二");
}

TEST(TextField, ShowsPlaceholderOrMaskAndTakesFocusOnTap)
{
    Harness h;
    h.runScene();
    auto field = ui::TextField::create("名字", "STXINWEI.TTF", 26);
    field->setPlaceHolderColor({192, 152, 103, 255});
    field->setPosition(300, 300);
    h.scene()->addChild(field);
    EXPECT_EQ(field->getShownText(), "名字");
    EXPECT_EQ(field->getRenderer()->getTextColor(), (engine::Color4B{192, 152, 103, 255}));
    field->setPasswordEnabled(true);
    // The mask counts characters, not bytes: two Chinese and two Latin characters are 8 bytes in
    // UTF-8 but give 4 stars.
    field->setString("密码ab");
    EXPECT_EQ(field->getShownText(), "****");
    EXPECT_EQ(field->getRenderer()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));

    h.tap(field);
    EXPECT_TRUE(field->isAttached());
    // The cast turns the field pointer into the base type that the focus holds, so both sides
    // compare as the same pointer type.
    EXPECT_EQ(TextInputFocus::instance().focused(), static_cast<ui::TextInputTarget*>(field.get()));
    // Another field taking the focus detaches this one.
    auto other = ui::TextField::create();
    h.scene()->addChild(other);
    other->attachWithIME();
    EXPECT_FALSE(field->isAttached());
}

TEST(EditBox, EventsNumericModeAndReadableText)
{
    Harness h;
    h.runScene();
    auto box = ui::EditBox::create({410, 50}, "table_text_bg_04.png");
    box->setMaxLength(8);
    box->setPosition(320, 500);
    box->setReturnType(ui::EditBoxReturnType::Done);
    h.scene()->addChild(box);
    std::vector<std::pair<ui::EditBoxEventType, std::string>> seen;
    box->addEventListener([&](ui::EditBox* b, ui::EditBoxEventType t) { seen.emplace_back(t, b->getText()); });

    h.tap(box);
    EXPECT_TRUE(box->isEditing());
    // 3 + 7 = 10 characters against a limit of 8, so the last two are dropped.
    TextInputFocus::instance().typeText("兑换码ABCDEFG");
    EXPECT_EQ(box->getText(), "兑换码ABCDE"); // readable before the input ends
    // A typed line break submits the box instead of becoming text. Ended comes before Return, and
    // the focus is released.
    TextInputFocus::instance().typeText("\n");
    using E = ui::EditBoxEventType;
    EXPECT_EQ(seen, (std::vector<std::pair<E, std::string>>{
                        {E::Began, ""}, {E::Changed, "兑换码ABCDE"}, {E::Ended, "兑换码ABCDE"},
                        {E::Return, "兑换码ABCDE"}}));
    EXPECT_EQ(TextInputFocus::instance().focused(), nullptr);

    // Clearing the text first makes room under the limit of 8 and leaves only digits to compare.
    box->setText("");
    box->setInputMode(ui::EditBoxInputMode::Numeric);
    box->openKeyboard();
    TextInputFocus::instance().typeText("1a2-3");
    EXPECT_EQ(box->getText(), "123");
    // Closing the keyboard ends the input without a Return, unlike a submit.
    box->closeKeyboard();
    EXPECT_EQ(seen.back().first, E::Ended);

    // The window's hooks reach the focused box the same way.
    auto hooks = TextInputFocus::instance().hooks();
    EXPECT_FALSE(hooks.active());
    box->openKeyboard();
    EXPECT_TRUE(hooks.active());
    hooks.insert("45");
    // "123" plus "45" is "12345", and the backspace leaves "1234".
    hooks.backspace();
    hooks.submit();
    EXPECT_EQ(box->getText(), "1234");
    EXPECT_EQ(seen.back().first, E::Return);

    // Opacity dims the background only; the text stays readable.
    box->setOpacity(0);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_FALSE(box->isCascadeOpacityEnabled());
}

} // namespace
