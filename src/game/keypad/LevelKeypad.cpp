/*
 * Turns one level row into a keypad popup. The constructor resolves the keypad graphic by letter
 * count and hands the base a fresh letter list with the word. `classFor` wraps a row in a class
 * whose factory reads that row back from the class payload, so one C++ type serves every row.
 */
#include "game/keypad/LevelKeypad.h"

#include "game/registry/LevelRow.h"

namespace Runequay {

std::string LevelKeypad::graphicName(std::size_t letters) { return "Pu" + std::to_string(letters) + "btn_GD"; }

Keypad::Code::Settings LevelKeypad::settings(const LevelRow& row)
{
    Code::Mapping letters;
    // One single-character string per letter, since each mapping entry is the text that its key
    // types.
    for (char c : row.letters)
        letters.emplace_back(1, c);
    return Code::createCoderSettings(std::move(letters), std::string(row.word));
}

LevelKeypad::LevelKeypad(const LevelRow& row, const platform::Class& keypadClass)
    : Keypad(&platform::ClassRegistry::global().get(graphicName(row.letters.size())), {}, settings(row), 1, "btn",
             std::nullopt, "letter", &keypadClass)
{}

std::unique_ptr<platform::Class> LevelKeypad::classFor(const LevelRow& row, std::string package)
{
    // The factory captures nothing: it finds its row through `self`. It passes `self` to the
    // constructor too, because the object's own class is set only after construction.
    auto c = std::make_unique<platform::Class>(std::move(package) + "::" + row.keypadClass(), &staticClass(),
                                               [](const platform::Class& self, const platform::Value*) {
                                                   const auto& own = *static_cast<const LevelRow*>(self.payload.get());
                                                   platform::RefPtr<platform::Object> made(
                                                       platform::make<LevelKeypad>(own, self));
                                                   made->setObjectClass(self);
                                                   return made;
                                               });
    // The pointer shares an empty owner and so never frees the row; the row must outlive the
    // class.
    c->payload = std::shared_ptr<const void>(std::shared_ptr<const void>(), &row);
    return c;
}

const platform::Class& LevelKeypad::staticClass()
{
    static const platform::Class c("Runequay::LevelKeypad", &Keypad::staticClass());
    return c;
}

} // namespace Runequay
