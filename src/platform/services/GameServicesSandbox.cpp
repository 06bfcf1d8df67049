/*
 * Simulates the phone's game service with an account in memory, mirrored to a JSON file, and
 * sheets shown through one SheetSlot. The constructor loads the account of the current device
 * kind, and a change to the sign-in state or the unlocked list is written back at once. Requests
 * that need the player's choice open a sheet whose buttons close the slot and then call the
 * requester, if it is still alive. When a write fails, the run goes on with the account in memory.
 */
#include "platform/services/GameServicesSandbox.h"

#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/runtime/Platform.h"
#include "platform/services/GameServices.h"
#include "platform/services/SystemSheet.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::string_view FILE_NAME = "gameservices-sandbox.json";
constexpr std::string_view TEST_NOTE = "TEST MODE \u2014 a test account on this device only";

Ref<SystemSheet> makeSheet(std::string title)
{
    Ref<SystemSheet> sheet = make<SystemSheet>(std::move(title));
    sheet->setTestNote(std::string(TEST_NOTE));
    return sheet;
}

std::filesystem::path accountFile()
{
    return std::filesystem::path(Platform::current().device().storageDirectory()) / FILE_NAME;
}

std::string kindKey() { return std::string(deviceKindName(Platform::current().device().kind())); }

// Gives back a record whatever the file holds, so load and save can call asRecord() unchecked: an
// unreadable file, a root of another type and text that does not parse all count as no accounts.
// After a damaged file, the next save writes a new one that holds just this device kind.
Value readAccounts()
{
    FileContents file = readFile(accountFile());
    if (!file.ok() || !file.bytes)
        return Record{};
    try {
        Value root = parseJson(std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()));
        return root.isRecord() ? root : Value(Record{});
    } catch (const std::exception& e) {
        trace("Test game service: its account file is damaged, starting signed out (" + std::string(e.what()) + ")");
        return Record{};
    }
}

} // namespace

GameServicesSandbox& GameServicesSandbox::current() { return Platform::current().state<GameServicesSandbox>(); }

GameServicesSandbox::GameServicesSandbox() { load(); }

GameServicesSandbox::~GameServicesSandbox() = default;

// erase() reports whether an entry was there, so asking uses the refusal up. Refusals are a set:
// two refuseNext calls of one kind before a request still refuse just one.
bool GameServicesSandbox::takeRefusal(Request request) { return _refusals.erase(request) > 0; }

void GameServicesSandbox::setSignedIn(bool on)
{
    // The unlocked list is left alone, so it shows again after signing out and back in.
    _signedIn = on;
    save();
}

void GameServicesSandbox::unlock(std::string_view id)
{
    if (std::find(_unlocked.begin(), _unlocked.end(), id) != _unlocked.end())
        return;
    _unlocked.emplace_back(id);
    save();
}

// Each phone keeps its own account in the shared file.
void GameServicesSandbox::load()
{
    Value root = readAccounts();
    const Value* account = root.asRecord().find(kindKey());
    if (!account || !account->isRecord())
        return;
    if (const Value* signedIn = account->asRecord().find("signedIn"))
        _signedIn = signedIn->truthy();
    if (const Value* unlocked = account->asRecord().find("unlocked"); unlocked && unlocked->isArray())
        for (const Value& id : unlocked->asArray())
            if (id.isString())
                _unlocked.push_back(id.asString());
}

void GameServicesSandbox::save() const
{
    // Reads the file again and replaces one key, so that the accounts of other device kinds stay
    // as they are.
    Value root = readAccounts();
    Record account;
    account["signedIn"] = _signedIn;
    account["unlocked"] = Array(_unlocked.begin(), _unlocked.end());
    root.asRecord()[kindKey()] = std::move(account);
    std::string text = toJson(root, 2);
    // The storage folder may not exist yet: a first launch signs in before anything is saved.
    IoStatus s = ensureDirectory(accountFile().parent_path());
    if (s)
        s = writeFileAtomic(accountFile(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!s)
        trace("Test game service: could not keep its account: " + s.error);
}

void GameServicesSandbox::askToSignIn(Object* owner, std::function<void(bool)> answer)
{
    Ref<SystemSheet> sheet = makeSheet("Game Services");
    sheet->setMessage("Sign in as Test Player to save achievements?");
    Weak<Object> alive(owner);
    // The slot closes first, whether or not the owner still lives; only a living owner hears the
    // choice, since the answer may use it.
    auto choose = [this, alive, answer](bool signIn) {
        _sheet.close();
        if (alive.alive())
            answer(signIn);
    };
    sheet->addButton("Cancel", [choose] { choose(false); });
    sheet->addButton("Sign in", [choose] { choose(true); });
    _sheet.show(sheet);
}

void GameServicesSandbox::showAchievements(Object* owner, std::function<void()> closed)
{
    Ref<SystemSheet> sheet = makeSheet("Achievements");
    std::string message;
    // Being signed out hides the list even when it has entries. With a and b unlocked the text has
    // two lines, one for each, and no break before the first.
    if (!_signedIn)
        message = "Sign in to see your achievements.";
    else if (_unlocked.empty())
        message = "No achievements unlocked yet.";
    else
        for (const std::string& id : _unlocked)
            message += (message.empty() ? "Unlocked: " : "\nUnlocked: ") + id;
    sheet->setMessage(message);
    Weak<Object> alive(owner);
    sheet->addButton("Close", [this, alive, closed] {
        _sheet.close();
        if (alive.alive())
            closed();
    });
    _sheet.show(sheet);
}

void GameServicesSandbox::showErrorDialog(int code)
{
    // Codes other than 1 and 3 get the update text, so code 2 tells the player to update the
    // services from the system settings.
    std::string_view what = code == GameServices::SERVICE_MISSING    ? "are missing. Install them"
                            : code == GameServices::SERVICE_DISABLED ? "are switched off. Switch them on"
                                                                     : "need an update. Update them";
    Ref<SystemSheet> sheet = makeSheet("Game Services");
    sheet->setMessage("The phone's game services " + std::string(what) + " from the system settings (code " +
                      std::to_string(code) + ").");
    sheet->addButton("OK", [this] { _sheet.close(); });
    _sheet.show(sheet);
}

void GameServicesSandbox::press(std::string_view button)
{
    _sheet.press(button, "The test game service shows no sheet to press " + std::string(button) + " on");
}

} // namespace platform
