/*
 * Shows a general's level and experience on panel 8 and lets the player spend experience books on
 * it, either by holding one book's button or by the one-key button. A hold runs through bookTouch
 * and tick, which raise a local preview and count books in bookCounts; release then checks the
 * limits and passes on to send, while cancel restores the old preview. The bag is charged in the
 * server reply inside send, so during a hold held still gives the full count and the remainder is
 * held minus counted. refresh reloads the preview from the general's record.
 */
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/GeneralsLayer/GeneralDetailTabs.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/LoadingBar.h"
#include "ui/Widget.h"

using nlohmann::json;
using namespace generals_ui;

namespace {

// The repeating tick is scheduled and unscheduled under this one key, so both sides must use the
// same string.
constexpr const char* kHoldKey = "GeneralLevelTab.hold";
constexpr int64_t kBooks[] = {513, 514, 515};

// Maps 513, 514 and 515 to tags 19, 20 and 21, for example 514 - 513 + 19 = 20. Book 0 stands for
// the one-key button, tag 50.
int buttonTag(int64_t book) { return book == 0 ? 50 : static_cast<int>(book - 513 + 19); }

} // namespace

// Experience one book gives; an id outside the three books gives 0.
int64_t GeneralLevelTab::bookExp(int64_t book) { return book == 513 ? 1000 : book == 514 ? 5000 : book == 515 ? 30000 : 0; }

std::string GeneralLevelTab::bookName(int64_t book)
{
    return ZUVOGetLanguage(book == 513 ? "ID11030" : book == 514 ? "ID11031" : "ID11032");
}

// Returns a reference, so tick can raise the count in place. An id other than 513 or 514 lands on
// n515, so callers must pass a real book and not the one-key 0.
int64_t& GeneralLevelTab::counted(int64_t book)
{
    return book == 513 ? bookCounts.n513 : book == 514 ? bookCounts.n514 : bookCounts.n515;
}

// The bag's count, with a fraction cut off and an unreadable value taken as 0.
int64_t GeneralLevelTab::held(int64_t book) const { return tryWholeNumber(ZUVOItemCount(book), Whole::Truncate).value_or(0); }

void GeneralLevelTab::build()
{
    auto p = screen_.panel(8);
    if (!p)
        return;
    // Captions sit on the odd tags 11, 13, 15 and 17; showNumbers fills the values beside them on
    // 12, 14, 16 and 18, so both lists must keep the same order.
    const char* captions[] = {"ID10027", "ID10026", "ID10034", "ID10029"};
    for (int i = 0; i < 4; ++i)
        setText(p->getChildByTag(11 + 2 * i), ZUVOGetLanguage(captions[i]) + ":");
    setText(named(p, "Level"), "LV " + std::to_string(tryRecordWhole(screen_.m_data, "plv", Whole::Floor).value_or(0)));
    if (auto exp = named(p, "Exp"))
        exp->setVisible(true);
    // These texts repeat the amounts in bookExp without reading it, so a change in one place needs
    // the other.
    setText(child(p, 2000087007), "+30000");
    setText(child(p, 2000087010), "+5000");
    setText(child(p, 2000087013), "+1000");
    for (int64_t book : {int64_t{513}, int64_t{514}, int64_t{515}, int64_t{0}}) {
        auto button = child(p, buttonTag(book));
        if (!button)
            continue;
        button->setTouchEnabled(true);
        // The phase passed on is 0 for began, 1 for ended and 2 for cancelled. Moves are ignored,
        // so a hold goes on while the finger slides.
        button->addTouchEventListener([this, book](ui::Widget* sender, ui::TouchEventType type) {
            ZUVOButtonTouchCheckAction(sender);
            if (type == ui::TouchEventType::Began)
                bookTouch(book, 0);
            else if (type == ui::TouchEventType::Ended)
                bookTouch(book, 1);
            else if (type == ui::TouchEventType::Canceled)
                bookTouch(book, 2);
        });
    }
    refresh();
}

