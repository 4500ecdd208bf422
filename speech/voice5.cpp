/*
 * Speaks through speech-dispatcher and turns its begin, end and cancel events into calls of
 * startStream and endStream. Speak opens the connection when there is none yet, and Connect enters
 * the client id in a registry shared by the voices of the process. libspeechd reports events on a
 * thread of its own, so Dispatch looks the id up under the registry's mutex and only posts to the
 * MessagePump, which runs the handler later. Destruction removes the id before it closes the
 * connection.
 */
#include "speech/voice5.h"

#include <libspeechd.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "speech/speecherror.h"

namespace sedma {
namespace {

// libspeechd's callbacks carry no context, only the client id of the
// connection: this finds the voice it belongs to.
struct Registry {
  std::mutex mutex;
  // The handlers' type is private to Voice5, so it is held as void and cast back in Dispatch; the
  // weak pointer leaves ownership with the voice.
  std::map<std::size_t, std::pair<MessagePump*, std::weak_ptr<void>>> voices;
};
Registry& Voices() {
  static Registry registry;
  return registry;
}

template <typename Handlers>
void Dispatch(std::size_t clientId, bool start) {
  Registry& registry = Voices();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto found = registry.voices.find(clientId);
  if (found == registry.voices.end()) return;
  std::weak_ptr<Handlers> handlers = std::static_pointer_cast<Handlers>(found->second.second.lock());
  found->second.first->Post([handlers, start] {
    // Holds the handlers for the length of the call, so a handler that destroys its own voice does
    // not free the function it is running in.
    if (auto alive = handlers.lock()) {
      auto& handler = start ? alive->startStream : alive->endStream;
      if (handler) handler();
    }
  });
}

}  // namespace

struct Voice5Events {
  template <typename Handlers>
  static void Begin(std::size_t, std::size_t clientId, SPDNotificationType) {
    Dispatch<Handlers>(clientId, true);
  }
  template <typename Handlers>
  static void End(std::size_t, std::size_t clientId, SPDNotificationType) {
    Dispatch<Handlers>(clientId, false);
  }
};

Voice5::Voice5(MessagePump& pump, std::function<void()> startStream, std::function<void()> endStream)
    : pump_(pump), handlers_(std::make_shared<Handlers>(Handlers{std::move(startStream), std::move(endStream)})) {}

Voice5::~Voice5() {
  if (connection_ == nullptr) return;
  {
    Registry& registry = Voices();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.voices.erase(clientId_);
  }
  // Closed with the mutex already released: a callback waiting for it in Dispatch can go on, and
  // finds the id gone.
  spd_close(static_cast<SPDConnection*>(connection_));
}

void Voice5::Connect() {
  char* error = nullptr;
  // The library reads SPEECHD_ADDRESS itself when given no address. Starting the
  // service on demand is for the user's own session only: with an address
  // given, a missing service is an error and nothing is spawned.
  const bool autospawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
  SPDConnection* connection = spd_open2("sedma", "main", nullptr, SPD_MODE_THREADED, nullptr, autospawn, &error);
  if (connection == nullptr) {
    std::string reason = error != nullptr ? error : "no reason given";
    std::free(error);
    throw SpeechError("the speech service (speech-dispatcher) cannot be reached: " + reason);
  }
  std::free(error);
  connection->callback_begin = Voice5Events::Begin<Handlers>;
  connection->callback_end = Voice5Events::End<Handlers>;
  connection->callback_cancel = Voice5Events::End<Handlers>;
  if (spd_set_notification_on(connection, SPD_BEGIN) != 0 || spd_set_notification_on(connection, SPD_END) != 0 ||
      spd_set_notification_on(connection, SPD_CANCEL) != 0) {
    spd_close(connection);
    throw SpeechError("the speech service (speech-dispatcher) refuses to report the speech's start and end");
  }
  int clientId = spd_get_client_id(connection);
  {
    Registry& registry = Voices();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.voices[static_cast<std::size_t>(clientId)] = {&pump_, std::static_pointer_cast<void>(handlers_)};
  }
  // Set last: after a failure above, the voice stays unconnected, so the next Speak tries again
  // and the destructor has nothing to close.
  clientId_ = static_cast<std::size_t>(clientId);
  connection_ = connection;
}

void Voice5::Speak(const std::string& utf8, std::uint32_t flags) {
  if (connection_ == nullptr) Connect();
  auto* connection = static_cast<SPDConnection*>(connection_);
  // Flags of 3 (async and purge) contain bit 2 and cancel first; flags of 1 only queue the text.
  if ((flags & SVSFPurgeBeforeSpeak) != 0 && spd_cancel(connection) != 0) {
    throw SpeechError("the speech service (speech-dispatcher) cannot stop speaking");
  }
  if (utf8.empty()) return;
  if (spd_say(connection, SPD_TEXT, utf8.c_str()) < 0) {
    throw SpeechError("the speech service (speech-dispatcher) does not take the text");
  }
}

}  // namespace sedma
