#pragma once
// An option button of a dialog: an optional text whose background can grow with it, a
// two-frame hover for graphics with frames, and a click that reports the button's option.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::display {
class TextExtend;
}

namespace com::quorvane::Ventora {

class DialogBtn : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    static constexpr std::string_view HORIZONTAL = "flow_horizontal";
    static constexpr std::string_view VERTICAL = "flow_vertial";
    static constexpr std::string_view CENTER = "flow_center";
    static constexpr std::string_view LEFT = "flow_left";

    /// What a dialog part holds for one button; the button is made when the part is first shown.
    struct Record {
        std::string txt;
        platform::Value optionID;
        const platform::Class* overrideGraphicsClass = nullptr;
        /// None takes the dialogs' raw setting.
        std::optional<bool> rawTxt = false;
    };

    /// An empty or missing text makes a button without a text field.
    DialogBtn(std::string_view txt, platform::Value optionID, const platform::Class* overrideGraphicsClass = nullptr,
              std::optional<bool> rawTxt = false);
    ~DialogBtn() override;

    static Record create(std::string txt, platform::Value optionID,
                         const platform::Class* overrideGraphicsClass = nullptr, bool rawTxt = false);
    static void init(const platform::Class* dialogBtnGraphicsClass, bool autoResize = true,
                     std::string_view flowH = LEFT, std::string_view flowV = HORIZONTAL);
    static void setAutoResize(bool autoResize);
    static void setFlowH(std::string_view flowH);
    static void setFlowV(std::string_view flowV);
    static void setFlow(std::string_view flowH, std::string_view flowV);
    static void setHover(const platform::Class* hover);
    [[nodiscard]] static const std::string& flowH();
    [[nodiscard]] static const std::string& flowV();
    [[nodiscard]] static bool autoResize();
    [[nodiscard]] static const platform::Class* graphicsClass();

    void addListeners();
    void updateLoc(const platform::Point& loc);
    void destroy();

    [[nodiscard]] const platform::Value& optionID() const noexcept { return _optionID; }
    [[nodiscard]] display::TextExtend* txt() const noexcept { return _txt.get(); }

private:
    static constexpr double MARGINS = 10;

    void resize();
    void updateLang();
    void onClick(platform::MouseEvent& e);
    void onOver(platform::MouseEvent& e);
    void onOut(platform::MouseEvent& e);
    void rest();

    platform::RefPtr<display::TextExtend> _txt;
    platform::Value _optionID;
    std::optional<std::string> _txtKey;
};

} // namespace com::quorvane::Ventora
