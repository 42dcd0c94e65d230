// Statistics posts and the registration retry.
#include "app/utils/ServerData.h"

#include <charconv>
#include <optional>

#include "app/CONST.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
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
  auto bar = reply.find('|');
  if (bar == std::string::npos || bar == 0) return std::nullopt;
  unsigned id = 0;
  auto [p, ec] = std::from_chars(reply.data(), reply.data() + bar, id);
  if (ec != std::errc() || p != reply.data() + bar) id = 0;
  return id;
}

void ServerData::newUser() {
  long long id = m->so->readInt("id", 0);
  MK::traceCS(this, MK::getFunctionName(), id);
  cancelRetry();
  if (id > 0) return;
  // Without a configured statistics server there is nobody to register with.
  if (CONST::SERVER_URL().empty()) return;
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
        cancelRetry();
        if (auto id = idFromReply(reply)) m->so->write("id", *id);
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
