/*
 * Turns the content tables into registered popup classes. For each row, `add` makes a class named
 * after the level's room and keeps a pointer to the row as its payload; when the class is
 * instantiated, its factory passes that row to the matching builder below. The builders look up
 * graphics by name only then, so registering needs none of them. `of` builds the same name to find
 * a class again.
 */
#include "game/kinds/KindPopups.h"

#include "game/kinds/DigitCoder.h"
#include "game/kinds/OrderContent.h"
#include "game/kinds/PictureContent.h"
#include "game/kinds/PrinterContent.h"
#include "game/kinds/PuzzleContent.h"
#include "game/kinds/PuzzlePopup.h"
#include "game/kinds/SafeCode.h"
#include "game/kinds/WiresContent.h"
#include "game/registry/LevelTable.h"
#include "game/rooms/LevelRooms.h"
#include "game/sidepuzzles/Maze.h"
#include "game/sidepuzzles/Order.h"
#include "game/sidepuzzles/Safe.h"

#include <functional>

namespace Runequay {

namespace {

using com::quorvane::utils::SoundKey;

const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }

// An empty name means that the popup has no graphic of its own, which is passed on as null instead
// of being looked up.
const platform::Class* namedOrNone(std::string_view name) { return name.empty() ? nullptr : &named(name); }

// Registration and lookup both take the name from here, so the two cannot drift apart.
std::string className(const LevelRow& row, std::string_view suffix)
{
    return LevelRooms::popupPackage(row) + "::Pu" + std::string(row.room) + std::string(suffix);
}

/// A class whose instances `make` builds from one row of a content table.
template <class Content>
void add(unsigned level, std::string_view suffix, const platform::Class& base, const Content& content,
         platform::Ref<platform::Object> (*make)(const Content&))
{
    const std::string name = className(LevelTable::row(level), suffix);
    // A name already taken is left alone, which makes repeated registration harmless. It also
    // means that the first of two contents with the same level and suffix wins.
    if (platform::ClassRegistry::global().find(name))
        return;
    // Only the builder's function pointer is captured; the row comes from the payload. The new
    // object is given this class afterwards, since the builder makes it as the plain C++ type.
    auto c =
        std::make_unique<platform::Class>(name, &base, [make](const platform::Class& self, const platform::Value*) {
            platform::RefPtr<platform::Object> made(make(*static_cast<const Content*>(self.payload.get())));
            made->setObjectClass(self);
            return made;
        });
    // A non-owning pointer: the content must stay at its address for as long as the class is
    // registered, so pass an element of a static table and never a local copy.
    c->payload = std::shared_ptr<const void>(std::shared_ptr<const void>(), &content);
    platform::ClassRegistry::global().add(std::move(c));
}

platform::Ref<platform::Object> safe(const SafeCode& s)
{
    return platform::make<Safe>(&named(s.graphic), Safe::Code::Sounds{},
                                Safe::Code::createCoderSettings(std::nullopt, std::string(s.code)), 1, "num");
}

platform::Ref<platform::Object> coder(const PrinterContent& p)
{
    return platform::make<DigitCoder>(&named("Punews_GD"), std::string(p.coder));
}

platform::Ref<platform::Object> order(const OrderContent& o)
{
    return platform::make<Order>(&named(o.graphic), o.solution(), o.buttons(), 1, std::nullopt, SoundKey(o.sound));
}

platform::Ref<platform::Object> maze(const PuzzleContent& p) { return platform::make<Maze>(&named(p.maze)); }

platform::Ref<platform::Object> picture(const PictureContent& p)
{
    const platform::Point size{p.pieceSize, p.pieceSize};
    // Only the row length is given, in x. With 25 pieces, 5 to a row, the grid comes out as 5
    // rows.
    const platform::Point row{double(p.perRow), 0};
    if (p.rotation)
        return platform::make<RotationPopup>(namedOrNone(p.graphic), named(p.picture), p.pieces, size, row, p.corner,
                                             nullptr,
                                             com::quorvane::SquareRotationMinigame::SquareRotationGame::Sounds{
                                                 SoundKey("turn_puzzle"), SoundKey("safe_solve")});
    return platform::make<SwapPopup>(namedOrNone(p.graphic), named(p.picture), p.pieces, size, row, p.corner, nullptr,
                                     com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame::Sounds{
                                         SoundKey("pickup_puzzle"), SoundKey("drop_puzzle"), SoundKey("safe_solve")});
}

platform::Ref<platform::Object> wires(const WiresContent& w)
{
    using Game = com::quorvane::WiresMinigame::WiresGame;
    std::vector<const platform::Class*> plugs;
    for (std::string_view plug : w.plugs)
        plugs.push_back(&named(plug));
    std::vector<Game::Solution> pairs;
    // Each pair of names becomes one entry, holding a single alternative of two plug classes.
    for (const auto& [a, b] : w.pairs)
        pairs.emplace_back(Game::Alternative{&named(a), &named(b)});
    // A whole set joined sounds as the switch of the mushroom room does.
    return platform::make<WiresPopup>(
        &named(w.board), std::move(plugs), w.first, w.gap, platform::Point{double(w.perRow), 0}, std::move(pairs),
        w.socket, Game::Sounds{SoundKey("plug"), SoundKey("unplug"), SoundKey("level6_Mushroomswitch")});
}

} // namespace

void KindPopups::registerClasses()
{
    for (const SafeCode& s : SafeCode::all())
        add(s.level, SAFE, Safe::staticClass(), s, &safe);
    // An empty coder or maze name marks a room without that popup, so no class is made and `of`
    // throws for it.
    for (const PrinterContent& p : PrinterContent::all())
        if (!p.coder.empty())
            add(p.level, CODER, DigitCoder::staticClass(), p, &coder);
    for (const OrderContent& o : OrderContent::all())
        add(o.level, ORDER, Order::staticClass(), o, &order);
    for (const PuzzleContent& p : PuzzleContent::all())
        if (!p.maze.empty())
            add(p.level, MAZE, Maze::staticClass(), p, &maze);
    // The base has to agree with the type that `picture` builds from the same flag. Picture and
    // wires popups share the PUZZLE suffix, so a level may stand in only one of those two tables;
    // `add` would skip the second.
    for (const PictureContent& p : PictureContent::all())
        add(p.level, PUZZLE, p.rotation ? RotationPopup::staticClass() : SwapPopup::staticClass(), p, &picture);
    for (const WiresContent& w : WiresContent::all())
        add(w.level, PUZZLE, WiresPopup::staticClass(), w, &wires);
}

const platform::Class& KindPopups::of(const LevelRow& row, std::string_view suffix)
{
    // Lets a room ask for its popup without depending on earlier registration; after the first
    // time this adds nothing.
    registerClasses();
    return named(className(row, suffix));
}

} // namespace Runequay