void GeneralLevelTab::refresh()
{
    auto p = screen_.panel(8);
    if (!p)
        return;
    const int64_t level = tryRecordWhole(screen_.m_data, "plv", Whole::Floor).value_or(0);
    // zhiqianLevel holds the level noted before an upgrade was sent. If the record now shows
    // another level, the four values swell, shrink and settle over 0.75 seconds. With no level
    // noted there is no animation.
    if (zhiqianLevel && *zhiqianLevel != level) {
        for (int t : {12, 14, 16, 18})
            if (auto n = p->getChildByTag(t))
                n->runAction(engine::Sequence::create({engine::ScaleTo::create(0.25f, 2), engine::ScaleTo::create(0.25f, 0.5f),
                                                       engine::ScaleTo::create(0.25f, 1)}));
    }
    // The preview starts again from the record, dropping whatever a hold had added.
    previewLevel = level;
    previewExp = tryRecordWhole(screen_.m_data, "pexp", Whole::Floor).value_or(0);
    showNumbers();
    refreshBookCounts();
    auto oneKey = child(p, 50);
    if (oneKey) {
        oneKey->removeChildByTag(kTaskFingerTag);
        if (ZUVOTastGuideData.isTastGuide && screen_.upfinger && ZUVOTastGuideData.tastType == 1046)
            ZUVOTastGuideControlFinger(oneKey.get());
    }
}

void GeneralLevelTab::showNumbers()
{
    auto p = screen_.panel(8);
    if (!p)
        return;
    // The four attributes come from the record and so stay still during a hold; the level digits,
    // the experience text and the bar follow the preview.
    const char* fields[] = {"zdsh", "zxsh", "hp", "mp"};
    for (int i = 0; i < 4; ++i)
        setText(p->getChildByTag(12 + 2 * i), std::to_string(ZUVOGeneralAttribute(screen_.m_data, fields[i])));
    GeneralDetailLayer::fillLevelDigits(p, previewLevel);
    const LevelProgress progress = ZUVOLevelProgress(previewLevel, previewExp);
    setText(named(p, "Exp"), ZUVOGetLanguage("ID11028") + std::to_string(progress.into) + "/" + std::to_string(progress.window));
    if (auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(child(p, 2000086919)))
        bar->setPercent(static_cast<float>(progress.percent));
}

void GeneralLevelTab::showRemaining(int64_t book, int64_t remaining)
{
    auto button = child(screen_.panel(8), buttonTag(book));
    if (!button)
        return;
    // A hold calls this on every counted book, so the old badge and number are removed by name
    // first; otherwise they would pile up on the button.
    button->removeChildByName("countBadge");
    button->removeChildByName("countLabel");
    auto badge = engine::Sprite::create("bg_tx.png");
    badge->setScale(0.9f);
    badge->setPosition(button->getContentSize().width / 2, 22);
    button->addChild(badge, 5, std::string("countBadge"));
    auto label = engine::Label::createWithTTF(std::to_string(remaining), ZUVOLanguage::SimpleChineseTTF, 25);
    label->setPosition(badge->getPosition());
    button->addChild(label, 6, std::string("countLabel"));
}

void GeneralLevelTab::refreshBookCounts()
{
    for (int64_t book : kBooks)
        showRemaining(book, held(book));
}

