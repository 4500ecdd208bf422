// SAPI 5 behind the engine interface: an ISpVoice on a thread of its own
// (a single-threaded COM apartment with its message loop), the text in UTF-16,
// SAPI's start and end of each input stream as the engine's notices.
#include "speech/sapi5/sapi5voice.h"

#include <windows.h>

#include <sapi.h>
#include <sphelper.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "runtime/cp1250.h"
#include "runtime/windows/systemerror.h"
#include "speech/speecherror.h"

namespace sedma {
namespace {

const std::string kName = "the speech service (SAPI 5)";

// A string SAPI hands out, which may be none.
std::string Utf8Of(const wchar_t* wide) { return wide == nullptr ? std::string() : Utf8Text(wide); }

// "Not implemented (0x80004001)": the system's words for the code, and the
// code, which is what a search finds.
std::string Reason(HRESULT result) {
  const std::string text = SystemMessage(static_cast<DWORD>(result));
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
  return text.empty() ? std::string(code) : text + " (" + code + ")";
}

// A COM pointer released when it goes.
template <typename Interface>
class Com {
 public:
  Com() = default;
  ~Com() { Reset(); }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  Interface** Out() {
    Reset();
    return &pointer_;
  }
  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }
  void Reset() {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = nullptr;
  }

 private:
  Interface* pointer_ = nullptr;
};

// A string SAPI allocated for us.
struct TaskString {
  ~TaskString() { ::CoTaskMemFree(text); }
  wchar_t* text = nullptr;
};

void ClearEvent(SPEVENT& event) {
  switch (event.elParamType) {
    case SPET_LPARAM_IS_POINTER:
    case SPET_LPARAM_IS_STRING: ::CoTaskMemFree(reinterpret_cast<void*>(event.lParam)); break;
    case SPET_LPARAM_IS_TOKEN:
    case SPET_LPARAM_IS_OBJECT:
      if (event.lParam != 0) reinterpret_cast<IUnknown*>(event.lParam)->Release();
      break;
    default: break;
  }
}

// The language of a voice token as a locale name ("cs-CZ"): its attribute
// Language holds one or more language ids in hexadecimal, the first its own.
std::string TokenLanguage(ISpObjectToken* token) {
  Com<ISpDataKey> attributes;
  if (FAILED(token->OpenKey(L"Attributes", attributes.Out()))) return {};
  TaskString language;
  if (FAILED(attributes->GetStringValue(L"Language", &language.text)) || language.text == nullptr) return {};
  const unsigned long id = std::wcstoul(language.text, nullptr, 16);
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (id == 0 ||
      ::LCIDToLocaleName(MAKELCID(static_cast<LANGID>(id), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) {
    return {};
  }
  return Utf8Of(name);
}

}  // namespace

// Everything SAPI is touched on, and what it tells. The main thread hands it
// calls and waits for each only so long; the thread posts the notices.
struct Sapi5Voice::Thread {
  struct Call {
    std::function<void(Thread&, Call&)> work;
    std::promise<void> done;
    // Set by the work: empty when it succeeded.
    std::string failure;
    HRESULT result = S_OK;
    // Both under the thread's mutex: whether the work has run, and whether
    // its caller gave up on it first.
    bool finished = false;
    bool abandoned = false;
  };

  explicit Thread(MessagePump& pump) : pump(pump), wake(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~Thread() {
    if (wake != nullptr) ::CloseHandle(wake);
  }

  void Loop() {
    const HRESULT apartment = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    Start(apartment);
    for (;;) {
      HANDLE handles[2] = {wake, notify};
      const DWORD count = notify != nullptr ? 2 : 1;
      const DWORD woken = ::MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (woken == WAIT_OBJECT_0 + count) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
          ::TranslateMessage(&message);
          ::DispatchMessageW(&message);
        }
      }
      if (!RunCalls()) break;
      TakeEvents();
    }
    if (voice.Get() != nullptr) voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    voice.Reset();
    if (SUCCEEDED(apartment)) ::CoUninitialize();
  }

  void Start(HRESULT apartment) {
    if (FAILED(apartment)) {
      startFailure = kName + " cannot be reached: " + Reason(apartment);
      startResult = apartment;
      return;
    }
    const HRESULT created =
        ::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(voice.Out()));
    if (FAILED(created)) {
      voice.Reset();
      startResult = created;
      startFailure = kName + " cannot be reached: " + Reason(created);
      return;
    }
    // Without them no text could be answered: the voices are still listed,
    // but no text is taken.
    const ULONGLONG interest = SPFEI(SPEI_START_INPUT_STREAM) | SPFEI(SPEI_END_INPUT_STREAM);
    HRESULT result = voice->SetInterest(interest, interest);
    if (SUCCEEDED(result)) result = voice->SetNotifyWin32Event();
    if (SUCCEEDED(result)) notify = voice->GetNotifyEventHandle();
    if (FAILED(result) || notify == nullptr) {
      notify = nullptr;
      eventsResult = FAILED(result) ? result : E_FAIL;
      eventsFailure = kName + " does not report the speech's start and end: " + Reason(eventsResult);
    }
  }

