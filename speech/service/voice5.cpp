#include "speech/service/voice5.h"

#include <libspeechd.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>

#include "speech/speecherror.h"

namespace sedma {

// The event handlers, shared with the events already posted, which find them
// gone after destruction. A connection that was dropped may still have events
// on their way: they carry its generation and are ignored.
struct Voice5::Handlers {
  std::function<void()> startStream;
  std::function<void()> endStream;
  std::atomic<std::uint64_t> generation{0};
};

// The service's thread and what it shares with its caller. Only that thread
// touches the connection.
struct Voice5::Line {
  std::mutex mutex;
  std::condition_variable wake;  // a call or the end has come
  std::condition_variable done;  // the call has returned
  std::function<std::string()> call;
  bool busy = false;       // a call is queued or running
  bool abandoned = false;  // its caller stopped waiting for it
  bool quit = false;
  bool exited = false;
  std::string failure;  // the last call's, empty when it succeeded

  MessagePump* pump = nullptr;
  std::shared_ptr<Handlers> handlers;
  SPDConnection* connection = nullptr;
  std::size_t clientId = 0;
  std::atomic<bool> connected{false};
  // The voice is gone (its thread was left waiting): nothing more is posted.
  bool orphaned = false;  // under the registry's lock

  std::string Connect();
  void Drop(bool purge);
  void Serve();
};

namespace {

const std::string kNoAnswer = "the speech service (speech-dispatcher) does not answer";

// libspeechd's callbacks carry no context, only the client id of the
// connection: this finds the voice it belongs to. Never destroyed: a thread
// left waiting on a silent service may still use it while the process ends.
struct Registry {
  struct Entry {
    const Voice5::Line* line;
    MessagePump* pump;
    std::weak_ptr<Voice5::Handlers> handlers;
    std::uint64_t generation;
  };
  std::mutex mutex;
  std::map<std::size_t, Entry> voices;
};
Registry& Voices() {
  static Registry* registry = new Registry;
  return *registry;
}

void Dispatch(std::size_t clientId, bool start) {
  Registry& registry = Voices();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto found = registry.voices.find(clientId);
  if (found == registry.voices.end()) return;
  std::weak_ptr<Voice5::Handlers> handlers = found->second.handlers;
  const std::uint64_t generation = found->second.generation;
  found->second.pump->Post([handlers, start, generation] {
    auto alive = handlers.lock();
    if (!alive || alive->generation != generation) return;
    auto& handler = start ? alive->startStream : alive->endStream;
    if (handler) handler();
  });
}

void OnBegin(std::size_t, std::size_t clientId, SPDNotificationType) { Dispatch(clientId, true); }
void OnEnd(std::size_t, std::size_t clientId, SPDNotificationType) { Dispatch(clientId, false); }

}  // namespace

std::string Voice5::Line::Connect() {
  char* error = nullptr;
  // The library reads SPEECHD_ADDRESS itself when given no address. Starting the
  // service on demand is for the user's own session only: with an address
  // given, a missing service is an error and nothing is spawned.
  const bool autospawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
  SPDConnection* opened = spd_open2("sedma", "main", nullptr, SPD_MODE_THREADED, nullptr, autospawn, &error);
  if (opened == nullptr) {
    std::string reason = error != nullptr ? error : "no reason given";
    std::free(error);
    return "the speech service (speech-dispatcher) cannot be reached: " + reason;
  }
  std::free(error);
  opened->callback_begin = OnBegin;
  opened->callback_end = OnEnd;
  opened->callback_cancel = OnEnd;
  if (spd_set_notification_on(opened, SPD_BEGIN) != 0 || spd_set_notification_on(opened, SPD_END) != 0 ||
      spd_set_notification_on(opened, SPD_CANCEL) != 0) {
    spd_close(opened);
    return "the speech service (speech-dispatcher) refuses to report the speech's start and end";
  }
  clientId = static_cast<std::size_t>(spd_get_client_id(opened));
  {
    Registry& registry = Voices();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!orphaned) registry.voices[clientId] = {this, pump, handlers, handlers->generation.load()};
  }
  connection = opened;
  connected = true;
  return {};
}