void GeneralLevelTab::bookTouch(int64_t book, int phase)
{
    if (phase == 0) {
        // Counts belong to a single touch, so leftovers from an earlier one are dropped before
        // anything is added.
        bookCounts = {};
        const bool none = held(513) == 0 && held(514) == 0 && held(515) == 0;
        // A book button needs its own book in the bag, the one-key button needs at least one of
        // the three. Otherwise the purchase for 515 opens, whichever button was touched, and
        // emptyTouch_ makes the matching end or cancel do nothing.
        if ((book != 0 && held(book) == 0) || (book == 0 && none)) {
            emptyTouch_ = true;
            ZUVOBuyGoods(515);
            return;
        }
        if (book == 0)
            return;
        // The starting values are kept because cancel restores them and release judges the limits
        // by them, not by the moving preview.
        book_ = book;
        levelBefore_ = previewLevel;
        expBefore_ = previewExp;
        firstTick_ = true;
        holding = true;
        tick();
        // The first tick has already run and may have ended the hold, in which case scheduling
        // would start a timer with nothing left to do.
        if (holding)
            screen_.schedule([this](float) { tick(); }, 0.2f, kHoldKey);
        return;
    }
    if (emptyTouch_) {
        emptyTouch_ = false;
        return;
    }
    if (book == 0) {
        if (phase == 1)
            oneKey();
        return;
    }
    if (phase == 1)
        release();
    else
        cancel();
}

// Adds one book to the preview: once at touch-down, then every 0.2 seconds while the hold lasts.
// Nothing is sent from here.
void GeneralLevelTab::tick()
{
    const int64_t b = bookExp(book_), n = held(book_), cap = ZUVOCapExperience();
    const int64_t ulv = User::getInstance().ulv;
    int64_t& c = counted(book_);
    auto stop = [this] {
        holding = false;
        screen_.unschedule(kHoldKey);
    };
    // The highest experience shown is cap - 1. With a cap of 100000 and 90000 shown, book 515
    // would reach 120000, so the book is counted, the level is raised from the full sum, and the
    // experience is then set to 99999 and the hold stops.
    if (ZUVOAddCounts(previewExp, b) >= cap) {
        if (ZUVOAddCounts(previewExp, 1) == cap) {
            // Already at the cap: nothing.
        } else if (n - c > 0) {
            // When the very first 514 or 515 reaches the cap, release asks for confirmation, so
            // the prompt is left out here.
            if (!(firstTick_ && book_ != 513))
                prompt(ZUVOGetLanguage("ID11034"));
            ++c;
            previewExp = ZUVOAddCounts(previewExp, b);
            previewLevel = ZUVORaiseLevel(previewLevel, previewExp, ulv);
            // c refers to the stored count and was just raised, so n - c is what would remain
            // after this book.
            showRemaining(book_, n - c);
            previewExp = cap - 1;
            showNumbers();
            stop();
        } else {
            prompt(ZUVOFormatText("%s%s", {bookName(book_), ZUVOGetLanguage("ID11029")}));
        }
    } else if (n - c > 0) {
        ++c;
        showRemaining(book_, n - c);
        previewExp = ZUVOAddCounts(previewExp, b);
        previewLevel = ZUVORaiseLevel(previewLevel, previewExp, ulv);
        showNumbers();
    } else {
        stop();
        prompt(ZUVOFormatText("%s%s", {bookName(book_), ZUVOGetLanguage("ID11029")}));
    }
    firstTick_ = false;
}

// Ends a hold and decides whether the counted books are sent. The hold may already have been
// stopped by tick; the touch end still comes through here.
void GeneralLevelTab::release()
{
    holding = false;
    screen_.unschedule(kHoldKey);
    const int64_t cap = ZUVOCapExperience();
    if (previewLevel > User::getInstance().ulv) {
        bookCounts = {};
        prompt(ZUVOGetLanguage("ID11034"));
        return;
    }
    previewLevel = levelBefore_;
    if (held(book_) == 0) {
        bookCounts = {};
        prompt(ZUVOFormatText("%s%s", {bookName(book_), ZUVOGetLanguage("ID11029")}));
        return;
    }
    // Tests the experience from before the touch. tick also leaves previewExp at cap - 1 when this
    // touch has just filled it, and those books must still be sent.
    if (expBefore_ + 1 == cap) {
        prompt(ZUVOGetLanguage("ID11034"));
        bookCounts = {};
        return;
    }
    // True when a single book already reaches the cap, so part of it may be wasted; the player is
    // asked first. Book 513 is exempt. The preview goes back to its old state while the question
    // is open.
    if (expBefore_ + bookExp(book_) >= cap && book_ != 513) {
        previewLevel = levelBefore_;
        previewExp = expBefore_;
        showNumbers();
        showRemaining(book_, held(book_));
        auto root = ZUVORootLayer();
        if (!root)
            return;
        AlertParams params;
        params.titleImage = "提示";
        params.describe = ZUVOFormatText(ZUVOGetLanguage("ID12024"), {bookName(book_)});
        // The counts are copied because another touch clears bookCounts before the answer may
        // come. The weak pointer stops the answer from acting once the screen is gone.
        const BookCounts counts = bookCounts;
        engine::WeakPtr<engine::Node> alive = screen_.weak_from_this();
        params.rightButtonCallBack = [this, counts, alive] {
            if (!alive.lock())
                return;
            bookCounts = counts;
            send();
        };
        root->addAlterView(params, false);
        return;
    }
    send();
}

