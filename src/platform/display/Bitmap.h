#pragma once
// Shows a picture at its pixel size in its own space. Its whole rectangle is hit; a hit counts
// for its nearest interactive ancestor.

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class Bitmap : public DisplayObject {
    PLATFORM_CLASS()
public:
    Bitmap();
    explicit Bitmap(RefPtr<BitmapData> data, bool smoothing = false);
    ~Bitmap() override;

    [[nodiscard]] BitmapData* bitmapData() const noexcept { return _data.get(); }
    void setBitmapData(RefPtr<BitmapData> data);
    [[nodiscard]] bool smoothing() const noexcept { return _smoothing; }
    void setSmoothing(bool on);

    [[nodiscard]] Rectangle contentBounds() const override;
    [[nodiscard]] bool hitsContent(Point local, bool exact) const override;

protected:
    void stageChanged(Stage* stage) override;

private:
    RefPtr<BitmapData> _data;
    bool _smoothing = false;
};

} // namespace platform
