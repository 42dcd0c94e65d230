// The test's hand on each package.
#include "runtime/content/FakeContentPackages.h"

namespace pb::runtime {

void FakeContentPackages::request(const std::string& name) {
  requests_.push_back(name);
  auto [it, added] = packages_.try_emplace(name, Status{State::Loading, 0, ""});
  // Asked again after a failure, it is on its way once more, as a real fetch would be.
  if (it->second.state == State::Failed) it->second = {State::Loading, 0, ""};
}

ContentPackages::Status FakeContentPackages::status(const std::string& name) const {
  auto it = packages_.find(name);
  return it == packages_.end() ? Status{State::Loading, 0, ""} : it->second;
}

void FakeContentPackages::setProgress(const std::string& name, double fraction) {
  packages_[name] = {State::Loading, fraction, ""};
}

void FakeContentPackages::makeReady(const std::string& name) {
  packages_[name] = {State::Ready, 1, ""};
}

void FakeContentPackages::fail(const std::string& name, const std::string& why) {
  packages_[name] = {State::Failed, 0, why};
}

}  // namespace pb::runtime
