#pragma once
// The installed language table with its text settings; writes texts into the fields of drawn
// graphics and calls bound functions again whenever a table is installed.

#include "engine/display/TextExtend.h"
#include "engine/lexora/LangBase.h"
#include "platform/core/Class.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace com::quorvane::lexora {

class LangController {
public:
    using AutoSize = std::optional<std::string_view>;

    LangController() = delete;

    /// Installs a new instance of `lang`; an error from its constructor leaves the earlier table.
    static void setLang(const platform::Class* lang, bool deviceFonts = true, unsigned dialogsSlice = 50,
                        std::string direction = "ltr", std::string font = std::string(DEFAULT_FONT));

    /// The alternative suffix is tried first; throws when no table is installed or no text is found.
    [[nodiscard]] static std::string getString(std::string_view key);
    /// The key itself, also with an empty text. Needs an installed table.
    [[nodiscard]] static bool keyExists(std::string_view key);

    /// Fills the container's field named after each key (or the key followed by "txt").
    template <class... Keys>
    static void setText(platform::DisplayObject& txtContainer, AutoSize txtAutoSize, const Keys&... keys)
    {
        setTextKeys(txtContainer, txtAutoSize, {std::string(keys)...});
    }
    static void setTextKeys(platform::DisplayObject& txtContainer, AutoSize txtAutoSize,
                            const std::vector<std::string>& keys);
    /// Writes one field: `value` itself when raw, else its text.
    static platform::Ref<display::TextExtend> setTextDirect(platform::DisplayObject& txt, std::string_view value,
                                                            bool rawText = false, AutoSize txtAutoSize = std::nullopt);
    /// For classic fields only, without a wrapper; a missing field is an error.
    template <class... Keys> static void setTextOld(platform::DisplayObject& txtContainer, const Keys&... keys)
    {
        setTextOldKeys(txtContainer, {std::string(keys)...});
    }
    static void setTextOldKeys(platform::DisplayObject& txtContainer, const std::vector<std::string>& keys);

    /// None switches the suffix off.
    static void setAlternativeGender(std::optional<std::string> suffix);
    static void switchMute();

    /// Bound functions are held strongly, owner included, until unbound.
    template <class O> static void bind(O* owner, void (O::*func)(), bool update = true)
    {
        bindKeyed(
            keyOf(owner, func), platform::RefPtr<platform::Object>(owner), [owner, func] { (owner->*func)(); }, update);
    }
    template <class O> static void unbind(O* owner, void (O::*func)()) { unbindKeyed(keyOf(owner, func)); }
    static void bind(void (*func)(), bool update = true);
    static void unbind(void (*func)());

    /// {currentLang, deviceFonts, dialogsSlice, direction, font}.
    [[nodiscard]] static platform::Record getSavedState();
    /// Nothing without data.
    static void loadSavedState(const platform::Record* data);

    [[nodiscard]] static const platform::Class* currentLang();
    /// The table class's name without its package.
    [[nodiscard]] static std::string currentLangString();
    [[nodiscard]] static const LangBase::Strings* all();
    [[nodiscard]] static bool embedFonts();
    [[nodiscard]] static std::optional<std::string> direction();
    [[nodiscard]] static bool isMute();
    [[nodiscard]] static unsigned dialogsSlice();
    [[nodiscard]] static std::optional<std::string> font();
    [[nodiscard]] static bool isDefaultFont();
    [[nodiscard]] static std::optional<std::string> alternative();

    [[nodiscard]] static std::vector<LangBase::ExportRecord> asArray(bool order = true);
    /// An array of {English, Translation, data} objects.
    [[nodiscard]] static std::string asJSON(bool order = true);

    /// Which function of which owner is bound.
    struct BindingKey {
        const void* owner = nullptr;
        const std::type_info* kind = nullptr;
        std::array<unsigned char, 16> func{};
        bool operator==(const BindingKey& o) const noexcept
        {
            return owner == o.owner && *kind == *o.kind && func == o.func;
        }
    };

private:
    static constexpr std::string_view DEFAULT_FONT = "EnSpoiler Regular";

    template <class F> static BindingKey keyOf(const void* owner, F func)
    {
        static_assert(sizeof(func) <= 16, "function pointer too large");
        BindingKey k{owner, &typeid(F), {}};
        std::memcpy(k.func.data(), &func, sizeof(func));
        return k;
    }
    static void bindKeyed(const BindingKey& key, platform::RefPtr<platform::Object> owner, std::function<void()> call,
                          bool update);
    static void unbindKeyed(const BindingKey& key);
};

} // namespace com::quorvane::lexora