  // Runs what the main thread handed over; false once it is time to end.
  bool RunCalls() {
    for (;;) {
      std::shared_ptr<Call> call;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (quit) return false;
        if (calls.empty()) return true;
        call = std::move(calls.front());
        calls.pop_front();
      }
      if (voice.Get() == nullptr) {
        call->failure = startFailure;
        call->result = startResult;
      } else {
        call->work(*this, *call);
      }
      bool abandoned = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        call->finished = true;
        abandoned = call->abandoned;
      }
      if (abandoned) {
        // Its caller has spoken otherwise meanwhile: nothing it left may
        // sound now, nor be answered.
        if (voice.Get() != nullptr) voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        pending.clear();
        stuck = false;
      }
      call->done.set_value();
    }
  }

  void TakeEvents() {
    if (voice.Get() == nullptr) return;
    SPEVENT event;
    ULONG fetched = 0;
    while (voice->GetEvents(1, &event, &fetched) == S_OK && fetched == 1) {
      const auto text = pending.find(event.ulStreamNum);
      if (text != pending.end()) {
        if (event.eEventId == SPEI_START_INPUT_STREAM && !text->second) {
          text->second = true;
          Notify(true);
        } else if (event.eEventId == SPEI_END_INPUT_STREAM) {
          pending.erase(text);
          Notify(false);
        }
      }
      ClearEvent(event);
    }
  }

  // Each text still pending is answered by its end now: it has been purged,
  // and SAPI may not tell its end of a purged stream.
  void EndPending() {
    const std::size_t count = pending.size();
    pending.clear();
    for (std::size_t i = 0; i < count; ++i) Notify(false);
  }

  void Notify(bool started) {
    std::lock_guard<std::mutex> lock(mutex);
    if (closed) return;
    pump.Post([notices = this->notices, started] {
      if (auto alive = notices.lock()) {
        const std::function<void()>& notice = started ? alive->started : alive->ended;
        if (notice) notice();
      }
    });
  }

  MessagePump& pump;
  std::weak_ptr<Notices> notices;
  HANDLE wake;
  std::mutex mutex;
  std::deque<std::shared_ptr<Call>> calls;
  bool quit = false;
  // Once the engine has gone: nothing is posted to its pump any more.
  bool closed = false;
  // A call its caller gave up on has not returned yet.
  std::atomic<bool> stuck{false};
  std::thread thread;

  // Only on the thread.
  Com<ISpVoice> voice;
  HANDLE notify = nullptr;
  HRESULT startResult = S_OK;
  std::string startFailure;
  // Why SAPI gives no notice of a text's start and end, when it does not.
  HRESULT eventsResult = S_OK;
  std::string eventsFailure;
  // The texts handed to SAPI and not ended, by stream number: whether each
  // has started.
  std::map<ULONG, bool> pending;
};

namespace {

// Hands work to the thread and waits for it at most limit; throws
// SpeechError with its failure, or when it does not answer.
void Run(Sapi5Voice::Thread& thread, std::function<void(Sapi5Voice::Thread&, Sapi5Voice::Thread::Call&)> work,
         std::chrono::milliseconds limit, long& lastFailure) {
  if (thread.stuck) throw SpeechError(kName + " does not answer");
  auto call = std::make_shared<Sapi5Voice::Thread::Call>();
  call->work = std::move(work);
  std::future<void> done = call->done.get_future();
  {
    std::lock_guard<std::mutex> lock(thread.mutex);
    thread.calls.push_back(call);
  }
  ::SetEvent(thread.wake);
  if (done.wait_for(limit) != std::future_status::ready) {
    std::lock_guard<std::mutex> lock(thread.mutex);
    if (!call->finished) {
      call->abandoned = true;
      thread.stuck = true;
      throw SpeechError(kName + " does not answer");
    }
  }
  if (!call->failure.empty()) {
    lastFailure = call->result;
    throw SpeechError(call->failure);
  }
}

}  // namespace

Sapi5Voice::Sapi5Voice(MessagePump& pump)
    : thread_(std::make_shared<Thread>(pump)), notices_(std::make_shared<Notices>()) {
  thread_->notices = notices_;
}

