/*
 * Runs the HUD over a level: flying diamonds, the counter, the buttons and the level text.
 * updateCurrency() turns a change into queued bitmaps, showLater() puts each on the layer when it
 * is due, and step() moves and fades them every frame until none is left, then sets the counter to
 * the amount ENUM holds. The static methods look up the HUD in use and leave the screen alone when
 * there is none. Listeners added in the constructor are removed in onDestroy(), which also ends
 * the animation and drops the layer.
 */
#include "game/hud/LevelHud.h"

#include "engine/display/GpuLayer.h"
#include "engine/display/TextContainer.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "game/hud/RunequayAd.h"
#include "game/registry/ENUM.h"
#include "game/screens/Purchasescreen.h"
#include "platform/core/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>

namespace Runequay {

using com::quorvane::display::GpuLayer;
using com::quorvane::display::Hud;
using com::quorvane::display::TextContainer;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::utils::QVMath;
using com::quorvane::utils::QVSoundController;
using platform::Value;

const platform::Class& LevelHud::staticClass()
{
    // Later calls return this same object, and the static initialiser below adds the method to it
    // just once.
    static platform::Class c("Runequay::LevelHud", &CurrencyHud::staticClass(), platform::factoryFor<LevelHud>());
    // The registry tells the HUD of every level change by name.
    static const bool methods = [] {
        c.addMethod("updateLevel", [](platform::Object&, std::span<const Value> args) {
            // A caller may pass fewer than four arguments; a missing one is read as a default
            // Value instead of past the end of the span.
            auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : Value(); };
            updateLevel(static_cast<unsigned>(arg(0).asNumber()), arg(1).toText(), arg(2).truthy(), arg(3).truthy());
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

namespace {

constexpr unsigned MAX_DIAMONDS_ON_SCREEN = 30;
// The diamond is drawn on clear pixels: the default fill is opaque white.
constexpr uint32_t CLEAR = 0;
constexpr unsigned DIAMONDS_PER_AD = ENUM::DIAMONDS_PER_AD_MIDGAME;
/// Where the counter draws its gem, inside "currencypanel".
constexpr platform::Point GEM_AT{35.3, 9.2};
// The wait between one diamond and the next: the first appears after 0 ms, the fourth after 75.
constexpr double STEP_MS = 25;
constexpr double GAIN_SPEED = 0.5;
// Multiplies the speed each frame, so a diamond starts slowly and then rushes: from 0.5 it covers
// 5 × (1.1^n − 1) units in n frames, about 221 after 40 and 582 after 50.
constexpr double GAIN_ACCELERATION = 1.1;
// From full alpha this lasts about 67 frames, unless the diamond passes the panel's top sooner.
constexpr double GAIN_FADE = 0.015;
constexpr double SPEND_FALL = 3;
constexpr double SPEND_FALL_SLOWING = 0.001;
// From SPENT_ALPHA, 0.5, a spent diamond is gone after about 13 frames, having fallen some 39
// units.
constexpr double SPEND_FADE = 0.04;
constexpr double SPENT_ALPHA = 0.5;
constexpr double SCATTER = 25;
// The rise and the fade are matched: 5 / 0.1 and 1 / 0.02 both give 50 frames, in which the text
// climbs about 127.5 units and vanishes as it comes to rest.
constexpr double FEEDBACK_RISE = 5;
constexpr double FEEDBACK_SLOWING = 0.1;
constexpr double FEEDBACK_FADE = 0.02;
/// The menu button stands this much higher than the gap from the bottom edge.
constexpr double MENU_LIFT = 10;
constexpr double VIDEO_BUTTON_DROP = 5;
constexpr double LEVEL_TEXT_DROP = 50;
constexpr double DEVELOPER_DELAY_MS = 10;

// Kept outside the HUD, so a solution that arrives while no HUD exists is there for the next one.
struct HudRun {
    std::string solution;
};

HudRun& run() { return platform::Platform::current().state<HudRun>(); }

// Null when there is no HUD, and also when the HUD in use is of another class.
LevelHud* current() { return dynamic_cast<LevelHud*>(Hud::reference()); }

platform::Stage& theStage() { return platform::Platform::current().stage(); }

double scatter(double from, double to) { return QVMath::randomRange(from, to); }

template <class T> T& part(LevelHud& hud, std::string_view name)
{
    // A missing part and one of the wrong type both give null here, so a bad graphic fails while
    // the HUD is built and names the part.
    auto* found = dynamic_cast<T*>(hud.getInner(name));
    if (!found)
        throw std::logic_error("'" + std::string(name) + "' of Hud_GD has the wrong kind");
    return *found;
}

/// The level text, moved into a container that takes its clicks, at the field's own depth.
platform::Ref<TextContainer> levelText(LevelHud& hud)
{
    platform::DisplayObject& field = *hud.getInner("lvltxt");
    platform::Sprite& graphic = *hud.raw();
    // Read before the container takes the field out of the graphic, after which the field has no
    // index there.
    std::size_t depth = graphic.getChildIndex(field);
    auto container = platform::make<TextContainer>(field);
    graphic.addChildAt(*container, depth);
    return container;
}

} // namespace

LevelHud::LevelHud()
    : CurrencyHud(&com::quorvane::utils::Utils::stringToClass("Hud_GD"),
                  &platform::ClassRegistry::global().get("HintSettings")),
      _lvltxt(levelText(*this)), _backbtn(*getInner("backbtn", false, true)),
      _nextbtn(*getInner("nextbtn", false, true)), _freebtn(*getInner("freebtn", false, true)),
      _feedback(part<platform::TextField>(*this, "feedbacktxt")),
      _picture(GpuLayer::displayObjectToScaledBitmapdata(com::quorvane::utils::Utils::stringToClass("Diamond_GD"), true,
                                                         CLEAR)),
      _layer(platform::make<platform::Sprite>())
{
    for (platform::DisplayObject* control : clickable())
        control->addEventListener(platform::MouseEvent::CLICK, this, &LevelHud::onClick);
    // The counter's two frames are its look at rest and under the finger; left to play, it
    // would flip between them at every frame and keep a still room drawing.
    if (auto* panel = dynamic_cast<platform::MovieClip*>(&currencyPanel()))
        panel->gotoAndStop(1);
    _feedback->setVisible(false);
    _feedback->setMouseEnabled(false);
    // Diamonds flying over the controls must not catch clicks meant for them.
    _layer->setMouseEnabled(false);
    _layer->setMouseChildren(false);
    addChild(*_layer);
    hideDeveloperControls();
    // Before the application's own handler, which ends the game, and the save's removal.
    addEventListener(EngineEvent::END_GAME, this, &LevelHud::onEndEngine);
    addEventListener(EngineEvent::DESTROY, this, &LevelHud::onDestroy);
}

LevelHud::~LevelHud() = default;

// The one list used both to add and to remove the click listeners, so a control added here is
// covered at both ends.
std::vector<platform::DisplayObject*> LevelHud::clickable() const
{
    return {_lvltxt.operator->(), _backbtn.operator->(), _nextbtn.operator->(), _freebtn.operator->(),
            &currencyPanel()};
}

void LevelHud::resizeHud(double stageHeight, double offset)
{
    CurrencyHud::resizeHud(stageHeight, offset);
    // Turns stage pixels into the HUD's units; sizes and gaps are in those units already.
    platform::Point ratio = View::resizeViewRatio();
    const double gap = SCREEN_EDGE_GAP;
    platform::DisplayObject& menu = open();
    menu.setX(gap);
    currencyPanel().setX(gap);
    currencyPanel().setY(gap);
    // Has to come before the lines that read the menu's y. With a height of 768, a ratio of 1, a
    // menu 60 high and a gap of 10, the menu stands at 688, the video button at 693 and the level
    // text at 738.
    menu.setY(stageHeight * ratio.y - menu.height() - gap - MENU_LIFT);
    _freebtn->setX(theStage().stageWidth() * ratio.x - _freebtn->width() - gap);
    _freebtn->setY(menu.y() + VIDEO_BUTTON_DROP);
    _lvltxt->setY(menu.y() + LEVEL_TEXT_DROP);
    _backbtn->setY(menu.y());
    _nextbtn->setY(menu.y());
}

// The diamonds.

void LevelHud::updateCurrency(int value)
{
    // A HUD that has ended shows nothing more: its game is over.
    if (!live())
        return;
    // The value is widened before its sign is turned, since the lowest int has no positive
    // counterpart. Zero queues nothing but still starts step(), which, with nothing in flight,
    // sets the counter and stops.
    if (value < 0)
        spend(static_cast<unsigned>(-static_cast<long long>(value)));
    else if (value > 0)
        gain(static_cast<unsigned>(value));
    _layer->addEventListener(platform::Event::ENTER_FRAME, this, &LevelHud::step);
}

// Up to 5 units to either side and up to 3 above the gem, so that diamonds don't lie exactly on
// one another.
platform::Point LevelHud::atCounter() const
{
    return {currencyPanel().x() + GEM_AT.x + scatter(-5, 5), currencyPanel().y() + GEM_AT.y + scatter(-3, 0)};
}

platform::Ref<platform::Bitmap> LevelHud::diamond(platform::Point at, double alpha) const
{
    auto bitmap = platform::make<platform::Bitmap>(_picture, true);
    // The picture has the screen's pixels; shown in the HUD it has the size of the counter's gem.
    platform::Point ratio = View::resizeViewRatio();
    bitmap->setScaleX(ratio.x);
    bitmap->setScaleY(ratio.y);
    bitmap->setX(at.x);
    bitmap->setY(at.y);
    bitmap->setAlpha(alpha);
    return bitmap;
}

void LevelHud::showLater(const platform::Ref<platform::Bitmap>& bitmap, double delayMs, bool spent)
{
    // Owned by the layer: a diamond due after the HUD has ended is dropped.
    platform::Loop::current().schedule(delayMs, _layer.get(), [self = platform::Weak<LevelHud>(this), bitmap, spent] {
        LevelHud* hud = self.get();
        if (!hud || !hud->live())
            return;
        // The counter goes down by one as each spent diamond appears: a spend of 3 counts down at
        // 0, 25 and 50 ms. The base method is called by name, because this class's own would
        // launch more diamonds.
        if (spent)
            hud->CurrencyHud::updateCurrency(-1);
        hud->_layer->addChild(*bitmap);
    });
}

void LevelHud::spend(unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        // Its value is 0, since showLater() has already taken it off the counter.
        Flying entry{Kind::Spend, diamond(atCounter(), SPENT_ALPHA), 0, SPEND_FALL, 0};
        showLater(entry.bitmap, i * STEP_MS, true);
        _flying.push_back(std::move(entry));
    }
}

void LevelHud::gain(unsigned value)
{
    // The middle of the screen, wherever the view's scaling puts it in the HUD.
    platform::Point middle = globalToLocal({theStage().stageWidth() / 2.0, theStage().stageHeight() / 2.0});

    _feedback->setText("+" + std::to_string(value));
    _feedback->setAutoSize(platform::TextFieldAutoSize::Center);
    _feedback->setX(middle.x - _feedback->width() / 2);
    _feedback->setY(middle.y - _feedback->height() / 2 - SCATTER);
    // Alpha and speed are both set afresh, as an earlier gain's text may be halfway through its
    // fade.
    _feedback->setAlpha(1);
    _feedback->setVisible(true);
    _rise = FEEDBACK_RISE;

    // At most 30 diamonds fly, each worth an equal whole share. A gain of 100 gives 30 worth 3,
    // which add 90; the other 10 are made up when step() ends. A gain of 7 gives 7 worth 1.
    unsigned worth = std::max(1U, value / MAX_DIAMONDS_ON_SCREEN);
    unsigned count = std::min(value, MAX_DIAMONDS_ON_SCREEN);
    for (unsigned i = 0; i < count; ++i) {
        auto bitmap = diamond({0, 0}, 1);
        bitmap->setX(middle.x - bitmap->width() / 2 + scatter(-SCATTER, SCATTER));
        bitmap->setY(middle.y - bitmap->height() / 2 + scatter(-SCATTER, SCATTER));
        platform::Point target = atCounter();
        // The direction is fixed at launch towards a point near the counter; later frames change
        // the speed alone.
        double angle = std::atan2(target.y - bitmap->y(), target.x - bitmap->x());
        Flying entry{Kind::Gain, bitmap, GAIN_SPEED * std::cos(angle), GAIN_SPEED * std::sin(angle), worth};
        showLater(bitmap, i * STEP_MS, false);
        _flying.push_back(std::move(entry));
    }
    QVSoundController::playSound("add_diamonds");
}

void LevelHud::step(platform::Event&)
{
    // Shares lost to rounding are settled here: with 120 in ENUM and 110 on the counter, 10 is
    // added. The amount passed is a difference, not the new total.
    if (_flying.empty()) {
        stopStep();
        _feedback->setVisible(false);
        CurrencyHud::updateCurrency(static_cast<int>(static_cast<long long>(ENUM::diamonds()) - currencyAmout()));
        return;
    }
    const double top = currencyPanel().y();
    // Goes backwards, because erasing an entry shifts those after it, which have been handled by
    // then.
    for (std::size_t i = _flying.size(); i-- > 0;) {
        Flying& f = _flying[i];
        platform::Bitmap& b = *f.bitmap;
        // Still waiting for its turn in showLater(). It stays in the list, which keeps step() from
        // ending too early.
        if (!b.parent())
            continue;
        if (f.kind == Kind::Gain) {
            b.setX(b.x() + f.dx);
            b.setY(b.y() + f.dy);
            f.dx *= GAIN_ACCELERATION;
            f.dy *= GAIN_ACCELERATION;
            b.setAlpha(b.alpha() - GAIN_FADE);
        } else {
            if (f.dy > 0) {
                b.setY(b.y() + f.dy);
                f.dy -= SPEND_FALL_SLOWING;
            }
            b.setAlpha(b.alpha() - SPEND_FADE);
        }
        // A diamond ends when it has faded out or risen above the counter panel. Spent ones move
        // down, so they end by fading.
        if (b.alpha() > 0 && b.y() >= top)
            continue;
        _layer->removeChild(b);
        // Moved out before the erase, which makes f refer to another entry or to none; the kind
        // and value are needed after it.
        Flying ended = std::move(f);
        _flying.erase(_flying.begin() + static_cast<std::ptrdiff_t>(i));
        if (ended.kind == Kind::Gain) {
            CurrencyHud::updateCurrency(static_cast<int>(ended.value));
            // Goes by the place in the list, so about one landing in three is heard, and the last
            // diamond left, at place 0, always is.
            if (i % 3 == 0)
                QVSoundController::playSound("diamond_increase");
        }
    }
    _feedback->setAlpha(_feedback->alpha() - FEEDBACK_FADE);
    _feedback->setY(_feedback->y() - _rise);
    _rise = std::max(_rise - FEEDBACK_SLOWING, 0.0);
}

void LevelHud::stopStep()
{
    // The layer is null once onDestroy() has run.
    if (_layer)
        _layer->removeEventListener(platform::Event::ENTER_FRAME, this, &LevelHud::step);
}

// The controls.

void LevelHud::onClick(platform::MouseEvent& e)
{
    QVSoundController::playSound("hudhit");
    auto* clicked = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!clicked)
        return;
    const std::string& name = clicked->name();
    if (name == "freebtn") {
        // Hidden until an answer comes, so this button can't ask for a second video meanwhile. The
        // listeners are added before watchAd(), in case it answers during the call.
        _freebtn->setVisible(false);
        RunequayAd::addEventListener(RunequayAd::COMPLETE, this, &LevelHud::onAdAnswer);
        RunequayAd::addEventListener(RunequayAd::ERROR, this, &LevelHud::onAdAnswer);
        RunequayAd::watchAd(DIAMONDS_PER_AD);
    } else if (name == "currencypanel") {
        Purchasescreen::open();
    } else if (name == "lvltxt") {
        onLevelText();
    } else if (name == "backbtn") {
        setVisible(false);
        platform::Loop::current().schedule(DEVELOPER_DELAY_MS, this, [this] {
            setVisible(true);
            ENUM::prevLevel(true);
        });
    } else if (name == "nextbtn") {
        setVisible(false);
        // The preload may outlast the HUD, so its callback holds a weak reference. The level moves
        // on either way; just the showing again depends on the HUD.
        platform::Loop::current().schedule(DEVELOPER_DELAY_MS, this, [self = platform::Weak<LevelHud>(this)] {
            ENUM::preloadNextLevel([self] {
                if (LevelHud* hud = self.get())
                    hud->setVisible(true);
                ENUM::nextLevel();
            });
        });
    }
}

void LevelHud::onAdAnswer(platform::Event&)
{
    // Either answer ends the wait, so both listeners go; the next press adds them again.
    RunequayAd::removeEventListener(RunequayAd::COMPLETE, this, &LevelHud::onAdAnswer);
    RunequayAd::removeEventListener(RunequayAd::ERROR, this, &LevelHud::onAdAnswer);
    _freebtn->setVisible(true);
}

// The developer controls.

void LevelHud::updateLevel(unsigned currentLevel, const std::string& solution, bool back, bool next)
{
    // Stored before the HUD is looked up, so it isn't lost when there is none.
    run().solution = solution;
    LevelHud* hud = current();
    if (!hud)
        return;
    platform::TextField& field = hud->_lvltxt->txt();
    // Shows one less than the number passed: 6 gives "Level 5(Click for solution)". The signed
    // type makes 0 show as -1 instead of wrapping to a huge number.
    field.setText("Level " + std::to_string(static_cast<long long>(currentLevel) - 1) + "(Click for solution)");
    field.setAutoSize(platform::TextFieldAutoSize::Left);
    hud->_backbtn->setVisible(back);
    hud->_nextbtn->setVisible(next);
    hud->hideDeveloperControls();
}

void LevelHud::toggleLevelTxtVisibility(bool on)
{
    LevelHud* hud = current();
    if (!hud)
        return;
    hud->_lvltxt->setVisible(on);
    hud->hideDeveloperControls();
}

// updateLevel() and toggleLevelTxtVisibility() both call this last, so whatever visibility they
// set before it, the three controls end up hidden.
void LevelHud::hideDeveloperControls()
{
    _lvltxt->setVisible(false);
    _backbtn->setVisible(false);
    _nextbtn->setVisible(false);
}

void LevelHud::onLevelText()
{
    std::string text = _lvltxt->text();
    // The closing bracket marks a text that hasn't been opened yet. With the solution STONE,
    // "Level 5(Click for solution)" becomes "Level 5:STONE", and a second click then stops here.
    if (text.empty() || text.back() != ')')
        return;
    _lvltxt->setText(text.substr(0, text.find('(')) + ":" + run().solution);
}

// The end.

void LevelHud::onEndEngine(EngineEvent&) { ENUM::hardReset(); }

void LevelHud::onDestroy(EngineEvent& e)
{
    // The event also arrives when the settings are closed; that cause leaves the HUD running.
    const Value& cause = e.initiatingObject();
    if (cause.isString() && cause.asString() == CLOSED_SETTINGS)
        return;
    // Keeps the HUD alive to the end of this method, even if something below drops the last other
    // reference.
    platform::Ref<LevelHud> pin(*this);
    for (platform::DisplayObject* control : clickable())
        control->removeEventListener(platform::MouseEvent::CLICK, this, &LevelHud::onClick);
    removeEventListener(EngineEvent::END_GAME, this, &LevelHud::onEndEngine);
    removeEventListener(EngineEvent::DESTROY, this, &LevelHud::onDestroy);
    // Removed before onFailure() below, so an answer sent from there no longer reaches this HUD.
    RunequayAd::removeEventListener(RunequayAd::COMPLETE, this, &LevelHud::onAdAnswer);
    RunequayAd::removeEventListener(RunequayAd::ERROR, this, &LevelHud::onAdAnswer);
    // The game is over: a video asked for in it offers no retry over the menu.
    RunequayAd::onFailure();
    // Needs the layer, so it comes before the layer is set to null.
    stopStep();
    _flying.clear();
    if (_layer && _layer->parent())
        removeChild(*_layer);
    _layer = nullptr;
    _picture = nullptr;
}

} // namespace Runequay
