#pragma once
// The speech box of the adventure engine: a sequence of parts, each a text with an optional
// picture and option buttons, moved on by a release anywhere on the stage or by an option. It
// plays a voice dub per keyed text, breaks long texts into balanced lines, lays itself out in one
// of two layouts and places itself on the stage. The dialog settings are process-wide.

#include "engine/Ventora/DialogBtn.h"
#include "engine/utils/Callback.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {
class Bitmap;
class DisplayObject;
class MouseEvent;
class Stage;
class SoundChannel;
} // namespace platform

namespace com::quorvane::display {
class TextExtend;
}

namespace com::quorvane::Ventora {

class PicContainer;
namespace events {
class DialogEvent;
}

class Dialog : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    static constexpr std::string_view HORIZONTAL = "com.quorvane.Ventora.Dialog.HORIZONTAL";
    static constexpr std::string_view VERTICAL = "com.quorvane.Ventora.Dialog.VERTICAL";
    static constexpr std::string_view LEFT = "com.quorvane.Ventora.Dialog.LEFT";
    static constexpr std::string_view CENTER = "com.quorvane.Ventora.Dialog.CENTER";
    static constexpr std::string_view TOP = "com.quorvane.Ventora.Dialog.TOP";
    static constexpr std::string_view BOTTOM = "com.quorvane.Ventora.Dialog.BOTTOM";
    static constexpr std::string_view DEFAULT_DUB_SUFFIX = "_MP3";

    struct Flow {
        std::string flowH;
        std::string flowV;
    };
    /// A placement word, or a point whose y shifts the box from the vertical centre, or none.
    /// LEFT on a part without a flow of its own leaves the box where it is; elsewhere it centres.
    using Placement = std::variant<std::monostate, std::string, platform::Point>;

    /// One part. `pic` holds a display object (a bitmap for a stored picture), a
    /// BitmapReference, or nothing. The handler is called with the two payload fields of the
    /// "click_dialog" event, the dialog and the option chosen, so that it can be stored.
    struct Part {
        std::string txt;
        platform::Value pic;
        utils::Callback animFunc;
        std::optional<std::vector<DialogBtn::Record>> btns;
        utils::Callback handler;
        Placement partLocOffset;
        std::optional<Flow> flow;
        utils::Callback dialogPartEndFunc;
        std::optional<bool> rawTxt;
        /// The `margins` field of the part's manual override: non-zero replaces the margin.
        double margins = 0;
    };
    using Parts = std::vector<Part>;

    /// A class for the dub package takes its package; `false` the empty package; none no dubs.
    static void init(platform::Stage& stage, const platform::Class* dialogGraphicsClass,
                     const platform::Class* dialogBtnGraphicsClass = nullptr, Placement defaultLocOffset = {},
                     bool rawTxt = false, const platform::Value& objectInSoundPackage = {},
                     bool ignoreMissingDub = false, unsigned automaticSlice = 50);
    static Part createPart(std::string txt, platform::Value pic = {}, utils::Callback animFunc = {},
                           std::optional<std::vector<DialogBtn::Record>> btns = std::nullopt,
                           utils::Callback handler = {}, Placement partLocOffset = {},
                           utils::Callback dialogPartEndFunc = {}, std::optional<bool> rawTxt = std::nullopt,
                           std::optional<Flow> flow = std::nullopt, double manualOverrideMargins = 0);
    static platform::Ref<platform::Bitmap> createDialogPic(const platform::Class& pic,
                                                           std::optional<platform::Point> locOffset = std::nullopt);
    static platform::Ref<platform::Bitmap>
    createDialogPicFromDisplayObject(platform::DisplayObject& picGraphics,
                                     std::optional<platform::Point> locOffset = std::nullopt);
    static Flow createFlowObject(std::string_view flowH = LEFT, std::string_view flowV = HORIZONTAL);
    static void setFlow(Flow flowObject);
    [[nodiscard]] static std::string flowH();
    [[nodiscard]] static std::string flowV();

    static void playDub(std::string_view dubName);
    static void stopDub();
    static void setDubVolume(double volume);
    [[nodiscard]] static double volume();
    [[nodiscard]] static double convertVolumeToSlider();
    static void setDubSuffix(std::string suffix);
    static void setAlternativeGender(std::string original, std::string alternative);
    static void setNoPicExtraMargins(double value);
    static void setAutomaticSlice(double value);
    static void setPicY(std::optional<double> value);
    static void setSound(std::string type, const platform::Class* sound);
    static void setStamp(const platform::Class* stamp);
    static void setDefaultDialogActor(platform::RefPtr<platform::Bitmap> dialogActor);
    [[nodiscard]] static platform::Bitmap* defaultDialogActor();
    static void setStageOffset(std::optional<platform::Point> value, double screenChangeRatio);
    [[nodiscard]] static bool rawTxt();
    [[nodiscard]] static const platform::Class* dialogGraphicsClass();
    [[nodiscard]] static Dialog* instance();
    static void setInstance(Dialog* dialog);

