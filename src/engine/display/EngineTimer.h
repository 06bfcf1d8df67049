#pragma once
// An on-screen clock of whole seconds, counting up from 0 or down from a start value; a
// countdown reports "timerComplete" when it reaches 0 and stops there.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/display/TextField.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace com::quorvane::display {

class EngineTimer : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    static constexpr unsigned SECONDS = 0;
    static constexpr unsigned MINUTES = 1;
    static constexpr unsigned HOURS = 2;

    /// Without a graphics class the time goes into a field of its own that is shown nowhere;
    /// otherwise into the graphic's part "txt".
    explicit EngineTimer(const platform::Class* graphicsClass, unsigned format = SECONDS, bool startTimer = true,
                         unsigned secondsStart = 0, std::string delimiter = std::string(DEFAULT_DELIMITER));
    ~EngineTimer() override;

    /// "05", "02:05", "01:02:05": fields of two digits at least, from the widest the format shows.
    [[nodiscard]] static std::string timeFormat(unsigned time, unsigned format = SECONDS);

    void start();
    /// Stops the clock (not the graphic's timeline); the count stays.
    void stop();
    /// Back to the start value, counting down when there is one; running or not as before.
    void reset();
    /// The count never goes below 0: a countdown altered to 0 completes there.
    void alter(int amount);
    /// Stops the clock for good.
    void destroy();

    [[nodiscard]] unsigned time() const noexcept { return _seconds; }
    /// The text shown.
    [[nodiscard]] std::string toString() const override;
    [[nodiscard]] platform::TextField& txt() const noexcept { return *_txt; }

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

private:
    static constexpr std::string_view DEFAULT_DELIMITER = ":";
    static constexpr unsigned SECONDS_IN_MINUTE = 60;
    static constexpr unsigned MINUTES_IN_HOUR = 60;
    static constexpr double SECOND = 1000;

    void onTick(platform::TimerEvent& e);
    void redraw();
    void complete();

    platform::RefPtr<platform::Timer> _timer;
    platform::RefPtr<platform::TextField> _txt;
    unsigned _format;
    std::string _delimiter;
    uint32_t _seconds = 0;
    int _add = 1;
    unsigned _secondsStart = 0;
};

} // namespace com::quorvane::display
