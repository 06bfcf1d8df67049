/*
 * Models a machine whose kind is fixed at construction and decides its system texts and screen
 * shape. Window size, focus and the exit request are kept as plain state, and a change of focus
 * also dispatches an event. The screen-saver setting is passed straight to SDL.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <stdexcept>

namespace platform {

// Matching is exact and case-sensitive, so "Android" throws.
DeviceKind parseDeviceKind(std::string_view name)
{
    if (name == "android")
        return DeviceKind::Android;
    if (name == "ios")
        return DeviceKind::Ios;
    if (name == "desktop")
        return DeviceKind::Desktop;
    throw std::invalid_argument("unknown device '" + std::string(name) + "' (android, ios or desktop)");
}

std::string_view deviceKindName(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::Android:
        return "android";
    case DeviceKind::Ios:
        return "ios";
    case DeviceKind::Desktop:
        break;
    }
    return "desktop";
}

Device::Device(DeviceKind kind, std::string storageDirectory) : _kind(kind), _storage(std::move(storageDirectory)) {}

std::string Device::manufacturer() const
{
    switch (_kind) {
    case DeviceKind::Android:
        return "Android Linux";
    case DeviceKind::Ios:
        return "Apple iOS";
    case DeviceKind::Desktop:
        break;
    }
    return "Linux";
}

std::string Device::os() const
{
    switch (_kind) {
    case DeviceKind::Android:
        return "Android 14";
    case DeviceKind::Ios:
        return "iPhone OS 17.0 iPhone15,2";
    case DeviceKind::Desktop:
        break;
    }
    return "Linux";
}

Point Device::screenResolution() const
{
    if (!isPhone())
        return {double(_width), double(_height)};
    // With the default window of 1280 by 720, a phone reports 720 by 1280.
    return {double(_height), double(_width)};
}

void Device::setWindowSize(int width, int height)
{
    _width = width;
    _height = height;
}

void Device::setKeepAwake(bool on)
{
    // Until SDL's video subsystem is up, the request is dropped and not remembered.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

bool Device::setImmersiveFullScreen(bool /*on*/) { return _kind == DeviceKind::Android; }

void Device::exit() { _exit = true; }

void Device::setActive(bool active)
{
    // The device starts active, so a first call with true sends nothing.
    if (active == _active)
        return;
    // Set before the dispatch, so that a listener asking `active` gets the new state.
    _active = active;
    dispatchEvent(Event(std::string(active ? Event::ACTIVATE : Event::DEACTIVATE)));
}

} // namespace platform
