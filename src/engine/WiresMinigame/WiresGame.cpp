/*
 * Deals the plug graphics at random onto a grid and joins free plugs with one wire per required
 * pair. A press on a wired plug starts a drag, stage listeners follow the pointer, and the release
 * either moves the wire's end to a free plug or puts it back. After a successful drop the lights
 * are judged again, and when all pairs are joined the plugs are retired and DONE is sent.
 * Solutions, lights and wires share one index, the number of the pair.
 */
#include "engine/WiresMinigame/WiresGame.h"

#include "platform/runtime/Platform.h"

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/Wire.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVMath.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace com::quorvane::WiresMinigame {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using Ventora::events::HelperEvent;

PLATFORM_DEFINE_CLASS(WiresGame, "com.quorvane.WiresMinigame::WiresGame", Ventora::Minigame::staticClass())

namespace {

constexpr int OFF = 1;
constexpr int ON = 2;

// Turns each solution into a list, a single alternative becoming a list of one, so that judging
// needs only one kind of loop.
std::vector<std::vector<WiresGame::Alternative>> alternatives(std::vector<WiresGame::Solution> solutions)
{
    std::vector<std::vector<WiresGame::Alternative>> out;
    for (WiresGame::Solution& s : solutions) {
        if (auto* one = std::get_if<WiresGame::Alternative>(&s))
            out.push_back({*one});
        else
            out.push_back(std::get<std::vector<WiresGame::Alternative>>(std::move(s)));
    }
    return out;
}

} // namespace

WiresGame::WiresGame(const platform::Class* graphicsClass, std::vector<const platform::Class*> parts,
                     std::optional<platform::Point> loc, platform::Point gap, platform::Point row,
                     std::vector<Solution> solutions, platform::Point hole, Sounds sounds)
    : Minigame(graphicsClass), _settings{std::move(parts),
                                         loc.value_or(platform::Point{0, 0}),
                                         gap,
                                         row,
                                         alternatives(std::move(solutions)),
                                         std::move(sounds)}
{
    // The socket offset and the wire length go into state shared through the platform, and must be
    // set before create() draws the first wire.
    Part::setHole(hole);
    // The slack is the length of a full row, or of a full column if that product is 0: a gap of 40
    // with 5 plugs to a row gives 200.
    const double along = gap.x * row.x;
    Wire::setLength(along != 0 ? along : gap.y * row.y);
    addEventListener(EngineEvent::DESTROY, this, &WiresGame::onDestroy);
    addEventListener(ScreenEvent::CREATE, this, &WiresGame::create);
}

// A drag may still be open, and its move and release listeners sit on the stage rather than on
// this object.
WiresGame::~WiresGame() { endDrag(); }

uint32_t WiresGame::colorOf(std::size_t pair) noexcept { return pair < COLORS.size() ? COLORS[pair] : 0; }

// With 4 to a row, plug 6 lands in column 2, row 1; with 3 to a column, plug 7 lands in column 2,
// row 1. The count in use must be at least 1, because it is cut to a whole number and divided by.
platform::Point WiresGame::gridPosition(std::size_t k) const
{
    const platform::Point& at = _settings.loc;
    // Whole rows or columns come first, so the place along the other axis is a floor division.
    if (_settings.row.x > 0) {
        auto perRow = std::size_t(_settings.row.x);
        std::size_t column = k % perRow, row = k / perRow;
        return {at.x + double(column) * _settings.gap.x, at.y + double(row) * _settings.gap.y};
    }
    auto perColumn = std::size_t(_settings.row.y);
    std::size_t column = k / perColumn, row = k % perColumn;
    return {at.x + double(column) * _settings.gap.x, at.y + double(row) * _settings.gap.y};
}

void WiresGame::create(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &WiresGame::create);
    // The graphics are shuffled and the places stay in order, so index k always means the same
    // spot on the grid.
    _settings.parts = utils::QVMath::randomizeVector(_settings.parts);
    for (std::size_t k = 0; k < _settings.parts.size(); ++k) {
        auto plug = platform::make<Part>(*_settings.parts[k], gridPosition(k));
        addChild(*plug);
        plug->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WiresGame::press);
        _parts.push_back(plug);
    }
    // Runs after all plugs are placed, because each wire picks its ends from the plugs that are
    // still free.
    for (std::size_t j = 0; j < _settings.solutions.size(); ++j) {
        _lights.emplace_back(platform::Ref<platform::MovieClip>(light(j)));
        light(j).gotoAndStop(OFF);
        addWire(j);
    }
    // The random wiring may already join required pairs: their lights must say so from the start.
    judgeLights();
}

