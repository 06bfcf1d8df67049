/*
 * Runs web fetches on a worker thread that drives a curl multi handle, and brings the results back
 * through the Loop. fetch checks the address, stores the answer under a slot number that the loop
 * expects and posts a job. The worker transfers it, runs the request's prepare step and delivers
 * the response; finish then looks the slot up and calls the answer. Jobs and the stop flag cross
 * between the threads under a mutex. The worker starts with the first fetchable request and is
 * joined when the client is destroyed.
 */
#include "platform/services/HttpClient.h"

#include "platform/assets/PictureFactory.h"
#include "platform/core/Loop.h"
#include "platform/runtime/Platform.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform {

namespace {

// Both fetchable and the Worker constructor come here, as either may be the first to use curl;
// call_once keeps the global set-up to a single run.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// The mutex guards jobs and stopping alone. The transfers, and the multi handle apart from
// curl_multi_wakeup, belong to the worker thread while it runs and need no lock.
struct HttpClient::Worker {
    struct Job {
        uint64_t slot;
        HttpRequest request;
    };
    // Lives on the heap at a fixed address until its easy handle is cleaned up, since curl keeps
    // raw pointers to it and to its error buffer.
    struct Transfer {
        uint64_t slot = 0;
        HttpRequest request;
        std::vector<uint8_t> body;
        bool tooLarge = false;
        CURL* easy = nullptr;
        std::array<char, CURL_ERROR_SIZE> error{};
    };

    Worker(Loop& loop, HttpClient& client) : loop(loop), client(client)
    {
        initCurl();
        multi = curl_multi_init();
        if (!multi)
            throw std::runtime_error("cannot start the web client");
        // The thread starts last, because run() uses the multi handle and the other members at
        // once.
        thread = std::thread([this] { run(); });
    }
    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // Wakes the poll so that the join need not wait out its timeout. The multi handle is
        // cleaned up only after the thread has stopped using it.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void post(Job job)
    {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    static size_t write(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // Counts the bytes as they arrive, which also bounds an answer that states no length. With
        // maxBytes 100 and 90 held, 10 more fit and 11 end the transfer.
        if (t->body.size() + n > t->request.maxBytes) {
            t->tooLarge = true;
            return 0; // ends the transfer
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }

    void start(Job& job)
    {
        auto t = std::make_unique<Transfer>();
        t->slot = job.slot;
        t->request = std::move(job.request);
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        // For curl a total timeout of 0 means no limit, so anything below 1 ms becomes 1; 0.4
        // would otherwise be cut to 0.
        auto limit = long(std::max(1.0, t->request.timeLimitMs));
        curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limit);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limit);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Runequay");
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->request.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error.data());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (t->request.method == HttpRequest::Method::Head)
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        curl_multi_add_handle(multi, e);
        transfers.push_back(std::move(t));
    }

    void complete(CURL* easy, CURLcode result)
    {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->easy == easy; });
        if (it == transfers.end())
            return;
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers.erase(it);
        curl_multi_remove_handle(multi, easy);
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // tooLarge is looked at before the result: when write() returns 0 curl reports a write
        // error, which would hide the real reason.
        if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            response.error = "the answer is longer than " + std::to_string(t->request.maxBytes) + " bytes";
        else if (result != CURLE_OK)
            response.error = t->error[0] ? std::string(t->error.data()) : std::string(curl_easy_strerror(result));
        else if (response.status < 200 || response.status > 299)
            response.error = "HTTP status " + std::to_string(response.status);
        curl_easy_cleanup(easy);
        response.ok = response.error.empty();
        response.body = std::move(t->body);
        // Runs on the worker thread, so slow decoding does not hold up the game, though it does
        // hold up the other transfers. An exception turns the fetch into a failed one with its
        // text as the error.
        if (response.ok && t->request.prepare) {
            try {
                response.prepared = t->request.prepare(response.body);
            } catch (const std::exception& e) {
                response.ok = false;
                response.error = e.what();
            }
        }
        hand(t->slot, std::move(response));
    }

    void hand(uint64_t slot, HttpResponse response)
    {
        HttpClient* to = &client;
        loop.deliverFromWorker(slot, [to, slot, r = std::move(response)]() mutable { to->finish(slot, r); });
    }

    void run()
    {
        for (;;) {
            std::deque<Job> arrived;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    break;
                arrived.swap(jobs);
            }
            for (Job& job : arrived)
                start(job);
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // Removing a handle invalidates msg, so complete() gets copies of the handle and the
            // result.
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE)
                    complete(msg->easy_handle, msg->data.result);
            // Waits for network activity, a wakeup or one second. A wakeup sent before the poll
            // begins still ends it, so a job posted in between is not left waiting.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Every slot that the loop expects is answered, so that nothing waits for a fetch that
        // will never end; the answers find no client and do nothing.
        for (auto& t : transfers) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            loop.deliverFromWorker(t->slot, [] {});
        }
        transfers.clear();
        std::lock_guard lock(mutex);
        for (Job& job : jobs)
            loop.deliverFromWorker(job.slot, [] {});
        jobs.clear();
        PictureFactory::endThread();
    }

    Loop& loop;
    HttpClient& client;
    std::mutex mutex;
    std::deque<Job> jobs;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::thread thread;
};

HttpClient& HttpClient::current() { return Platform::current().state<HttpClient>(); }

bool HttpClient::fetchable(std::string_view url)
{
    initCurl();
    CURLU* parsed = curl_url();
    bool ok = false;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string s = lower(scheme);
            // The text itself must begin with the scheme and two slashes, so a single slash is
            // refused even where the parser accepts it. Both sides are in lower case, so HTTP in
            // capitals passes.
            ok = (s == "http" || s == "https") && host[0] != '\0' && lower(std::string(url)).starts_with(s + "://");
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

HttpClient::HttpClient() : _loop(Loop::current()) {}

HttpClient::~HttpClient()
{
    _worker.reset();
    _answers.clear();
}

void HttpClient::fetch(HttpRequest request, Object* owner, Answer answer)
{
    Weak<Object> weakOwner(owner);
    // Tells a fetch without an owner, whose answer is not held back, from one whose owner has
    // died.
    bool owned = owner != nullptr;
    Answer guarded = [weakOwner, owned, answer = std::move(answer)](HttpResponse& r) {
        if (!owned || weakOwner.alive())
            answer(r);
    };
    if (!fetchable(request.url)) {
        std::string url = request.url;
        _loop.schedule(0, owner, [guarded, url] {
            HttpResponse refused;
            refused.error = "not an http or https address: " + url;
            guarded(refused);
        });
        return;
    }
    request.timeLimitMs = std::min(request.timeLimitMs, _timeLimitCap);
    if (!_worker)
        _worker = std::make_unique<Worker>(_loop, *this);
    uint64_t slot = _loop.expectFromWorker(nullptr);
    _answers.emplace(slot, std::move(guarded));
    _worker->post({slot, std::move(request)});
}

void HttpClient::finish(uint64_t slot, HttpResponse& response)
{
    auto it = _answers.find(slot);
    if (it == _answers.end())
        return;
    Answer answer = std::move(it->second);
    // The entry goes before the answer runs, so the answer can start another fetch and this slot
    // cannot be answered twice.
    _answers.erase(it);
    answer(response);
}

} // namespace platform
