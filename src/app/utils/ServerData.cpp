// Statistics posts and the registration retry.
#include "app/utils/ServerData.h"

#include <memory>
#include <optional>

#include "app/CONST.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/utils/ServerReply.h"
#include "engine/anim/Juggler.h"
#include "runtime/host/Services.h"

namespace pb {

ServerData::ServerData(Main* main) : m(main) {}

ServerData::~ServerData() {
  cancelRetry();
  cancelAttempts();
}

std::string ServerData::url(const std::string& script) const {
  return m->config().serverUrl() + script + ".php";
}

std::string ServerData::osField() const {
  return m->orientation() == 1 ? "atv" : CONST::getStoreOS(m->os());
}

void ServerData::cancelRetry() {
  m->freeJuggler().removeDelayedCalls({this, "newUser"});
}

std::optional<unsigned> ServerData::idFromReply(const std::string& reply) {
  return registrationIdFromReply(reply);
}

void ServerData::cancelAttempts() {
  if (m->rt().http) {
    for (auto request : attempts_) m->rt().http->cancel(request);
  }
  attempts_.clear();
}

void ServerData::forget(runtime::HttpRequestId request) {
  std::erase(attempts_, request);
}

void ServerData::newUser() {
  long long id = m->so->readInt("id", 0);
  MK::traceCS(m->log(), this, MK::getFunctionName(), id);
  cancelRetry();
  if (id > 0) return;
  // Without a configured statistics server there is nobody to register with.
  if (m->config().serverUrl().empty()) return;
  m->freeJuggler().delayedCall([this] { newUser(); }, m->config().serverDelay(), {this, "newUser"});
  // A server that holds the attempts it has is slow, not gone: its answers are awaited, and no
  // further attempt piles onto it until one of them ends.
  if (attempts_.size() >= kMaxAttemptsAtOnce) {
    MK::traceCS(m->log(), this, "newUser: still waiting for", attempts_.size(), "attempts");
    return;
  }
  postRegistration(id);
}

void ServerData::postRegistration(long long id) {
  runtime::HttpFields fields = {
      {"id", std::to_string(id)}, {"runCounter", std::to_string(m->so->readInt("runCounter", 0))},
      {"os", osField()},          {"lng", std::to_string(m->lng())},
      {"appVer", m->appVer()},    {"appName", m->config().serverAppName()},
      {"notifyDeviceId", ""},
  };
  // The id is known only once postForm returns, and the outcome never comes before a later poll.
  auto request = std::make_shared<runtime::HttpRequestId>(0);
  *request = m->rt().http->postForm(
      url("newUser"), fields,
      [this, request](const std::string& reply) { onRegistrationReply(*request, reply); },
      [this, request](int code, const std::string& message) {
        forget(*request);
        MK::traceCS(m->log(), this, "newUser failed", code, message);
      });
  attempts_.push_back(*request);
}

void ServerData::onRegistrationReply(runtime::HttpRequestId request, const std::string& reply) {
  forget(request);
  // The retry ends only with an id in hand; a reply without one (a proxy's page, an error text,
  // "0|") is a failure like no answer, and the next attempt stays due.
  auto received = idFromReply(reply);
  if (!received) {
    MK::traceCS(m->log(), this, "newUser: no id in the reply", reply.substr(0, 80));
    return;
  }
  cancelRetry();
  cancelAttempts();
  m->so->write("id", *received);
}

void ServerData::noctaBook(int bookNr, const std::string& openClose) {
  if (!m->so->readBool("isStats", true) || m->config().serverUrl().empty()) return;
  MK::traceCS(m->log(), this, MK::getFunctionName(), bookNr, openClose);
  runtime::HttpFields fields = {
      {"lng", std::to_string(m->lng())},
      {"os", osField()},
      {"bookNr", std::to_string(bookNr)},
      {"openClose", openClose},
  };
  m->rt().http->postForm(
      url("noctaBook"), fields, [](const std::string&) {},
      [this](int code, const std::string& message) {
        MK::traceCS(m->log(), this, "noctaBook failed", code, message);
      });
}

}  // namespace pb
