// Statistics posts and the registration retry.
#include "app/utils/ServerData.h"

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
  if (pending_ && m->rt().http) m->rt().http->cancel(pending_);
}

std::string ServerData::url(const std::string& script) const {
  return CONST::SERVER_URL() + script + ".php";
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

void ServerData::newUser() {
  long long id = m->so->readInt("id", 0);
  MK::traceCS(this, MK::getFunctionName(), id);
  cancelRetry();
  if (id > 0) return;
  // Without a configured statistics server there is nobody to register with.
  if (CONST::SERVER_URL().empty()) return;
  // A retry replaces the attempt still in flight, so a silent server never has more than one.
  if (pending_) {
    m->rt().http->cancel(pending_);
    pending_ = 0;
  }
  m->freeJuggler().delayedCall([this] { newUser(); }, CONST::SERVER_DELAY(), {this, "newUser"});
  runtime::HttpFields fields = {
      {"id", std::to_string(id)}, {"runCounter", std::to_string(m->so->readInt("runCounter", 0))},
      {"os", osField()},          {"lng", std::to_string(m->lng())},
      {"appVer", m->appVer()},    {"appName", CONST::SERVER_APP_NAME()},
      {"notifyDeviceId", ""},
  };
  pending_ = m->rt().http->postForm(
      url("newUser"), fields,
      [this](const std::string& reply) {
        pending_ = 0;
        // The retry ends only with an id in hand; a reply without one (a proxy's page, an
        // error text, "0|") is a failure like no answer, and the next attempt stays due.
        auto received = idFromReply(reply);
        if (!received) {
          MK::traceCS(this, "newUser: no id in the reply", reply.substr(0, 80));
          return;
        }
        cancelRetry();
        m->so->write("id", *received);
      },
      [this](int code, const std::string& message) {
        pending_ = 0;
        MK::traceCS(this, "newUser failed", code, message);
      });
}

void ServerData::noctaBook(int bookNr, const std::string& openClose) {
  if (!m->so->readBool("isStats", true) || CONST::SERVER_URL().empty()) return;
  MK::traceCS(this, MK::getFunctionName(), bookNr, openClose);
  runtime::HttpFields fields = {
      {"lng", std::to_string(m->lng())},
      {"os", osField()},
      {"bookNr", std::to_string(bookNr)},
      {"openClose", openClose},
  };
  m->rt().http->postForm(
      url("noctaBook"), fields, [](const std::string&) {},
      [this](int code, const std::string& message) { MK::traceCS(this, "noctaBook failed", code, message); });
}

}  // namespace pb
