#pragma once
// The optional inventory bar: a row (or column) of equal slots over the rooms, newest item
// first. It pages with two arrows or scrolls by dragging, marks the selected use item, counts
// amounts of one item kind and can tween every slot move. It only selects and forwards: the
// engine object opens popups, runs functions, switches screens and combines items. There is one
// bar at a time; the rest of the engine reaches it through the statics.
//
// Tooltips over items: `bindTooltip` registers them by item class and the bar binds and unbinds
// them as its items come, go, are dragged and while the bar is disabled.

#include "engine/Ventora/InventoryItem.h"
#include "engine/display/Tooltip.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/MouseEvent.h"
#include "platform/geom/Point.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora {

class DraggableItem;

namespace events {
class ItemEvent;
}

class Inventory : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    static constexpr int LTR = 1;
    static constexpr int RTL = -1;
    static constexpr int TTB = 1;
    static constexpr int BTT = -1;
    static constexpr std::string_view LEFT = "com.quorvane.Ventora.Inventory.LEFT";
    static constexpr std::string_view RIGHT = "com.quorvane.Ventora.Inventory.RIGHT";
    static constexpr unsigned VISIBILITY = 0;
    static constexpr unsigned FRAMES = 1;
    static constexpr platform::GlowFilter DEFAULT_GLOW{0xFFFF00, 1, 5, 5, 4, 1, false, false};

    /// `LEFT`, `RIGHT`, or a point.
    using Loc = std::variant<std::string, platform::Point>;
    /// A glow filter, or a graphics class whose instance marks the selected item.
    using Glow = std::variant<platform::GlowFilter, const platform::Class*>;
    struct ScrollSettings {
        unsigned itemsNum = 0;
        const platform::Class* rightGraphics = nullptr;
        const platform::Class* leftGraphics = nullptr;
        unsigned behaviour = VISIBILITY;
        /// Set when neither arrow is given: all items show and touch devices scroll by dragging.
        bool drag = false;
    };
    /// What a tooltip shows: a language key (or raw text) and its options.
    using TooltipRecord = display::Tooltip::Record;

    Inventory(const platform::Class* graphicsClass, Loc loc, platform::Point blockSize,
              std::optional<platform::Point> blockStartLoc = std::nullopt, int direction = 1,
              std::vector<platform::Ref<InventoryItem>> items = {}, std::optional<Glow> glowFilter = std::nullopt,
              std::optional<ScrollSettings> scrollSettings = std::nullopt, const platform::Class* effect = nullptr);
    ~Inventory() override;

    /// The inventory made last (also once destroyed), or null.
    [[nodiscard]] static Inventory* instance();
    [[nodiscard]] static bool vertical();
    [[nodiscard]] static bool isAnimated();
    static void setAnimated(bool value);
    static void removeAllItemsOfInstance();
    /// With an amount, the held item's amount must be at least that.
    [[nodiscard]] static bool hasItem(const platform::Class* itemClass, unsigned amount = 0);
    [[nodiscard]] static bool tookItem(const platform::Class* itemClass);
    [[nodiscard]] static bool usedItem(const platform::Class* itemClass);
    [[nodiscard]] static InventoryItem* getItem(const platform::Class* itemClass);
    /// For items inserted or enabled afterwards; a text is a language key.
    static void bindTooltip(const platform::Class* item, std::variant<std::string, TooltipRecord> tooltip);
    [[nodiscard]] static ScrollSettings createScrollSettings(unsigned itemsNum,
                                                             const platform::Class* rightGraphics = nullptr,
                                                             const platform::Class* leftGraphics = nullptr,
                                                             unsigned behaviour = VISIBILITY);
    static void pushToAnimStack(InventoryItem& item);
    static void popFromAnimStack(InventoryItem& item);

    /// `forceName` empty: the item keeps its name.
    void insert(platform::Ref<InventoryItem> item, std::string forceName = {});
    void removeAllItems();
    [[nodiscard]] InventoryItem* selected() const noexcept { return _selected.get(); }
    void clearSelected();
    void disable();
    void enable();
    void resize();
    void fixItemsVisibility();
    [[nodiscard]] bool isVertical() const noexcept;
    [[nodiscard]] bool isMobile() const noexcept { return _touch; }
    void destroy();
    [[nodiscard]] bool destroyed() const noexcept { return _destroyed; }

    /// Newest first.
    [[nodiscard]] const std::vector<platform::Ref<InventoryItem>>& items() const noexcept { return _items; }
    [[nodiscard]] unsigned firstShown() const noexcept { return _firstShown; }
    [[nodiscard]] platform::DisplayObject* leftArrow() const noexcept { return _left.get(); }
    [[nodiscard]] platform::DisplayObject* rightArrow() const noexcept { return _right.get(); }
    [[nodiscard]] platform::DisplayObject* shade() const noexcept { return _shade.get(); }
    [[nodiscard]] const std::optional<ScrollSettings>& scrollSettings() const noexcept { return _scroll; }

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

private:
    void update(int step = 0);
    void setArrow(platform::DisplayObject& arrow, bool usable);
    void listenToItem(InventoryItem& item, bool on);
    void listenToClicks(InventoryItem& item, bool on);
    void bindItemTooltip(InventoryItem& item);
    void unbindItemTooltip(InventoryItem& item);
    void dropMarks();
    [[nodiscard]] InventoryItem* itemAt(platform::Point stagePoint) const;
    [[nodiscard]] platform::DisplayObject* arrowAt(platform::Point stagePoint) const;

    void onRemove(events::ItemEvent& e);
    void onForward(platform::Event& e);
    void onUse(events::ItemEvent& e);
    void onEffectDone(display::events::EngineEvent& e);
    void onLeft(platform::MouseEvent& e);
    void onRight(platform::MouseEvent& e);
    void onStopMove(platform::MouseEvent& e);
    void onPress(platform::MouseEvent& e);
    void onRelease(platform::MouseEvent& e);
    void onHold();
    void onDragMove(platform::MouseEvent& e);
    void onStageRelease(platform::MouseEvent& e);

    Loc _loc;
    int _direction;
    platform::Point _blockSize;
    platform::Point _blockStart;
    std::vector<platform::Ref<InventoryItem>> _items;
    Glow _glow;
    platform::RefPtr<InventoryItem> _selected;
    platform::RefPtr<DraggableItem> _drag;
    platform::RefPtr<platform::DisplayObject> _shade;
    std::optional<ScrollSettings> _scroll;
    const platform::Class* _effect;
    platform::RefPtr<platform::DisplayObject> _left;
    platform::RefPtr<platform::DisplayObject> _right;
    unsigned _firstShown = 0;
    platform::Point _home;
    std::optional<platform::Point> _lastPointer;
    std::optional<platform::Point> _dragLimit;
    uint64_t _holdTimer = 0;
    platform::Weak<InventoryItem> _pressed;
    platform::Weak<platform::DisplayObject> _pressedArrow;
    platform::Weak<platform::Stage> _dragStage;
    bool _touch;
    bool _destroyed = false;
    bool _enabled = true;
};

} // namespace com::quorvane::Ventora
