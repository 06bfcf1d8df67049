/*
 * Shows alerts one after another in a single sheet slot. `showAlert` queues each one and opens the
 * front of the queue at once only if the slot is free. A press leads to `answer`, which closes the
 * sheet, opens the next in line and then runs the callback.
 */
#include "platform/services/NativeAlert.h"

#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"
#include "platform/services/SystemSheet.h"

#include <stdexcept>

namespace platform {

namespace {

constexpr std::string_view TEST_NOTE = "TEST MODE \u2014 an alert of the simulated phone";

} // namespace

bool NativeAlert::isSupported() { return Platform::current().device().isPhone(); }

NativeAlert& NativeAlert::nativeAlert()
{
    if (!isSupported())
        throw std::logic_error("This device has no native alerts");
    return Platform::current().state<NativeAlert>();
}

NativeAlert::NativeAlert() = default;

NativeAlert::~NativeAlert() = default;

void NativeAlert::showAlert(std::string title, std::string message, std::string button1,
                            std::function<void()> callback1, std::string button2, std::function<void()> callback2)
{
    _queue.push_back({std::move(title), std::move(message), std::move(button1), std::move(button2),
                      std::move(callback1), std::move(callback2)});
    if (!_sheet.isOpen())
        showNext();
}

void NativeAlert::press(std::string_view button)
{
    _sheet.press(button, "No alert shows a button " + std::string(button));
}

void NativeAlert::showNext()
{
    if (_queue.empty())
        return;
    Alert& next = _queue.front();
    Ref<SystemSheet> sheet = make<SystemSheet>(next.title);
    sheet->setMessage(next.message);
    sheet->setTestNote(std::string(TEST_NOTE));
    // The two buttons may carry one label; each keeps its own callback all the same.
    sheet->addButton(next.button1, [this, callback = next.callback1] { answer(callback); });
    if (!next.button2.empty() && next.button2 != next.button1)
        sheet->addButton(next.button2, [this, callback = next.callback2] { answer(callback); });
    // `next` refers into the queue, so its entry is removed only after the last use of its texts
    // and callbacks.
    _queue.pop_front();
    _sheet.show(sheet);
}

void NativeAlert::answer(const std::function<void()>& callback)
{
    // Closed before the callback runs, so that the callback may show the next alert.
    std::function<void()> run = callback;
    // `callback` belongs to a button of the sheet being closed, which may be destroyed with it;
    // the copy above stays valid.
    _sheet.close();
    // The next waiting alert opens before the callback runs, so an alert that the callback asks
    // for goes behind it.
    showNext();
    if (run)
        run();
}

} // namespace platform
