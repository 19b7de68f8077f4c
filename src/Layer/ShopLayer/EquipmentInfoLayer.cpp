/*
 * Builds the popup once from the caller's parameters and the cfg_equip row of params.eid; nothing
 * is reloaded later. Images and star come from the caller, while name, level, strength and job
 * come from the row. Both buttons close the popup, and one of them first runs the caller's
 * callback.
 */
#include "Layer/ShopLayer/EquipmentInfoLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using engine::Ptr;
using namespace zuvo_ui;

Ptr<EquipmentInfoLayer> EquipmentInfoLayer::create(const Params& params)
{
    // Building follows make_shared because build takes a weak pointer to the popup, which needs a
    // shared owner to exist.
    auto popup = std::make_shared<EquipmentInfoLayer>();
    popup->build(params);
    return popup;
}

Ptr<ui::Widget> EquipmentInfoLayer::widget(int tag) const { return child(layout_, tag); }

void EquipmentInfoLayer::build(const Params& params)
{
    layout_ = ui::loadLayout("AlertViewUI_3.json");
    addChild(layout_);
    // May be null for an unknown eid; every read below then falls back to 0 or an empty text.
    const auto* row = configures::designRow("cfg_equip", params.eid);
    loadImage(widget(4012), params.frame);
    loadImage(widget(4013), params.pic);
    struct Quality {
        int digit;
        uint8_t r, g, b;
    };
    // The star sets both the digit and the colour of quality and name: 3 gives digit 3 in magenta,
    // while a star outside 2 to 4 gives digit 0 in white.
    const Quality q = params.star == 2   ? Quality{2, 0, 255, 255}
                      : params.star == 3 ? Quality{3, 255, 0, 255}
                      : params.star == 4 ? Quality{4, 248, 136, 31}
                                         : Quality{0, 255, 255, 255};
    auto quality = widget(4010);
    setText(quality, ZUVOGetLanguage("ID2040") + std::to_string(q.digit) + ZUVOGetLanguage("ID2041"));
    setTextColour(quality, q.r, q.g, q.b);
    auto name = widget(4008);
    setText(name, "Lv:" + std::to_string(row ? row->number("lv").value_or(0) : 0) + " " +
                      (row ? row->text("ename").value_or("") : ""));
    setTextColour(name, q.r, q.g, q.b);
    const int etype = row ? row->number("etype").value_or(0) : 0;
    const int64_t a = row ? row->number("p1min").value_or(0) : 0;
    const int64_t b = row ? row->number("p2min").value_or(0) : 0;
    // A main weapon shows a range from two columns, so p1min 10 and p2min 20 read "10-20". Other
    // types show one bonus, with p1 as the cfg_name key of its label: p1min 10 reads "+10" after
    // the name.
    if (etype == EquipmentType::mainWeaponType) {
        setText(widget(4009), ZUVOGetLanguage("ID10033") + " " + std::to_string(a) + "-" + std::to_string(b));
    } else {
        const auto* attr = row ? configures::designRow("cfg_name", row->number("p1").value_or(0)) : nullptr;
        setText(widget(4009), (attr ? attr->text("name").value_or("") : "") + " +" + std::to_string(a));
    }
    auto job = widget(4014);
    if (etype == EquipmentType::mainWeaponType || etype == EquipmentType::secondaryWeaponType) {
        const int ejob = row ? row->number("ejob").value_or(0) : 0;
        // A job other than 1 or 2, including a missing one, takes the third text.
        const char* jobId = ejob == 1 ? "ID100101" : ejob == 2 ? "ID100102" : "ID100103";
        setText(job, ZUVOGetLanguage("ID100201") + ZUVOGetLanguage(jobId) + ZUVOGetLanguage("ID100202"));
    } else if (job) {
        job->setVisible(false);
    }
    auto weak = weakSelf<EquipmentInfoLayer>();
    onClose(widget(4007), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    // The callback is copied into the handler, since params is gone by the time of the click. It
    // runs before the popup is removed.
    onClose(widget(4004), [weak, callBack = params.callBack] {
        if (callBack)
            callBack();
        if (auto self = weak.lock())
            self->removeFromParent();
    });
}
