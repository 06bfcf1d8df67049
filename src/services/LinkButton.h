#pragma once
// A button around a picture that opens the feed's address for its key through the sponsor link,
// or the primary sponsor link while the feed has none. It stays valid after its screen has gone.

#include "platform/display/Sprite.h"

#include <string>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::utils {

class LinkButton : public platform::Sprite {
public:
    explicit LinkButton(std::string key);
    ~LinkButton() override;

    [[nodiscard]] const std::string& key() const noexcept { return _key; }

private:
    void onClick(platform::MouseEvent& e);

    std::string _key;
};

} // namespace com::quorvane::utils
