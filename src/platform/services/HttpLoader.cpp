/*
 * Stores the text or error of the newest load, then announces it as an event.
 */
#include "platform/services/HttpLoader.h"

#include "platform/services/HttpClient.h"

namespace platform {

void HttpLoader::load(HttpRequest request)
{
    uint64_t generation = ++_generation;
    _loading = true;
    HttpClient::current().fetch(std::move(request), this, [this, generation](HttpResponse& r) {
        // After two quick loads the counter is 2, so the first answer, holding 1, is dropped.
        if (generation != _generation)
            return;
        _loading = false;
        if (r.ok) {
            _data = r.text();
            dispatchEvent(Event(std::string(Event::COMPLETE)));
        } else {
            _error = r.error;
            dispatchEvent(Event(std::string(IO_ERROR)));
        }
    });
}

} // namespace platform
