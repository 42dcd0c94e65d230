// The settings record "baza" with its defaults, kept equal in memory and in storage.
#include "app/SO.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/MK.h"
#include "runtime/core/EventLog.h"

namespace pb {

namespace {

// The shapes a stored setting may take; `hasKind` tests them, and `dropMistyped` removes a stored
// value that fails its test.
enum class Kind { Count, Language, Flag, Text };

// Each default must pass `hasKind` for its own kind, or the value saved by one start would be
// dropped as mistyped by the next.
struct Default {
  const char* key;
  Kind kind;
  nlohmann::json value;
};

// Applied before the start is counted.
const std::vector<Default>& countersAndIds() {
  // `runCounter` has to stay in this list: the constructor counts the start with `addTo`, which
  // refuses anything that is not yet a number.
  static const std::vector<Default> list{
      {"id", Kind::Count, 0},
      {"appLng", Kind::Language, 0},
      {"runCounter", Kind::Count, 0},
      {"rateCounter", Kind::Count, 0},
  };
  return list;
}

// Applied after the start is counted.
const std::vector<Default>& switchesAndState() {
  static const std::vector<Default> list{
      {"initStart", Kind::Flag, false}, {"lastView", Kind::Text, "dashboard"},
      {"rateClick", Kind::Flag, false}, {"isSFX", Kind::Flag, true},
      {"isSound", Kind::Flag, true},    {"isMusic", Kind::Flag, true},
      {"isLector", Kind::Flag, true},   {"isSub", Kind::Flag, false},
      {"isStats", Kind::Flag, true},    {"firstTime", Kind::Flag, true},
      {"autoRun", Kind::Flag, false},
  };
  return list;
}

bool hasKind(const nlohmann::json& v, Kind kind) {
  switch (kind) {
    case Kind::Count:
      // A whole number stored as a float (3.0) still counts, so a server-assigned id read as
      // a float is never thrown away.
      if (v.is_number_float()) {
        // Only up to 2^53, where every whole number still has a float of its own; a larger one
        // would read back as no count at all.
        double d = v.get<double>();
        return std::isfinite(d) && d >= 0 && d == std::trunc(d) && d <= 9007199254740992.0;
      }
      if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return v.is_number_integer() && v.get<std::int64_t>() >= 0;
    case Kind::Language:
      return hasKind(v, Kind::Count) && v.get<double>() <= 8;
    case Kind::Flag:
      return v.is_boolean();
    case Kind::Text:
      // The only text is a view's name; a long one is damage, and would crowd the record.
      return v.is_string() && v.get_ref<const std::string&>().size() <= 256;
  }
  return false;
}

}  // namespace

void SO::traceFailure(const std::string& line) {
  log_.trace("SO: " + line);
}

SO::SO(runtime::RecordStore& store, runtime::EventLog& log) : store_(store), log_(log) {
  if (auto loaded = store_.load(kRecordName)) {
    if (loaded->is_object()) {
      record_ = std::move(*loaded);
    } else {
      traceFailure("the stored record is not an object; starting from the defaults");
    }
  }
  dropMistyped();
  for (const auto& d : countersAndIds()) applyDefault(d.key, d.value);
  addTo(record_["runCounter"], 1);
  for (const auto& d : switchesAndState()) applyDefault(d.key, d.value);
  flush();
}

void SO::dropMistyped() {
  // A value of the wrong type (a hand-edited or damaged record) would never be replaced by
  // its default and could break its readers, so it goes and the default takes its place.
  for (const auto* list : {&countersAndIds(), &switchesAndState()}) {
    for (const auto& d : *list) {
      // `holdsNothing` goes first because `record_[d.key]` would insert a null entry for a missing
      // key.
      if (holdsNothing(d.key) || hasKind(record_[d.key], d.kind)) continue;
      traceFailure(std::string("dropped the stored ") + d.key + " " + MK::toText(record_[d.key]));
      record_.erase(d.key);
    }
  }
}

// A stored null counts as absent, so it is replaced by its default and reads as nothing.
bool SO::holdsNothing(const std::string& key) const {
  auto it = record_.find(key);
  return it == record_.end() || it->is_null();
}

void SO::applyDefault(const std::string& key, const nlohmann::json& value) {
  if (holdsNothing(key)) record_[key] = value;
}

// Returns a reference without copying, so it must not be kept across a change of the record. A
// missing key yields the shared null, which fails every type test in the readers.
const nlohmann::json& SO::stored(const std::string& key) const {
  static const nlohmann::json null;
  auto it = record_.find(key);
  return it == record_.end() ? null : *it;
}

SO::Value SO::read(const std::string& key) const {
  if (holdsNothing(key)) return {};
  return Value(record_.at(key));
}

SO::Value SO::read(const std::string& key, const std::string& index) const {
  if (holdsNothing(key)) return {};
  const auto& entry = record_.at(key);
  if (!entry.is_object()) return {};
  auto it = entry.find(index);
  if (it == entry.end()) return {};
  return Value(*it);
}

// No conversion: a stored 1 or "true" gives the fallback.
bool SO::readBool(const std::string& key, bool fallback) const {
  const auto& v = stored(key);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

// Floats are cut towards zero (3.9 gives 3, -3.9 gives -3). Whatever does not fit gives the
// fallback, as casting an out-of-range float is undefined.
long long SO::readInt(const std::string& key, long long fallback) const {
  const auto& v = stored(key);
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) ? fallback
                                                                                 : static_cast<long long>(u);
  }
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<long long>(d);
  }
  return fallback;
}

