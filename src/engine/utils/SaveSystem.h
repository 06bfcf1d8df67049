#pragma once
// One save file for a list of sub-saves, written whole and replaced in one step. A sub-save is
// a class with the static methods "getSavedState" and "loadSavedState", or an object with those
// methods, all registered on its class for calls by name. The file holds one record with a
// member per sub-save, named by its qualified class name.

#include "engine/utils/StaticEvents.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace com::quorvane::utils {

/// Listeners go to the dispatcher of the latest `init`; before it they are dropped.
class SaveSystem : public StaticEvents<SaveSystem> {
public:
    using SubSaves = std::vector<platform::Value>;

    SaveSystem() = delete;

    /// Sets the file name and the default sub-saves, and makes a new dispatcher.
    static void init(std::string fileName, SubSaves subSaves = {});
    /// Writes the records of the sub-saves given (or the defaults). A refused write is traced and
    /// keeps the previous file.
    static void save(std::string_view filename = {}, const SubSaves& subSaves = {});
    /// Gives each sub-save its record, between PRE_LOAD and POST_LOAD; false, with nothing
    /// touched, when the file is missing, empty or damaged.
    static bool load(std::string_view filename = {}, const SubSaves& subSaves = {});
    /// The file's record, or null when the file is missing, empty or damaged.
    static platform::Value getSave(std::string_view filename = {});
    /// Deletes the file; a refused delete is traced.
    static void clearDisk(std::string_view filename = {});
    /// Where a file name (or the name given to `init`) lives.
    static std::filesystem::path filePath(std::string_view filename = {});

    /// The dispatcher of the latest `init`, or null before it.
    static platform::EventDispatcher* dispatcher();
};

} // namespace com::quorvane::utils