Sapi5Voice::~Sapi5Voice() {
  if (!thread_->thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(thread_->mutex);
    thread_->quit = true;
    thread_->closed = true;
  }
  ::SetEvent(thread_->wake);
  if (thread_->stuck) {
    // Held in SAPI: it ends, and lets its state go, whenever SAPI returns.
    thread_->thread.detach();
  } else {
    thread_->thread.join();
  }
}

void Sapi5Voice::SetNotices(Notices notices) { *notices_ = std::move(notices); }

std::chrono::milliseconds Sapi5Voice::Limit(std::chrono::milliseconds limit) {
  if (thread_->thread.joinable()) return limit;
  // Started at the first call, which then waits for SAPI to come up too.
  thread_->thread = std::thread([thread = thread_] { thread->Loop(); });
  return limit + kStartLimit;
}

void Sapi5Voice::Speak(const std::string& cp1250) {
  // Held by the call: a call given up on may still run after this returns.
  auto text = std::make_shared<const std::wstring>(WideText(Cp1250ToUtf8(cp1250)));
  Run(
      *thread_,
      [text](Thread& thread, Thread::Call& call) {
        if (!thread.eventsFailure.empty()) {
          call.result = thread.eventsResult;
          call.failure = thread.eventsFailure;
          return;
        }
        // What is still pending is purged by this text.
        thread.EndPending();
        ULONG stream = 0;
        const HRESULT result =
            thread.voice->Speak(text->c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, &stream);
        if (FAILED(result)) {
          call.result = result;
          call.failure = kName + " does not take the text: " + Reason(result);
          return;
        }
        thread.pending[stream] = false;
      },
      Limit(kCallLimit), lastFailure_);
  spoken_ = true;
}

void Sapi5Voice::Stop() {
  if (!spoken_) return;
  Run(
      *thread_,
      [](Thread& thread, Thread::Call& call) {
        const HRESULT result = thread.voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        if (FAILED(result)) {
          call.result = result;
          call.failure = kName + " cannot stop speaking: " + Reason(result);
          return;
        }
        thread.EndPending();
      },
      Limit(kStopLimit), lastFailure_);
}

std::vector<TtsModeInfo> Sapi5Voice::Voices() {
  auto voices = std::make_shared<std::vector<TtsModeInfo>>();
  Run(
      *thread_,
      [voices](Thread&, Thread::Call& call) {
        Com<IEnumSpObjectTokens> tokens;
        const HRESULT result = SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, tokens.Out());
        if (FAILED(result)) {
          call.result = result;
          call.failure = kName + " cannot list its voices: " + Reason(result);
          return;
        }
        for (;;) {
          Com<ISpObjectToken> token;
          if (tokens->Next(1, token.Out(), nullptr) != S_OK) break;
          TaskString id;
          if (FAILED(token->GetId(&id.text)) || id.text == nullptr) continue;
          // A token without a description (Wine's gives none) is named by
          // the last part of its id.
          TaskString description;
          std::string name;
          if (SUCCEEDED(SpGetDescription(token.Get(), &description.text))) name = Utf8Of(description.text);
          const std::string identifier = Utf8Of(id.text);
          if (name.empty()) name = identifier.substr(identifier.find_last_of('\\') + 1);
          voices->push_back({identifier, name, TokenLanguage(token.Get())});
        }
      },
      Limit(kCallLimit), lastFailure_);
  return std::move(*voices);
}

void Sapi5Voice::Select(std::string_view modeId) {
  auto wanted = std::make_shared<const std::wstring>(WideText(std::string(modeId)));
  auto found = std::make_shared<bool>(false);
  Run(
      *thread_,
      [wanted, found](Thread& thread, Thread::Call& call) {
        Com<IEnumSpObjectTokens> tokens;
        HRESULT result = SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, tokens.Out());
        for (; SUCCEEDED(result);) {
          Com<ISpObjectToken> token;
          if (tokens->Next(1, token.Out(), nullptr) != S_OK) break;
          TaskString id;
          // Token ids are registry keys: letter case is no part of them.
          if (FAILED(token->GetId(&id.text)) || ::_wcsicmp(id.text, wanted->c_str()) != 0) continue;
          result = thread.voice->SetVoice(token.Get());
          *found = SUCCEEDED(result);
          break;
        }
        if (FAILED(result)) {
          call.result = result;
          call.failure = kName + " cannot take the voice: " + Reason(result);
        }
      },
      Limit(kCallLimit), lastFailure_);
  if (!*found) throw SpeechError(kName + " has no voice " + std::string(modeId));
}

std::unique_ptr<SpeechEngine> MakeSystemVoice(MessagePump& pump) { return std::make_unique<Sapi5Voice>(pump); }

}  // namespace sedma