void GeneralLevelTab::cancel()
{
    holding = false;
    screen_.unschedule(kHoldKey);
    previewLevel = levelBefore_;
    previewExp = expBefore_;
    // Noting the unchanged level keeps the next refresh from playing the level animation after a
    // cancelled hold.
    zhiqianLevel = levelBefore_;
    showRemaining(book_, held(book_));
    bookCounts = {};
    showNumbers();
}

void GeneralLevelTab::oneKey()
{
    auto button = child(screen_.panel(8), 50);
    if (button && button->getChildByTag(kTaskFingerTag)) {
        button->removeChildByTag(kTaskFingerTag);
        ZUVOTastGuideData.isTastGuide = false;
        screen_.upfinger = false;
    }
    // Works from the record, not the preview. The distance from its experience to the cap and the
    // books held go to ZUVOOneKeyBooks, whose answer is sent without a question.
    const int64_t cap = ZUVOCapExperience();
    const int64_t pexp = tryRecordWhole(screen_.m_data, "pexp", Whole::Floor).value_or(0);
    const BookCounts have{held(513), held(514), held(515)};
    if (ZUVOAddCounts(pexp, 1) == cap)
        return prompt(ZUVOGetLanguage("ID11034"));
    if (have.n513 == 0 && have.n514 == 0 && have.n515 == 0)
        return prompt(ZUVOGetLanguage("ID11029"));
    if (tryRecordWhole(screen_.m_data, "plv", Whole::Floor).value_or(0) == User::getInstance().ulv)
        return prompt(ZUVOGetLanguage("ID11034"));
    bookCounts = ZUVOOneKeyBooks(ZUVOSubCounts(cap, pexp), have);
    send();
}

void GeneralLevelTab::send()
{
    // The finger may sit on any of the four buttons; sending ends the guide wherever it is.
    for (int tag : {19, 20, 21, 50})
        if (auto button = child(screen_.panel(8), tag); button && button->getChildByTag(kTaskFingerTag)) {
            button->removeChildByTag(kTaskFingerTag);
            ZUVOTastGuideData.isTastGuide = false;
            screen_.upfinger = false;
        }
    // Noted before the call, so a refresh after the reply can see that the level has changed.
    zhiqianLevel = tryRecordWhole(screen_.m_data, "plv", Whole::Floor).value_or(0);
    // The reply charges the bag from this copy, since a new touch may have reset bookCounts while
    // the call was under way.
    const BookCounts sent = bookCounts;
    const json param = json::array({screen_.m_id, sent.n513, sent.n514, sent.n515});
    ZUVOCall("upPartnerlvNew", param.dump()).promptFor(2).send(&screen_, [this, sent](const ServerResponse&) {
        screen_._isUpdate = true;
        screen_.setid(screen_.m_id);
        ZUVOItemSpend(513, sent.n513);
        ZUVOItemSpend(514, sent.n514);
        ZUVOItemSpend(515, sent.n515);
        // Redrawn after the three spends, so the badges show the reduced counts.
        refreshBookCounts();
        bookCounts = {};
    });
}