// The lights are named by pair, sol0 for the first; a part that is missing or is no MovieClip ends
// in logic_error, as it could not show on and off.
platform::MovieClip& WiresGame::light(std::size_t pair)
{
    std::string name = "sol" + std::to_string(pair);
    auto* clip = dynamic_cast<platform::MovieClip*>(getInner(name));
    if (!clip)
        throw std::logic_error("The light '" + name + "' of " + objectClass().textForm() + " is no clip with frames");
    return *clip;
}

// Each wire takes two plugs out of the free ones: 8 plugs and 3 pairs leave 2 free as places to
// drop on. Fewer than two left is a logic_error.
void WiresGame::addWire(std::size_t pair)
{
    std::vector<platform::Ref<Part>> free;
    for (const platform::Ref<Part>& plug : _parts)
        if (!plug->wire())
            free.push_back(plug);
    if (free.size() < 2)
        throw std::logic_error("The wires game " + objectClass().textForm() + " needs two plugs for each of its " +
                               std::to_string(_settings.solutions.size()) + " wires, and has " +
                               std::to_string(_parts.size()));
    free = utils::QVMath::randomizeVector(free);
    auto wire = platform::make<Wire>(colorOf(pair));
    // Also marks both plugs as taken, which keeps the next call from choosing them again.
    wire->drawParts(free[0].get(), free[1].get());
    addChild(*wire);
    _wires.push_back(wire);
}

void WiresGame::press(platform::MouseEvent& e)
{
    auto* plug = dynamic_cast<Part*>(e.currentTarget());
    // A free plug has nothing to drag, and a second press during a drag must not replace the wire
    // already held.
    if (!plug || !plug->wire() || _selected.get())
        return;
    playIfAny(_settings.sounds.disconnect);
    // Fetched before the plug lets go of it below, after which the plug could no longer name its
    // wire.
    Wire& wire = *plug->wire();
    _selected = platform::Weak<Part>(platform::Ref<Part>(*plug));
    _wire = platform::Weak<Wire>(platform::Ref<Wire>(wire));
    // The plug counts as free during the drag, so dropping the wire back on it passes as an
    // ordinary connection.
    plug->setWire(nullptr);
    if (platform::Stage* stage = this->stage()) {
        // The stage is remembered so that endDrag() removes the listeners from the same one, even
        // if this popup has since left it. Listening there follows the pointer beyond the plug.
        _dragStage = platform::Weak<platform::Stage>(platform::Ref<platform::Stage>(*stage));
        stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, this, &WiresGame::move);
        stage->addEventListener(platform::MouseEvent::MOUSE_UP, this, &WiresGame::release);
    }
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WiresGame::onHidden);
    wire.drawMouse(*plug, e);
}

void WiresGame::move(platform::MouseEvent& e)
{
    Part* plug = _selected.get();
    Wire* wire = _wire.get();
    if (!plug || !wire)
        return;
    wire->drawMouse(*plug, e);
    platform::Platform::current().stage().redrawNow();
}

void WiresGame::release(platform::MouseEvent& e)
{
    // Both are read before endDrag(), which clears the members they come from.
    Part* held = _selected.get();
    Wire* wire = _wire.get();
    Part* over = plugUnder(e);
    // A drop outside the plugs or on a plug that already has a wire returns the wire to where it
    // was, without a sound or a new judgement.
    if (!held || !wire || !over || over->wire()) {
        putBack();
        return;
    }
    endDrag();
    playIfAny(_settings.sounds.connect);
    // The far end stays, and the plug under the pointer takes the place of the held one, which
    // remains free.
    if (Part* other = wire->opposite(*held))
        wire->drawParts(*other, *over);
    checkSolved();
}