    /// The automatic line breaks of a text for the cap in force.
    [[nodiscard]] static std::string sliceText(std::string text);

    /// Reading a saved record back: button lists become records, points new points, classes by name.
    [[nodiscard]] static Part partFromValue(const platform::Value& part);
    [[nodiscard]] static Parts partsFromValue(const platform::Array& parts);
    [[nodiscard]] static platform::Value partToValue(const Part& part);
    [[nodiscard]] static Placement placementFromValue(const platform::Value& value);
    [[nodiscard]] static platform::Value placementToValue(const Placement& placement);
    [[nodiscard]] static std::optional<Flow> flowFromValue(const platform::Value& value);
    [[nodiscard]] static platform::Value flowToValue(const std::optional<Flow>& flow);

    explicit Dialog(Parts partsData, utils::Callback finishFunc = {}, Placement dialogLocOffset = {},
                    std::optional<Flow> flow = std::nullopt, const platform::Class* overrideGraphicsClass = nullptr,
                    platform::Value dialogCode = {});
    ~Dialog() override;

    void nextBlock(platform::MouseEvent* e = nullptr);
    void removeSelf();
    void destroy();
    void addListeners();
    [[nodiscard]] const platform::Value& dialogCode() const noexcept { return _dialogCode; }
    [[nodiscard]] platform::Record getSavedState() const override;

    [[nodiscard]] const Parts& partsData() const noexcept { return _partsData; }
    [[nodiscard]] unsigned index() const noexcept { return _index; }
    [[nodiscard]] const utils::Callback& finishFunc() const noexcept { return _finishFunc; }
    [[nodiscard]] const Placement& dialogLocOffset() const noexcept { return _dialogLocOffset; }
    [[nodiscard]] const std::optional<Flow>& flow() const noexcept { return _flow; }
    [[nodiscard]] const platform::Class* graphicsClass() const noexcept { return _graphicsClass; }
    [[nodiscard]] display::TextExtend& txt() const noexcept { return *_txt; }
    [[nodiscard]] platform::MovieClip& bgCenter() const noexcept { return *_bgCenter; }
    [[nodiscard]] PicContainer* pic() const noexcept { return _pic.get(); }
    [[nodiscard]] const std::vector<platform::Ref<DialogBtn>>* btns() const noexcept
    {
        return _btns ? &*_btns : nullptr;
    }

private:
    struct Size {
        double w;
        double h;
        double inner;
    };
    static constexpr double MARGINS = 15;
    /// What the inventory bar tells the placement.
    struct InventoryBox {
        bool vertical = false;
        bool visible = true;
        double width = 0;
        double y = 0;
    };

    void displayBlock(const Part& part);
    void locateCenter(PicContainer* holder, const Part& part, const Flow& flow);
    void locateLeft(PicContainer* holder, const Part& part, const Flow& flow);
    Size locateHorizontal(PicContainer* holder, const Part& part, const Flow& flow, Size size);
    Size locateVertical(PicContainer* holder, const Part& part, Size size);
    void makeButtons(const Part& part);
    void hookButtonsOrStage();
    void place(PicContainer* holder, const Part& part, const Flow& flow);
    void fitCaps();
    void placeStamp();
    void optionChosen(events::DialogEvent& e);
    void onStageUp(platform::MouseEvent& e);
    void updateLang();
    void applyFieldSettings();
    static void playSound(std::string_view type);
    static double overridePicY();
    static double extraMargins();
    static double screenChangeRatio();
    static std::optional<platform::Point> stageOffset();
    static const Placement& defaultLocOffset();
    static platform::Stage* stageOf();
    static std::optional<InventoryBox> inventoryBox();

    const platform::Class* _graphicsClass;
    platform::RefPtr<platform::MovieClip> _bgTop;
    platform::RefPtr<platform::MovieClip> _bgCenter;
    platform::RefPtr<platform::MovieClip> _bgBottom;
    platform::RefPtr<display::TextExtend> _txt;
    platform::RefPtr<PicContainer> _pic;
    Parts _partsData;
    unsigned _index = 0;
    utils::Callback _finishFunc;
    Placement _dialogLocOffset;
    std::optional<Flow> _flow;
    std::optional<std::vector<platform::Ref<DialogBtn>>> _btns;
    utils::Callback _handler;
    utils::Callback _dialogPartEndFunc;
    double _margins = MARGINS;
    platform::RefPtr<platform::DisplayObject> _stamp;
    platform::Value _dialogCode;
    bool _dontBind = false;
};

} // namespace com::quorvane::Ventora
