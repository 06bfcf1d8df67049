/*
 * Collects the state of each sub-save into one record, encodes and deflates it, and replaces the
 * file on disk; getSave runs those steps backwards, and load hands the members out between events.
 * The file name, default list and dispatcher sit in one state object reached through the current
 * platform. Calling init fills it and must come before saving, loading or deleting, which throw
 * otherwise. A damaged or unreadable file is traced and read as null.
 */
#include "engine/utils/SaveSystem.h"

#include "engine/utils/BitmapReference.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/Utils.h"
#include "engine/utils/events/SaveSystemEvent.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"
#include "platform/runtime/Platform.h"

#include <exception>
#include <stdexcept>

namespace com::quorvane::utils {

using platform::Value;

namespace {

struct SaveSystemState {
    bool initialised = false;
    std::string fileName;
    SaveSystem::SubSaves defaults;
    platform::RefPtr<platform::EventDispatcher> dispatcher;
};

SaveSystemState& state() { return platform::Platform::current().state<SaveSystemState>(); }

// The gate for work that needs the file name or the default list: it throws before init, whereas
// plain state() lets dispatcher() answer null.
SaveSystemState& initialised()
{
    SaveSystemState& s = state();
    if (!s.initialised)
        throw std::logic_error("SaveSystem is used before init");
    return s;
}

// An empty list stands for the defaults. The result refers to the argument or to the shared state,
// and a later init changes the latter, so it must not be held across calls that may init.
const SaveSystem::SubSaves& chosen(const SaveSystem::SubSaves& given)
{
    return given.empty() ? initialised().defaults : given;
}

Value at(const SaveSystem::SubSaves& list, std::size_t i) { return i < list.size() ? list[i] : Value(nullptr); }

} // namespace

void SaveSystem::init(std::string fileName, SubSaves subSaves)
{
    SaveSystemState& s = state();
    s.initialised = true;
    s.fileName = std::move(fileName);
    s.defaults = std::move(subSaves);
    s.dispatcher = platform::make<platform::EventDispatcher>();
}

std::filesystem::path SaveSystem::filePath(std::string_view filename)
{
    const SaveSystemState& s = initialised();
    // A relative name lands under the storage directory; an absolute one replaces that directory,
    // by the rule of the path operator below.
    std::filesystem::path name = filename.empty() ? std::filesystem::path(s.fileName) : std::filesystem::path(filename);
    return std::filesystem::path(platform::Platform::current().device().storageDirectory()) / name;
}

void SaveSystem::save(std::string_view filename, const SubSaves& subSaves)
{
    std::filesystem::path path = filePath(filename);
    platform::Record content;
    // Members are keyed by class name, so two sub-saves of one class share a member and the later
    // one wins.
    for (const Value& subSave : chosen(subSaves))
        content[Utils::qualifiedClassName(subSave)] = FunctionReference::publicMethod(subSave, "getSavedState")({});
    platform::Bytes packed = platform::deflateRaw(platform::AmfWriter::encode(Value(std::move(content))));

    platform::IoStatus status = platform::ensureDirectory(path.parent_path());
    if (status)
        status = platform::writeFileAtomic(path, packed);
    if (!status)
        platform::trace("Warning: Save file can't be written (" + status.error + "), the previous one is kept");
}

Value SaveSystem::getSave(std::string_view filename)
{
    std::filesystem::path path = filePath(filename);
    FunctionReference::registerAlias();
    BitmapReference::registerAlias();

    platform::FileContents file = platform::readFile(path);
    if (!file.ok()) {
        platform::trace("Warning: Save file can't be read (" + file.error + "), skipping load");
        return nullptr;
    }
    if (file.missing() || file.bytes->empty())
        return nullptr;
    platform::Bytes inflated;
    try {
        inflated = platform::inflateRaw(*file.bytes);
    } catch (const std::exception&) {
        platform::trace("Warning: Save file is damaged, can't uncompress, skipping load");
        return nullptr;
    }
    Value content;
    try {
        content = platform::AmfReader::decodeTree(inflated);
    } catch (const std::exception&) {
        // An undecodable file becomes an empty value, which fails the record test below and shares
        // its warning.
        content = Value();
    }
    // The file is always written as one record; anything else at the top is damage.
    if (!content.isRecord()) {
        platform::trace("Warning: Save file is damaged, can't read, skipping load");
        return nullptr;
    }
    return content;
}

bool SaveSystem::load(std::string_view filename, const SubSaves& subSaves)
{
    Value content = getSave(filename);
    if (!content.truthy())
        return false;
    SubSaves list = chosen(subSaves); // a listener may init again mid-load
    // This reference keeps the dispatcher alive for the whole loop, even if a listener's init
    // replaces the one in the state. It exists by now, since getSave throws before init.
    platform::Ref<platform::EventDispatcher> dispatcher(*state().dispatcher);
    const platform::Record& members = content.asRecord();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Value previous = i == 0 ? Value(nullptr) : list[i - 1];
        // For sub-saves A and B the events run PRE_LOAD(null, A), POST_LOAD(A, B), PRE_LOAD(A, B),
        // POST_LOAD(B, null).
        dispatcher->dispatchEvent(events::SaveSystemEvent(events::SaveSystemEvent::PRE_LOAD, previous, list[i]));
        const Value* member = members.find(Utils::qualifiedClassName(list[i]));
        // A sub-save that the file has no member for gets null, so its loadSavedState must accept
        // null.
        Value record = member ? *member : Value(nullptr);
        FunctionReference::publicMethod(list[i], "loadSavedState")({&record, 1});
        dispatcher->dispatchEvent(
            events::SaveSystemEvent(events::SaveSystemEvent::POST_LOAD, list[i], at(list, i + 1)));
    }
    return true;
}

void SaveSystem::clearDisk(std::string_view filename)
{
    std::filesystem::path path = filePath(filename);
    if (!platform::fileExists(path))
        return;
    if (platform::IoStatus status = platform::deleteFile(path); !status)
        platform::trace("Warning: Save file can't be deleted (" + status.error + ")");
}

platform::EventDispatcher* SaveSystem::dispatcher()
{
    const SaveSystemState& s = state();
    return s.initialised ? s.dispatcher.get() : nullptr;
}

} // namespace com::quorvane::utils
