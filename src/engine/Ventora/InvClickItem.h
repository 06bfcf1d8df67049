#pragma once
// An inventory item that runs a registered function with the current room when clicked.

#include "engine/Ventora/InventoryItem.h"

namespace com::quorvane::Ventora {

class InvClickItem : public InventoryItem {
    PLATFORM_CLASS()
public:
    InvClickItem(const platform::Class* graphicsClass, platform::Ref<utils::FunctionReference> func,
                 unsigned amount = 1, Text prefix = {}, Text suffix = {});

    void setFunc(platform::Ref<utils::FunctionReference> func) { _func = std::move(func); }
    [[nodiscard]] utils::FunctionReference& func() const noexcept { return *_func; }
    [[nodiscard]] platform::Record getSavedState() const override;

protected:
    void click(platform::MouseEvent& e) override;

private:
    platform::Ref<utils::FunctionReference> _func;
};

} // namespace com::quorvane::Ventora
