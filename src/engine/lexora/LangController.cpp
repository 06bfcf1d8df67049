/*
 * Keeps one language table per platform, together with its font, direction and suffix settings,
 * and hands its texts to display objects. setLang fills the shared LangState and then runs the
 * bound functions, which can read the new table through getString or the setText family. The two
 * setText paths find fields by key or, for a button, through its states; one wraps each field in
 * TextExtend, the other writes plain text fields directly. Looking up a text needs an installed
 * table, while the plain getters also answer before the first setLang. The saved state is a record
 * that goes back in through setLang.
 */
#include "engine/lexora/LangController.h"

#include "engine/utils/GraphicsDesignExtension.h"
#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "platform/io/Json.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <stdexcept>

namespace com::quorvane::lexora {

namespace {

using com::quorvane::utils::GraphicsDesignExtension;

// One bound function. For a member function, call holds a bare pointer to its object, and the
// strong owner reference is what keeps that pointer valid; for a free function owner is null.
struct Binding {
    LangController::BindingKey key;
    platform::RefPtr<platform::Object> owner;
    std::function<void()> call;
};

// Until the first setLang, table, direction and font are empty and dialogsSlice is 0. The suffix,
// the mute flag and the bindings are not touched by setLang, so they outlive a change of language.
struct LangState {
    platform::RefPtr<LangBase> table;
    bool embedFonts = false;
    std::optional<std::string> direction;
    bool mute = false;
    unsigned dialogsSlice = 0;
    std::optional<std::string> font;
    // Suffix appended to a key before the plain key is tried, see getString.
    std::optional<std::string> alternative;
    std::vector<Binding> bound;
};

LangState& lang() { return platform::Platform::current().state<LangState>(); }

// Gate for the calls that cannot answer without a table; it turns the null pointer into an error
// that tells the caller what to do first.
LangBase& installedTable()
{
    LangState& s = lang();
    if (!s.table)
        throw std::logic_error("LangController hasn't been initialized with a default language, initialize it using: "
                               "'LangController.setLang()'");
    return *s.table;
}

// The field for a key: the part named like it, else like it followed by "txt". A wrapper's
// missing part is its own error; `setText` only warns of it.
platform::DisplayObject* findField(platform::DisplayObject& container, const std::string& key, bool required)
{
    // Wrappers are tested before plain containers because their parts are reached through
    // getInner, not through getChildByName.
    if (auto* wrapper = dynamic_cast<GraphicsDesignExtension*>(&container)) {
        try {
            // With true a missing part comes back as null, so the second name still gets its turn;
            // the second call leaves out the flag and raises the wrapper's own error.
            platform::DisplayObject* part = wrapper->getInner(key, true);
            return part ? part : wrapper->getInner(key + "txt");
        } catch (const std::logic_error&) {
            if (required)
                throw;
            return nullptr;
        }
    }
    // The reference cast throws std::bad_cast for anything that is not a container, so callers
    // test isContainer first.
    auto& box = dynamic_cast<platform::DisplayObjectContainer&>(container);
    platform::DisplayObject* part = box.getChildByName(key);
    return part ? part : box.getChildByName(key + "txt");
}

std::string missingFieldText(const std::string& key, const platform::DisplayObject& container)
{
    return "TextField named \"" + key + "/txt\" wasn't found inside " + container.toString();
}

// Every text field among the direct children of a button's up, over and down states.
std::vector<platform::TextField*> buttonFields(platform::DisplayObject& button)
{
    // Something that is neither a container nor a button yields an empty list, so the setText
    // calls then do nothing for it.
    std::vector<platform::TextField*> fields;
    auto* b = dynamic_cast<platform::SimpleButton*>(&button);
    if (!b)
        return fields;
    for (platform::DisplayObject* state : {b->upState(), b->overState(), b->downState()}) {
        // A state that is absent or is a single shape gives null here and is passed over; fields
        // nested deeper than one level are not found.
        auto* box = dynamic_cast<platform::DisplayObjectContainer*>(state);
        if (!box)
            continue;
        for (std::size_t i = 0; i < box->numChildren(); ++i)
            if (auto* field = dynamic_cast<platform::TextField*>(&box->getChildAt(i)))
                fields.push_back(field);
    }
    return fields;
}

bool isContainer(platform::DisplayObject& o) { return dynamic_cast<platform::DisplayObjectContainer*>(&o) != nullptr; }

} // namespace

void LangController::setLang(const platform::Class* langClass, bool deviceFonts, unsigned dialogsSlice,
                             std::string direction, std::string font)
{
    if (!langClass)
        throw std::logic_error("LangController.setLang needs a language class");
    // The table is built and its type checked before any state changes, so a failure up to here
    // leaves the earlier language and its settings whole.
    platform::Ref<platform::Object> made = langClass->construct();
    auto* table = dynamic_cast<LangBase*>(&made.get());
    if (!table)
        throw std::logic_error(langClass->textForm() + " is not a language table");
    LangState& s = lang();
    s.table = platform::RefPtr<LangBase>(table);
    // Stored the other way round: device fonts true means embedded fonts false. getSavedState
    // turns it back.
    s.embedFonts = !deviceFonts;
    s.direction = std::move(direction);
    s.dialogsSlice = dialogsSlice;
    s.font = std::move(font);
    // A function may bind or unbind others while it runs.
    std::vector<Binding> bound = s.bound;
    // Runs after every setting is in place, since the bound functions read them. The copied list
    // also holds the owners, so an object unbound midway stays alive until the pass ends.
    for (const Binding& b : bound)
        b.call();
    // The local reference still holds this table, even if a bound function has installed another
    // one meanwhile.
    platform::trace("Number of language strings: " + std::to_string(table->asArray(true).size()));
}

// Tries the key with the suffix, then the key alone, and treats an empty text like a missing one.
// With the suffix "_f" and the key "hello" it asks for "hello_f" and, if that gives nothing, for
// "hello"; only when both fail does it throw.
std::string LangController::getString(std::string_view key)
{
    LangBase& table = installedTable();
    const LangState& s = lang();
    std::optional<std::string> text;
    if (s.alternative)
        text = table.getTxt(std::string(key) + *s.alternative);
    if (!text || text->empty())
        text = table.getTxt(key);
    if (!text || text->empty())
        throw std::logic_error("No text was found for key: '" + std::string(key) + "' inside language: '" +
                               table.objectClass().textForm() + "'");
    return *text;
}

// Looks at the plain key only, without the suffix. True does not promise that getString succeeds,
// because an empty text counts as existing here and as missing there.
bool LangController::keyExists(std::string_view key) { return installedTable().getTxt(key).has_value(); }

void LangController::setTextKeys(platform::DisplayObject& txtContainer, AutoSize txtAutoSize,
                                 const std::vector<std::string>& keys)
{
    if (isContainer(txtContainer)) {
        for (const std::string& key : keys) {
            // A missing field only costs a trace line and the remaining keys are still written; a
            // missing text, however, throws out of getString.
            platform::DisplayObject* field = findField(txtContainer, key, false);
            if (field)
                setTextDirect(*field, key, false, txtAutoSize);
            else
                platform::trace("WARNING: " + missingFieldText(key, txtContainer));
        }
        return;
    }
    // A button's fields are not matched by name. Each key goes into all of them in turn, so after
    // two keys the text of the second is what remains.
    for (const std::string& key : keys)
        for (platform::TextField* field : buttonFields(txtContainer))
            setTextDirect(*field, key, false, txtAutoSize);
}

platform::Ref<display::TextExtend> LangController::setTextDirect(platform::DisplayObject& txt, std::string_view value,
                                                                 bool rawText, AutoSize txtAutoSize)
{
    auto wrapper = platform::make<display::TextExtend>(&txt);
    const LangState& s = lang();
    wrapper->setMouseEnabled(false);
    wrapper->setEmbedFonts(s.embedFonts);
    // Empty before the first setLang. Raw text can be written that early, as it needs no table,
    // and the field then keeps its own direction.
    if (s.direction)
        wrapper->setDirection(*s.direction);
    if (txtAutoSize)
        wrapper->setAutoSize(*txtAutoSize);
    wrapper->setText(rawText ? std::string(value) : getString(value));
    return wrapper;
}

// The strict counterpart of setTextKeys: the first missing field, or one that is not a plain
// TextField, ends the call with an exception, and fields filled before it keep their new text.
void LangController::setTextOldKeys(platform::DisplayObject& txtContainer, const std::vector<std::string>& keys)
{
    const LangState& s = lang();
    if (isContainer(txtContainer)) {
        for (const std::string& key : keys) {
            // Here a wrapper's own error passes through; a plain container returns null, which is
            // turned into an error just below.
            platform::DisplayObject* found = findField(txtContainer, key, true);
            if (!found)
                throw std::logic_error(missingFieldText(key, txtContainer));
            auto* field = dynamic_cast<platform::TextField*>(found);
            if (!field)
                throw std::logic_error(found->toString() + " named '" + found->name() + "' inside " +
                                       txtContainer.toString() + " is not a text field");
            field->setMouseEnabled(false);
            field->setEmbedFonts(s.embedFonts);
            field->setText(getString(key));
        }
        return;
    }
    for (const std::string& key : keys) {
        for (platform::TextField* field : buttonFields(txtContainer)) {
            field->setEmbedFonts(s.embedFonts);
            field->setText(getString(key));
        }
    }
}

// Takes effect at the next getString; texts already written stay as they are until something
// writes them again.
void LangController::setAlternativeGender(std::optional<std::string> suffix) { lang().alternative = std::move(suffix); }

void LangController::switchMute() { lang().mute = !lang().mute; }

void LangController::bindKeyed(const BindingKey& key, platform::RefPtr<platform::Object> owner,
                               std::function<void()> call, bool update)
{
    auto& bound = lang().bound;
    // A key that is already bound is not added twice, so setLang calls it once, but update still
    // runs the function now.
    if (std::none_of(bound.begin(), bound.end(), [&](const Binding& b) { return b.key == key; }))
        bound.push_back({key, std::move(owner), call});
    if (update)
        call();
}

void LangController::unbindKeyed(const BindingKey& key)
{
    // An unknown key removes nothing. Dropping the entry also releases its reference to the owner.
    std::erase_if(lang().bound, [&](const Binding& b) { return b.key == key; });
}

void LangController::bind(void (*func)(), bool update) { bindKeyed(keyOf(nullptr, func), nullptr, func, update); }

void LangController::unbind(void (*func)()) { unbindKeyed(keyOf(nullptr, func)); }

// The suffix and the mute flag are not part of the record, so restoring it leaves them unchanged.
platform::Record LangController::getSavedState()
{
    const LangState& s = lang();
    auto text = [](const std::optional<std::string>& t) { return t ? platform::Value(*t) : platform::Value(nullptr); };
    platform::Record r;
    // The full class name, not the simple one, because loadSavedState finds the class again by
    // this string.
    r["currentLang"] = s.table ? platform::Value(s.table->objectClass().name()) : platform::Value(nullptr);
    r["deviceFonts"] = platform::Value(!s.embedFonts);
    r["dialogsSlice"] = platform::Value(s.dialogsSlice);
    r["direction"] = text(s.direction);
    r["font"] = text(s.font);
    return r;
}

void LangController::loadSavedState(const platform::Record* data)
{
    if (!data)
        return;
    // Gives an empty Value for an absent entry, so that the type tests below can choose a default.
    auto field = [data](std::string_view name) {
        const platform::Value* v = data->find(name);
        return v ? *v : platform::Value();
    };
    const platform::Class& table = utils::Utils::stringToClass(field("currentLang").asString());
    platform::Value slice = field("dialogsSlice");
    platform::Value direction = field("direction");
    platform::Value font = field("font");
    // Goes through setLang, so restoring also builds a new table and runs the bound functions. A
    // slice that is not a number becomes 50, and a direction that is not a string becomes "ltr".
    setLang(&table, field("deviceFonts").truthy(), slice.isNumber() ? unsigned(slice.asNumber()) : 50,
            direction.isString() ? direction.asString() : "ltr",
            font.isString() ? font.asString() : std::string(DEFAULT_FONT));
}

const platform::Class* LangController::currentLang()
{
    const LangState& s = lang();
    return s.table ? &s.table->objectClass() : nullptr;
}

std::string LangController::currentLangString()
{
    const platform::Class* c = currentLang();
    return c ? c->simpleName() : std::string();
}

// Returns null without a table, whereas asArray and asJSON throw.
const LangBase::Strings* LangController::all()
{
    const LangState& s = lang();
    return s.table ? s.table->all() : nullptr;
}

bool LangController::embedFonts() { return lang().embedFonts; }
std::optional<std::string> LangController::direction() { return lang().direction; }
bool LangController::isMute() { return lang().mute; }
unsigned LangController::dialogsSlice() { return lang().dialogsSlice; }
std::optional<std::string> LangController::font() { return lang().font; }
// False before the first setLang, since an empty optional equals no string.
bool LangController::isDefaultFont() { return lang().font == DEFAULT_FONT; }
std::optional<std::string> LangController::alternative() { return lang().alternative; }

std::vector<LangBase::ExportRecord> LangController::asArray(bool order) { return installedTable().asArray(order); }

std::string LangController::asJSON(bool order)
{
    platform::Array list;
    for (const LangBase::ExportRecord& e : asArray(order)) {
        platform::Record r;
        r["English"] = platform::Value(e.English);
        r["Translation"] = platform::Value(e.Translation);
        r["data"] = platform::Value(e.data);
        list.push_back(platform::Value(std::move(r)));
    }
    return platform::toJson(platform::Value(std::move(list)));
}

} // namespace com::quorvane::lexora