double SO::readNumber(const std::string& key, double fallback) const {
  const auto& v = stored(key);
  return v.is_number() ? v.get<double>() : fallback;
}

std::string SO::readString(const std::string& key, const std::string& fallback) const {
  const auto& v = stored(key);
  return v.is_string() ? v.get<std::string>() : fallback;
}

bool SO::write(const std::string& key, const nlohmann::json& value) {
  record_[key] = value;
  return flush() && record_.contains(key);
}

bool SO::write(const std::string& key, const nlohmann::json& value, const std::string& index) {
  if (holdsNothing(key)) record_[key] = nlohmann::json::object();
  auto& entry = record_[key];
  if (!entry.is_object()) {
    traceFailure("write() refused: " + key + " holds a plain value, not entries by index");
    return false;
  }
  entry[index] = value;
  return flush() && record_.contains(key);
}

// Changes the number in place without saving, so callers flush. False means the target is no
// number.
bool SO::addTo(nlohmann::json& target, double amount) {
  if (!target.is_number()) return false;
  // Unsigned values above the signed 64-bit maximum take the floating-point branch, as they would
  // not survive the signed addition. 3 plus 1 stays the integer 4; 3 plus 0.5 becomes 3.5.
  bool fitsInteger = target.is_number_integer() &&
                     !(target.is_number_unsigned() &&
                       target.get<std::uint64_t>() > std::numeric_limits<std::uint64_t>::max() / 2);
  if (fitsInteger && amount == std::trunc(amount) && std::fabs(amount) < 9.2e18) {
    // A counter that reaches the end of the range stays there: wrapping would turn it
    // negative, and the next start would throw it away as damaged.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(target.get<std::int64_t>(), static_cast<std::int64_t>(amount), &sum))
      sum = amount > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    target = sum;
  } else {
    double sum = target.get<double>() + amount;
    // A sum that is not finite is discarded and the old value kept, yet the result is still true.
    if (std::isfinite(sum)) target = sum;
  }
  return true;
}

// Adds only to an existing number and never creates the key; when refused, nothing is saved.
bool SO::add(const std::string& key, double amount) {
  if (holdsNothing(key) || !addTo(record_[key], amount)) return false;
  return flush();
}

bool SO::add(const std::string& key, double amount, const std::string& index) {
  if (holdsNothing(key)) return false;
  auto& entry = record_[key];
  if (!entry.is_object()) return false;
  // Looked up with `find`, since `entry[index]` would leave a null behind for a missing index.
  auto it = entry.find(index);
  if (it == entry.end() || !addTo(*it, amount)) return false;
  return flush();
}

// Builds a phrase key from the setting's name and its current value, joined by an underscore; an
// absent setting gives the fixed marker instead.
std::string SO::forTranslation(const std::string& key) const {
  auto v = read(key);
  if (v.isNothing()) return "NO_TRANSLATION";
  return key + "_" + MK::toText(v.json());
}

std::string SO::forTranslation(const std::string& key, const std::string& index) const {
  auto v = read(key, index);
  if (v.isNothing()) return "NO_TRANSLATION";
  return key + "_" + MK::toText(v.json());
}

bool SO::isKnownKey(const std::string& key) {
  for (const auto* list : {&countersAndIds(), &switchesAndState()}) {
    for (const auto& d : *list) {
      if (key == d.key) return true;
    }
  }
  return false;
}

void SO::shedForeignKeys() {
  // A key this version does not know (left by another version, or planted) is kept only while
  // the record still fits the store: otherwise the defaults it gained would make it too large
  // to save ever again, and every change of the person's would stay in memory only.
  while (!store_.fits(record_)) {
    std::string largest;
    std::size_t largestSize = 0;
    for (const auto& [key, value] : record_.items()) {
      if (isKnownKey(key)) continue;
      std::size_t size =
          key.size() + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
      if (largest.empty() || size > largestSize) {
        largest = key;
        largestSize = size;
      }
    }
    if (largest.empty()) return;
    traceFailure("dropped the unknown key " + largest + " (" + std::to_string(largestSize) +
                 " bytes): the record would not fit its store");
    record_.erase(largest);
  }
}

bool SO::flush() {
  if (store_.save(kRecordName, record_)) return true;
  // Only a refusal for the record's size is worth a second try, with the unknown keys shed.
  if (!store_.fits(record_)) {
    shedForeignKeys();
    if (store_.save(kRecordName, record_)) return true;
  }
  traceFailure("flush() the device refused to store the record; the change is kept in memory only");
  return false;
}

}  // namespace pb
