// The layout of one dialog part: the centre and left layouts, the two button arrangers and the
// placement of the box on the stage.

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/PicContainer.h"
#include "engine/Ventora/events/DialogEvent.h"
#include "engine/display/TextExtend.h"
#include "engine/display/View.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <algorithm>

namespace com::quorvane::Ventora {

namespace {

// Drops the fraction before halving, so 101.9 gives 50; positions built from it fall on whole
// pixels.
int half(double v) { return static_cast<int>(v) >> 1; }

bool currentScreenIsCutScene()
{
    // The class is looked up by name, which avoids a dependency on its header. An unregistered
    // class or no current screen counts as no cut scene.
    const platform::Class* cutScene = platform::ClassRegistry::global().find("com.quorvane.display::CutScene");
    const platform::Object* screen = display::View::currentScreen();
    return cutScene && screen && screen->objectClass().derivesFrom(*cutScene);
}

} // namespace

void Dialog::makeButtons(const Part& part)
{
    // Needs part.btns to be set; both layouts check that before calling an arranger. The finished
    // list replaces _btns only after every button has been made.
    std::vector<platform::Ref<DialogBtn>> made;
    for (const DialogBtn::Record& r : *part.btns)
        made.push_back(platform::make<DialogBtn>(r.txt, r.optionID, r.overrideGraphicsClass, r.rawTxt));
    _btns = std::move(made);
}

void Dialog::hookButtonsOrStage()
{
    // The flag skips the listeners for one layout: the arrangers also read it to reuse existing
    // buttons, and both layouts clear it right after this call.
    if (!_dontBind)
        addListeners();
}

Dialog::Size Dialog::locateHorizontal(PicContainer* holder, const Part& part, const Flow& flow, Size size)
{
    double m = _margins;
    double free = size.w - m;
    if (holder)
        free += holder->x();
    if (!_dontBind || !_btns)
        makeButtons(part);
    double n = static_cast<double>(_btns->size());
    for (auto& btn : *_btns)
        free -= btn->width();
    // When the buttons do not fit, the box grows by the shortfall and the gap becomes one margin.
    // Without a picture, with width 200, margin 15 and two buttons of 110, free is 185 - 220 =
    // -35, so the width becomes 235 and the gap 45 / 3 = 15. Dividing by n + 1 also keeps an empty
    // list from dividing by zero.
    if (free < 0) {
        size.w -= free;
        free = m * (n + 1);
    }
    double gap = free / (n + 1);
    double x = m + gap + (holder ? holder->x() + holder->width() : 0);
    // Taken before the loop enlarges the size. The loop adds the same height to h and inner, so
    // their half difference, on which the text's top is based, barely moves.
    double y = half(size.h) - half(size.inner) + _txt->height() + m;
    if (flow.flowH == CENTER)
        y += overridePicY();
    bool first = true;
    for (auto& btn : *_btns) {
        // The buttons share one line, so only the first one's height is added to the box.
        if (first) {
            size.h += btn->height();
            size.inner += btn->height();
            first = false;
        }
        btn->updateLoc({x, y});
        if (btn->parent() != this)
            addChild(*btn);
        x += gap + btn->width();
    }
    size.w = std::max(size.w, x + (holder ? holder->width() : 0) + 2 * m);
    return size;
}

Dialog::Size Dialog::locateVertical(PicContainer* holder, const Part& part, Size size)
{
    double m = _margins;
    double free = size.h - m;
    if (holder)
        free += holder->y() - half(holder->height());
    if (!_dontBind || !_btns)
        makeButtons(part);
    double n = static_cast<double>(_btns->size());
    double widest = 0;
    for (auto& btn : *_btns) {
        free -= btn->height();
        widest = std::max(widest, btn->width());
    }
    size.w += half(widest);
    // Unlike in the row, the size is not corrected here, because the loop adds each button's
    // height and gap to it. With height 95, margin 15, no picture and three buttons of 30, free is
    // 80 - 90 = -10, the gap becomes 60 / 4 = 15 and the box ends at 95 + 3 * 45 = 230.
    if (free < 0)
        free = m * (n + 1);
    double gap = free / (n + 1);
    double x = m;
    double y = half(size.h) - half(size.inner) + _txt->height() + m + gap + m;
    if (holder && DialogBtn::flowH() == DialogBtn::LEFT)
        x += holder->x();
    for (auto& btn : *_btns) {
        if (DialogBtn::flowH() == DialogBtn::CENTER)
            x = holder ? _txt->width() / 2 - btn->width() / 2 : _txt->width() - btn->width() / 2 - 10;
        size.h += btn->height() + gap;
        size.inner += btn->height() + gap;
        btn->updateLoc({x, y});
        if (btn->parent() != this)
            addChild(*btn);
        y += gap + btn->height();
    }
    return size;
}

void Dialog::locateCenter(PicContainer* holder, const Part& part, const Flow& flow)
{
    // Without a picture the layout counts the picture as empty, at the box's origin.
    double m = _margins;
    double picW = holder ? holder->width() : 0;
    double picH = holder ? holder->height() : 0;
    // The picture's x is kept from before the layout moves it; the arrangers read the holder's old
    // position too, so it must not be moved earlier.
    double picX = holder ? holder->x() : 0;
    bool vertical = flow.flowV == VERTICAL;
    Size size{std::max(picW, _txt->width()) + 2 * m, _txt->height() + 3 * m + (vertical ? picH : 0), 0};
    if (holder)
        addChild(*holder);
    size.inner = _txt->height();
    if (part.btns) {
        size = DialogBtn::flowV() == DialogBtn::HORIZONTAL ? locateHorizontal(holder, part, flow, size)
                                                           : locateVertical(holder, part, size);
    }
    hookButtonsOrStage();
    _dontBind = false;
    if (vertical)
        size.inner += picH - m;
    size.h += 4 * m;
    _txt->setX((size.w - _txt->width()) / 2);
    _txt->setY((size.h - size.inner) / 2 - 5);
    if (holder) {
        holder->setX((size.w - (picW + m / 2)) / 2 - picX);
        holder->setY(vertical ? _txt->y() + _txt->height() + m : size.h - picH);
    }
    // Zero means no override. Otherwise the taller of text and picture decides the height: a text
    // of 40 over a lower picture, with picY 100 and margin 15, gives 140 + 7.5 = 147.5. The text
    // keeps the y worked out from the earlier height.
    if (double picY = overridePicY(); picY != 0) {
        if (holder)
            holder->setY(picY);
        if (_txt->height() < picH)
            size.h += picY - _txt->height();
        else if (_txt->height() > picH)
            size.h = _txt->height() + picY;
        size.h += m / 2;
    }
    _bgCenter->setWidth(size.w);
    _bgCenter->setHeight(size.h);
    // The arrangers set x before the text had its final place, so the text's x is added last. A
    // new arrangement sets x afresh, which keeps this shift from adding up.
    if (_btns)
        for (auto& btn : *_btns)
            btn->setX(btn->x() + _txt->x());
}

void Dialog::locateLeft(PicContainer* holder, const Part& part, const Flow& flow)
{
    double m = _margins;
    Size size{_txt->width() + m, _txt->height() + m, _txt->height()};
    if (holder) {
        size.w += m + half(holder->width()) - holder->x();
        size.h = std::max(size.h, holder->y() + holder->height() + m);
        _bgCenter->setX(holder->x() - m);
        addChild(*holder);
    }
    if (part.btns) {
        size = DialogBtn::flowV() == DialogBtn::HORIZONTAL ? locateHorizontal(holder, part, flow, size)
                                                           : locateVertical(holder, part, size);
    }
    hookButtonsOrStage();
    _dontBind = false;
    double t = size.w;
    if (holder) {
        t -= holder->x();
    } else {
        // Only a box without a picture gets the extra margins. With margin 15, extra 20 and a text
        // of 200 by 40, the box is 235 by 75 and the text sits 117 - 100 = 17 from the
        // background's left and at y 37 - 20 = 17.
        double extra = extraMargins();
        size.w += extra;
        size.h += extra;
        t += extra;
    }
    _txt->setX(_bgCenter->x() + half(t) - half(_txt->width()));
    _txt->setY(half(size.h) - half(size.inner));
    _bgCenter->setWidth(size.w);
    _bgCenter->setHeight(size.h);
    if (DialogBtn::flowV() == DialogBtn::VERTICAL && _btns && holder && DialogBtn::autoResize())
        for (auto& btn : *_btns)
            btn->setX(btn->x() + _txt->x());
    // Centred on the final background height, so this has to follow setHeight().
    if (holder)
        holder->setY(half(_bgCenter->height()) - half(holder->height()));
}

void Dialog::place(PicContainer* holder, const Part& part, const Flow& flow)
{
    const auto* ownWord = std::get_if<std::string>(&part.partLocOffset);
    // A part of its own placement word LEFT, without a flow of its own, stays where it is.
    if (!part.flow && ownWord && *ownWord == LEFT)
        return;
    platform::Stage* stage = stageOf();
    double stageW = stage ? stage->stageWidth() : 0;
    double stageH = stage ? stage->stageHeight() : 0;
    double ratio = screenChangeRatio();
    std::optional<InventoryBox> inventory = inventoryBox();
    // A visible vertical bar narrows the area to centre in: stage 800, bar 100, ratio 1 and a box
    // of 300 give x = 350 - 150 + 1 = 201. The box's own width and height are read here, so the
    // layout must be done first.
    if (inventory && inventory->vertical)
        stageW -= inventory->visible ? inventory->width : 0;
    double m = _margins;
    double x = half(stageW) * ratio - half(width());
    if (flow.flowH != CENTER && holder)
        x += m - holder->x();
    x += 1;
    // The part's placement comes first, then the dialog's, then the shared default. If none is
    // set, or the word is neither TOP nor BOTTOM, y stays at the centre.
    const Placement* inForce = &part.partLocOffset;
    if (std::holds_alternative<std::monostate>(*inForce))
        inForce = &_dialogLocOffset;
    if (std::holds_alternative<std::monostate>(*inForce))
        inForce = &defaultLocOffset();
    double centre = half(stageH) * ratio - half(height());
    double y = centre;
    double picY = holder ? holder->realY() : 0;
    if (const auto* word = std::get_if<std::string>(inForce)) {
        if (*word == TOP) {
            y = holder ? m - holder->realY() - 1 : 0;
        } else if (*word == BOTTOM) {
            if (inventory && !inventory->vertical) {
                // The box rests 3 above a visible horizontal bar: bar at 500, box height 120 and
                // picY 0 give 497 - 120 = 377. In a cut scene, or with the bar hidden, the stage's
                // lower edge less a margin is the base.
                double base = inventory->visible && !currentScreenIsCutScene() ? inventory->y - 3 : stageH - m;
                y = base - height() - picY;
            } else {
                y = stageH * ratio - m - height() - picY;
            }
        }
    } else if (const auto* point = std::get_if<platform::Point>(inForce)) {
        // Only the point's y counts; its x is ignored.
        y = centre + point->y;
    }
    // Added after the placement is chosen, so it shifts TOP, BOTTOM, point and centre alike.
    if (auto offset = stageOffset())
        y += offset->y * ratio;
    DisplayObject::setX(x);
    DisplayObject::setY(y);
}

} // namespace com::quorvane::Ventora
