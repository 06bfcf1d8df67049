#pragma once
// The holder of a dialog picture: it reports the picture's own position and size, while its
// position setters move the holder, so the layouts read the picture's offset and move the holder.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"

namespace com::quorvane::Ventora {

class PicContainer : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    explicit PicContainer(platform::DisplayObject& raw);

    [[nodiscard]] double x() const;
    [[nodiscard]] double y() const;
    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    void setX(double v);
    void setY(double v);
    [[nodiscard]] double realX() const;
    [[nodiscard]] double realY() const;
    [[nodiscard]] platform::DisplayObject& picture() const noexcept { return *_raw; }

private:
    platform::Ref<platform::DisplayObject> _raw;
};

} // namespace com::quorvane::Ventora
