/*
 * Builds and keeps the settings of code locks: which entries the keys carry and which texts open
 * the lock. createFor() draws a random code and stores it in a map keyed by the address of the
 * screen class, held in the state of the current Platform. getFor() reads that map, and getCode()
 * and settingsFor() build on it. A registration therefore has to come before the first lookup,
 * unless settingsFor() is handed an override.
 */
#include "engine/Ventora/helpers/Code.h"

#include "engine/utils/QVMath.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::Ventora::helpers {

namespace {

struct CodeState {
    /// Absent until the first registration, so that asking before any is told apart.
    std::optional<std::map<const platform::Class*, Code::Settings>> codesSettings;
};

CodeState& state() { return platform::Platform::current().state<CodeState>(); }

Code::Mapping range(char from, char to)
{
    Code::Mapping entries;
    for (char c = from; c <= to; ++c)
        entries.emplace_back(1, c);
    return entries;
}

Code::Mapping joined(Code::Mapping head, const Code::Mapping& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

const Code::Mapping Code::DEFAULT_MAPPING = range('0', '9');
const Code::Mapping Code::NO_ZERO = range('1', '9');
const Code::Mapping Code::PIN_BASE = joined(range('1', '9'), {"0"});
// The position in a mapping is the key number, so order matters: here index 9 is "*", 10 is "0"
// and 11 is "#".
const Code::Mapping Code::PIN = joined(range('1', '9'), {"*", "0", "#"});
const Code::Mapping Code::LETTERS = range('A', 'Z');

Code::Settings Code::createCoderSettings(std::optional<Mapping> btnsMapping, Solution solution)
{
    return {btnsMapping ? std::move(*btnsMapping) : DEFAULT_MAPPING, std::move(solution)};
}

Code::Settings Code::createCoderSettings(TypedInput, Solution solution) { return {std::nullopt, std::move(solution)}; }

void Code::createFor(const platform::Class& screenClass, unsigned digitsNum, std::optional<Mapping> btnsMapping,
                     const std::string& codePrefix)
{
    Mapping mapping = btnsMapping ? std::move(*btnsMapping) : DEFAULT_MAPPING;
    if (mapping.empty())
        throw std::logic_error("A code of " + screenClass.textForm() + " needs at least one entry to draw from");
    std::string code = codePrefix;
    // Entries are drawn independently and may repeat; ten entries give the bounds 0 and 9. The
    // draw must precede the move of the mapping into the stored settings below.
    for (unsigned i = 0; i < digitsNum; ++i)
        code += mapping[static_cast<std::size_t>(utils::QVMath::randomRange(0, double(mapping.size()) - 1))];
    auto& settings = state().codesSettings;
    if (!settings)
        settings.emplace();
    (*settings)[&screenClass] = Settings{std::move(mapping), std::move(code)};
}

const Code::Settings* Code::getFor(const platform::Class& screenClass)
{
    const auto& settings = state().codesSettings;
    // No registration at all raises an error, while a class missing from an existing map yields
    // null.
    if (!settings)
        throw std::logic_error("No code settings were created, please use 'CoderNew.createFor' from the Main class.");
    auto found = settings->find(&screenClass);
    return found == settings->end() ? nullptr : &found->second;
}

std::optional<std::string> Code::getCode(const platform::Class& screenClass)
{
    const Settings* settings = getFor(screenClass);
    if (!settings)
        return std::nullopt;
    return solutions(settings->solution).front();
}

std::vector<std::string> Code::solutions(const Solution& solution)
{
    if (const auto* one = std::get_if<std::string>(&solution))
        return {*one};
    return std::get<std::vector<std::string>>(solution);
}

Code::Settings Code::settingsFor(const std::optional<Settings>& override, const platform::Class& screenClass)
{
    // An override wins outright, so the registry is not consulted and need not exist.
    if (override)
        return *override;
    if (const Settings* registered = getFor(screenClass))
        return *registered;
    throw std::logic_error("No code settings were created for this screen, please use 'CoderNew.createFor(" +
                           screenClass.simpleName() + ");' from the Main class.");
}

} // namespace com::quorvane::Ventora::helpers
