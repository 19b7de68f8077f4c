/*
 * Runs a popup that chooses a job and a sort order. Until confirmed, the choices live in the
 * widgets: the visible mark is the job, the bright button the sort. Opening preselects from
 * ZUVO_CardType and ZUVO_CardRare; ok writes the choices back and announces them with an event,
 * while close leaves both globals untouched.
 */
#include "Layer/GeneralsLayer/GeneralsSelect.h"

#include <algorithm>
#include <cmath>

#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;
using zuvo_ui::named;

} // namespace

engine::Ptr<GeneralsSelect> GeneralsSelect::create()
{
    auto popup = std::make_shared<GeneralsSelect>();
    // setPanl taps choices on the widgets that initPanl finds, so it must come second.
    popup->initPanl();
    popup->setPanl();
    return popup;
}

void GeneralsSelect::initPanl()
{
    setName("GeneralsSelect");
    layout_ = ui::loadLayout("GeneralsSelect.json");
    addChild(layout_);
    auto panel = child(layout_, 1000);
    buttons_ = child(panel, 2000);
    auto weak = weakSelf<GeneralsSelect>();
    zuvo_ui::onClose(child(panel, 1001), [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    zuvo_ui::onClose(child(panel, 1002), [weak] {
        if (auto self = weak.lock())
            self->ok();
    });
    for (int tag = 2001; tag <= 2004; ++tag) {
        if (auto mark = child(child(buttons_, tag), 100))
            mark->setVisible(false);
        zuvo_ui::onRelease(child(buttons_, tag), [weak, tag] {
            if (auto self = weak.lock())
                self->tapJob(tag);
        });
    }
    for (int tag = 3001; tag <= 3008; ++tag) {
        // chosenSort reads the brightness, so the sort buttons start dull; otherwise the first
        // would count as chosen.
        if (auto b = child(buttons_, tag))
            b->setBright(false);
        zuvo_ui::onRelease(child(buttons_, tag), [weak, tag] {
            if (auto self = weak.lock())
                self->tapSort(tag);
        });
    }
}

void GeneralsSelect::setPanl()
{
    // Type 2 taps button 2003, while ZUVO_CardRare holds the button's tag itself. Values outside
    // these ranges leave nothing chosen.
    if (ZUVO_CardType >= 0 && ZUVO_CardType <= 3)
        tapJob(2001 + ZUVO_CardType);
    if (ZUVO_CardRare >= 3001 && ZUVO_CardRare <= 3008)
        tapSort(ZUVO_CardRare);
}

// The choices' handlers play the click themselves, so the preselection
// at opening sounds too.
void GeneralsSelect::tapJob(int tag)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // Goes over all four marks, so that choosing one job clears the others.
    for (int t = 2001; t <= 2004; ++t)
        if (auto mark = child(child(buttons_, t), 100))
            mark->setVisible(t == tag);
}

void GeneralsSelect::tapSort(int tag)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    for (int t = 3001; t <= 3008; ++t)
        if (auto b = child(buttons_, t))
            b->setBright(t == tag);
}

int GeneralsSelect::chosenJob() const
{
    for (int t = 2001; t <= 2004; ++t)
        if (auto mark = child(child(buttons_, t), 100); mark && mark->isVisible())
            return t;
    // 0 means no choice, and ok then keeps the old value.
    return 0;
}

int GeneralsSelect::chosenSort() const
{
    for (int t = 3001; t <= 3008; ++t)
        if (auto b = child(buttons_, t); b && b->isBright())
            return t;
    return 0;
}

void GeneralsSelect::ok()
{
    if (const int job = chosenJob())
        ZUVO_CardType = job - 2001;
    if (const int sort = chosenSort())
        ZUVO_CardRare = sort;
    // Keeps the popup alive to the end of ok, since a listener or removeFromParent may release the
    // last other reference to it.
    auto self = shared_from_this();
    // Sent after both globals are set, so that listeners can read the new choice.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::GeneralsPaiXu);
    removeFromParent();
}

void GeneralsSelect::close()
{
    removeFromParent();
}