Part* WiresGame::plugUnder(const platform::MouseEvent& e) const
{
    // The pointer hits a part of the plug's graphic; the plug is the ancestor that is ours.
    for (auto* at = dynamic_cast<platform::DisplayObject*>(e.target()); at && at != this; at = at->parent())
        if (auto* plug = dynamic_cast<Part*>(at); plug && plug->parent() == this)
            return plug;
    return nullptr;
}

// Without an open drag this does nothing lasting, so it can be called at any time. If the far plug
// is gone, the held plug just gets its wire back and nothing is redrawn.
void WiresGame::putBack()
{
    Part* held = _selected.get();
    Wire* wire = _wire.get();
    endDrag();
    if (!held || !wire)
        return;
    if (Part* other = wire->opposite(*held))
        wire->drawParts(*other, *held);
    else
        held->setWire(wire);
}

// The one place where a drag is closed; calling it twice is harmless, since the stage link is
// empty the second time.
void WiresGame::endDrag()
{
    if (platform::Stage* stage = _dragStage.get()) {
        stage->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &WiresGame::move);
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &WiresGame::release);
    }
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WiresGame::onHidden);
    _dragStage = {};
    _selected = {};
    _wire = {};
}

// A drag cut off by the screen unloading would otherwise leave its plug without a wire.
void WiresGame::onHidden(ScreenEvent&) { putBack(); }

// Starts from all lights off, so a pair that has been pulled apart goes dark again, and counts the
// lights it turns on.
std::size_t WiresGame::judgeLights()
{
    for (std::size_t j = 0; j < _lights.size(); ++j)
        if (platform::MovieClip* lamp = _lights[j].get())
            lamp->gotoAndStop(OFF);
    std::size_t joined = 0;
    for (const platform::Ref<Part>& plug : _parts) {
        Wire* wire = plug->wire();
        Part* other = wire ? wire->opposite(plug.get()) : nullptr;
        if (!other)
            continue;
        const platform::Class* mine = plug->graphicsDesignClass();
        const platform::Class* theirs = other->graphicsDesignClass();
        for (std::size_t j = 0; j < _lights.size(); ++j) {
            platform::MovieClip* lamp = _lights[j].get();
            // Each wire is met twice, once from either plug. A light already on is passed over, so
            // its pair adds 1 to the count and not 2.
            if (!lamp || lamp->currentFrame() != OFF)
                continue;
            for (const Alternative& alt : _settings.solutions[j])
                if ((alt.first == mine && alt.second == theirs) || (alt.first == theirs && alt.second == mine)) {
                    lamp->gotoAndStop(ON);
                    ++joined;
                    break;
                }
        }
    }
    return joined;
}

// Called after a drop only, so a random wiring that happens to be complete sends DONE after the
// first successful drop that leaves it complete.
void WiresGame::checkSolved()
{
    if (judgeLights() != _settings.solutions.size())
        return;
    // The plugs stop listening before the win is announced, so no new drag can start while the
    // listeners of DONE run.
    destroyParts();
    playIfAny(_settings.sounds.win);
    dispatchEvent(HelperEvent(HelperEvent::DONE));
}

void WiresGame::destroyParts()
{
    // An open drag is closed first, while the plugs are still held in the list that is emptied
    // below.
    putBack();
    for (const platform::Ref<Part>& plug : _parts)
        plug->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WiresGame::press);
    _parts.clear();
}

void WiresGame::onDestroy(EngineEvent&)
{
    // CREATE is still being listened for if the game is destroyed before its screen was created.
    removeEventListener(ScreenEvent::CREATE, this, &WiresGame::create);
    removeEventListener(EngineEvent::DESTROY, this, &WiresGame::onDestroy);
    destroyParts();
}

} // namespace com::quorvane::WiresMinigame
