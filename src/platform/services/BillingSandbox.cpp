/*
 * Simulates the store behind both billing extensions: it looks up products, hands out scripted
 * refusals, records ownership and asks the player through a sheet. Ownership is held in memory,
 * read from a JSON file at construction and written back on each change. That file has one entry
 * per device kind, so saving merges into what is there. The catalogue and the scripted refusals
 * are not saved.
 */
#include "platform/services/BillingSandbox.h"

#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/runtime/Platform.h"
#include "platform/services/SystemSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::string_view FILE_NAME = "store-sandbox.json";

// What the test store has on sale: the game's four diamond packs.
std::vector<BillingProduct> packs()
{
    return {
        {"com.tandrel.runequay.gempackage1", "300 Diamonds", "A pouch of 300 diamonds", 0.99, "$0.99", true},
        {"com.tandrel.runequay.gempackage2", "600 Diamonds", "A bag of 600 diamonds", 1.99, "$1.99", true},
        {"com.tandrel.runequay.gempackage3", "1500 Diamonds", "A chest of 1500 diamonds", 3.99, "$3.99", true},
        {"com.tandrel.runequay.gempackage4", "3000 Diamonds", "A vault of 3000 diamonds", 6.99, "$6.99", true},
    };
}

// Worked out at each use from the current device, so load and save follow its storage directory.
std::filesystem::path storeFile()
{
    return std::filesystem::path(Platform::current().device().storageDirectory()) / FILE_NAME;
}

std::string kindKey() { return std::string(deviceKindName(Platform::current().device().kind())); }

} // namespace

BillingSandbox& BillingSandbox::current() { return Platform::current().state<BillingSandbox>(); }

// load() asks the current Platform for its device, so that must be in place before the store is
// first used.
BillingSandbox::BillingSandbox() : _catalogue(packs()) { load(); }

BillingSandbox::~BillingSandbox() = default;

// The pointer leads into _catalogue and dies with the next setCatalogue; copy what has to last
// longer. Null means the id is not on sale.
const BillingProduct* BillingSandbox::find(std::string_view id) const
{
    auto it = std::find_if(_catalogue.begin(), _catalogue.end(), [&](const BillingProduct& p) { return p.id == id; });
    return it == _catalogue.end() ? nullptr : &*it;
}

// The set holds a kind at most once: erase gives 1 when it was there and 0 otherwise. Two
// refuseNext calls in a row therefore refuse one request, not two.
bool BillingSandbox::takeRefusal(Request request) { return _refusals.erase(request) > 0; }

bool BillingSandbox::owns(std::string_view id) const
{
    return std::find(_owned.begin(), _owned.end(), id) != _owned.end();
}

void BillingSandbox::addOwned(std::string_view id)
{
    // Keeps ids unique and in order of purchase; the file is written even when the id was already
    // there.
    if (!owns(id))
        _owned.emplace_back(id);
    save();
}

void BillingSandbox::removeOwned(std::string_view id)
{
    _owned.erase(std::remove(_owned.begin(), _owned.end(), id), _owned.end());
    save();
}

// Each phone keeps its own account in the shared file.
void BillingSandbox::load()
{
    // With no readable file, as on a first run, the account just stays empty.
    FileContents file = readFile(storeFile());
    if (!file.ok() || !file.bytes)
        return;
    try {
        Value root = parseJson(std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()));
        // A root that is not a record, or one without this phone's key, also means an empty
        // account. Entries that are not strings are skipped.
        const Value* owned = root.isRecord() ? root.asRecord().find(kindKey()) : nullptr;
        if (owned && owned->isArray())
            for (const Value& id : owned->asArray())
                if (id.isString())
                    _owned.push_back(id.asString());
    } catch (const std::exception& e) {
        // Caught here because load() runs in the constructor: a bad file must not keep the store
        // from being created.
        trace("Test store: its account file is damaged, starting empty (" + std::string(e.what()) + ")");
    }
}

void BillingSandbox::save() const
{
    // Read again before writing, to carry over the other phones' entries: saving an iOS account
    // must leave the Android one as it was. Content that does not parse or is not a record is
    // replaced by a new record.
    FileContents file = readFile(storeFile());
    Value root = Record{};
    if (file.ok() && file.bytes) {
        try {
            root = parseJson(std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()));
        } catch (const std::exception&) {
            root = Record{};
        }
        if (!root.isRecord())
            root = Record{};
    }
    root.asRecord()[kindKey()] = Array(_owned.begin(), _owned.end());
    std::string text = toJson(root, 2);
    // A failed write is only traced; the account in memory stays valid for this run.
    if (IoStatus s =
            writeFileAtomic(storeFile(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        !s)
        trace("Test store: could not keep its account: " + s.error);
}

void BillingSandbox::askToBuy(const BillingProduct& product, Object* owner, std::function<void(bool buy)> answer)
{
    Ref<SystemSheet> sheet = make<SystemSheet>("Test Store");
    std::string list;
    // Lists the whole catalogue, one line per product, with "> " before the one being bought.
    for (const BillingProduct& p : _catalogue)
        list += (p.id == product.id ? "> " : "    ") + p.title + "  " + p.priceText + "\n";
    sheet->setMessage(list + "\nBuy " + product.title + " for " + product.priceText + "?");
    // The owner may die while the sheet is open; a weak reference lets the callback notice that
    // instead of calling into a dead object.
    Weak<Object> alive(owner);
    auto choose = [this, alive, answer](bool buy) {
        // Closed first, so sheetOpen() is already false when the answer runs, and closed even if
        // the owner is gone.
        _sheet.close();
        if (alive.alive())
            answer(buy);
    };
    sheet->addButton("Cancel", [choose] { choose(false); });
    sheet->addButton("Buy", [choose] { choose(true); });
    _sheet.show(sheet);
}

void BillingSandbox::press(std::string_view button)
{
    // The text passed along is the error for a press while no sheet is open.
    _sheet.press(button, "The test store shows no sheet to press " + std::string(button) + " on");
}

} // namespace platform