void Voice5::Line::Drop(bool purge) {
  if (connection == nullptr) return;
  // Its events from now on are none of the program's business.
  ++handlers->generation;
  {
    Registry& registry = Voices();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.voices.erase(clientId);
  }
  connected = false;
  // A text handed over by a call that was given up on must not be heard late.
  if (purge) spd_cancel(connection);
  spd_close(connection);
  connection = nullptr;
}

void Voice5::Line::Serve() {
  // A service that has gone away must not end the program by SIGPIPE; the
  // library's reader thread, started from here, inherits this.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return call != nullptr || quit; });
    if (call == nullptr) break;
    auto running = std::move(call);
    call = nullptr;
    lock.unlock();
    std::string result = running();
    lock.lock();
    if (abandoned || !result.empty()) {
      // Connect afresh next time: the connection may be half-way through a
      // reply or broken.
      const bool purge = abandoned;
      lock.unlock();
      Drop(purge);
      lock.lock();
    }
    abandoned = false;
    failure = std::move(result);
    busy = false;
    done.notify_all();
  }
  lock.unlock();
  Drop(false);
  lock.lock();
  exited = true;
  done.notify_all();
}

Voice5::Voice5(MessagePump& pump, std::function<void()> startStream, std::function<void()> endStream)
    : handlers_(std::make_shared<Handlers>()), line_(std::make_shared<Line>()) {
  handlers_->startStream = std::move(startStream);
  handlers_->endStream = std::move(endStream);
  line_->pump = &pump;
  line_->handlers = handlers_;
}

Voice5::~Voice5() {
  {
    // The pump and the handlers' owner may go with this object.
    Registry& registry = Voices();
    std::lock_guard<std::mutex> lock(registry.mutex);
    line_->orphaned = true;
    ++handlers_->generation;
    std::erase_if(registry.voices, [this](const auto& entry) { return entry.second.line == line_.get(); });
  }
  // Never called: no thread was started.
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> lock(line_->mutex);
  line_->quit = true;
  line_->wake.notify_one();
  // A thread still waiting on a silent service is left to it; it ends when
  // the call returns.
  if (line_->done.wait_for(lock, kPurgeLimit, [this] { return line_->exited; })) {
    lock.unlock();
    thread_.join();
  } else {
    lock.unlock();
    thread_.detach();
  }
}

bool Voice5::Connected() const { return line_->connected; }

bool Voice5::Stuck() const {
  std::lock_guard<std::mutex> lock(line_->mutex);
  return line_->busy;
}

void Voice5::Run(std::function<std::string()> call, std::chrono::milliseconds limit) {
  // The service's thread starts with the first call: a run that never speaks
  // through the service (script mode, the built-in voice) does not pay for it.
  if (!thread_.joinable()) thread_ = std::thread([line = line_] { line->Serve(); });
  std::unique_lock<std::mutex> lock(line_->mutex);
  if (line_->busy) throw SpeechError(kNoAnswer);
  line_->call = std::move(call);
  line_->busy = true;
  line_->wake.notify_one();
  if (!line_->done.wait_for(lock, limit, [this] { return !line_->busy; })) {
    line_->abandoned = true;
    throw SpeechError(kNoAnswer);
  }
  if (!line_->failure.empty()) throw SpeechError(line_->failure);
}

void Voice5::Speak(const std::string& utf8, std::uint32_t flags) {
  const bool purge = (flags & SVSFPurgeBeforeSpeak) != 0;
  if (utf8.empty() && !(purge && Connected())) return;
  Line* line = line_.get();
  if (!Connected()) Run([line] { return line->Connect(); }, kConnectLimit);
  if (purge) {
    Run(
        [line]() -> std::string {
          if (line->connection == nullptr || spd_cancel(line->connection) != 0) {
            return "the speech service (speech-dispatcher) cannot stop speaking";
          }
          return {};
        },
        kPurgeLimit);
  }
  if (utf8.empty()) return;
  Run(
      [line, utf8]() -> std::string {
        if (line->connection == nullptr || spd_say(line->connection, SPD_TEXT, utf8.c_str()) < 0) {
          return "the speech service (speech-dispatcher) does not take the text";
        }
        return {};
      },
      kSayLimit);
}

}  // namespace sedma
