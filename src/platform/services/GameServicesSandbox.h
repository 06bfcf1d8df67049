#pragma once
// The game service of a simulated phone: one test player's account, kept between runs beside the
// save file (signed in or not, the achievements unlocked), its sign-in sheet, its achievements
// screen and the service layer's error dialog. Tests script it through the hooks below.

#include "platform/core/Object.h"
#include "platform/services/SheetSlot.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameServicesSandbox {
public:
    enum class Request : uint8_t { SignIn, SignOut };

    /// The game service of the running platform.
    static GameServicesSandbox& current();

    GameServicesSandbox();
    ~GameServicesSandbox();
    GameServicesSandbox(const GameServicesSandbox&) = delete;
    GameServicesSandbox& operator=(const GameServicesSandbox&) = delete;

    /// How long the service takes to answer, in milliseconds.
    [[nodiscard]] double latency() const noexcept { return _latency; }
    void setLatency(double ms) noexcept { _latency = ms; }
    /// What the Android service layer's availability check answers (0: present).
    [[nodiscard]] int availability() const noexcept { return _availability; }
    void setAvailability(int code) noexcept { _availability = code; }
    /// Whether the service offers achievements at all.
    [[nodiscard]] bool achievementsSupported() const noexcept { return _achievementsSupported; }
    void setAchievementsSupported(bool on) noexcept { _achievementsSupported = on; }
    /// The next request of that kind fails as a service error would.
    void refuseNext(Request request) { _refusals.insert(request); }
    [[nodiscard]] bool takeRefusal(Request request);

    /// The account, as it stands now and as the next run will find it.
    [[nodiscard]] bool signedIn() const noexcept { return _signedIn; }
    void setSignedIn(bool on);
    [[nodiscard]] const std::vector<std::string>& unlocked() const noexcept { return _unlocked; }
    void unlock(std::string_view id);

    /// The service's sign-in sheet; `answer` hears whether the player signed in.
    void askToSignIn(Object* owner, std::function<void(bool)> answer);
    /// The screen of the achievements unlocked; `closed` runs when the player closes it.
    void showAchievements(Object* owner, std::function<void()> closed);
    /// The service layer's dialog for an availability code.
    void showErrorDialog(int code);

    [[nodiscard]] bool sheetOpen() const noexcept { return _sheet.isOpen(); }
    /// The open sheet's title, empty when none is open.
    [[nodiscard]] std::string sheetTitle() const { return _sheet.title(); }
    /// Taps a button of the open sheet by its name; throws when there is none.
    void press(std::string_view button);

private:
    void load();
    void save() const;

    double _latency = 300;
    int _availability = 0;
    bool _achievementsSupported = true;
    std::set<Request> _refusals;
    bool _signedIn = false;
    std::vector<std::string> _unlocked;
    SheetSlot _sheet;
};

} // namespace platform
