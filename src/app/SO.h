// The settings store: the application's only persistent state, one key-value record named
// "baza" that survives restarts. Creating it counts the start and gives every key that holds
// nothing its default; every change is written through to storage at once.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/storage/RecordStore.h"

namespace pb {

namespace runtime {
class EventLog;
}

class SO {
 public:
  // What `read` gives: a stored value or nothing. Nothing compares unequal to every boolean,
  // number and text, so `read("never") == false` is false.
  class Value {
   public:
    Value() = default;
    explicit Value(nlohmann::json v) {
      if (!v.is_null()) value_ = std::move(v);
    }
    bool isNothing() const { return !value_.has_value(); }
    // A copy of the stored value (JSON null for nothing); a copy, so that binding it to a
    // reference outlives the Value it came from.
    nlohmann::json json() const { return value_ ? *value_ : nlohmann::json(); }

    bool operator==(std::string_view text) const {
      return value_ && value_->is_string() && value_->get_ref<const std::string&>() == text;
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    bool operator==(T v) const {
      if (!value_) return false;
      if constexpr (std::is_same_v<T, bool>) {
        return value_->is_boolean() && value_->get<bool>() == v;
      } else {
        return value_->is_number() && value_->get<double>() == static_cast<double>(v);
      }
    }
    bool operator==(const Value& other) const { return value_ == other.value_; }

   private:
    std::optional<nlohmann::json> value_;
  };

  static constexpr const char* kRecordName = "baza";

  // Opens the record in `store` (empty on the first start), counts this start under
  // `runCounter`, applies the defaults and writes the record once; what it cannot keep is traced
  // in `log`. Both must outlive this.
  SO(runtime::RecordStore& store, runtime::EventLog& log);

  // The value under `key`, or its entry under `index` when given; nothing when absent.
  Value read(const std::string& key) const;
  Value read(const std::string& key, const std::string& index) const;
  Value read(const std::string& key, long long index) const { return read(key, std::to_string(index)); }

  // Typed reads for the common case: the stored value when it has the type, else `fallback`.
  bool readBool(const std::string& key, bool fallback = false) const;
  long long readInt(const std::string& key, long long fallback = 0) const;
  double readNumber(const std::string& key, double fallback = 0) const;
  std::string readString(const std::string& key, const std::string& fallback = "") const;

  // Stores `value` under `key`, or under `index` of the indexed entry `key` (created when the
  // key holds nothing), then writes the record. True when the record reached storage; when
  // the device refuses, the change stays in memory and a trace line says so. An index on a
  // key that holds a plain value is refused (false), so that value is not lost. Keys outside
  // the table of defaults are dropped, the largest first, when the record would otherwise be
  // too large for its store (false when that drops `key` itself).
  bool write(const std::string& key, const nlohmann::json& value);
  bool write(const std::string& key, const nlohmann::json& value, const std::string& index);
  bool write(const std::string& key, const nlohmann::json& value, long long index) {
    return write(key, value, std::to_string(index));
  }

  // Adds `amount` to the number under `key` (or its entry under `index`) and writes the
  // record. False, with nothing changed, when there is no number there; false too when the
  // device refused to store the changed record.
  bool add(const std::string& key, double amount);
  bool add(const std::string& key, double amount, const std::string& index);
  bool add(const std::string& key, double amount, long long index) {
    return add(key, amount, std::to_string(index));
  }

  // A phrase-table entry name made from a stored value: key, an underscore and the value (or
  // its entry under `index`) as text; "NO_TRANSLATION" when there is no such value.
  std::string forTranslation(const std::string& key) const;
  std::string forTranslation(const std::string& key, const std::string& index) const;

  // The whole record as it stands in memory.
  const nlohmann::json& record() const { return record_; }

 private:
  bool holdsNothing(const std::string& key) const;
  // The value under `key` in the record itself; JSON null for nothing.
  const nlohmann::json& stored(const std::string& key) const;
  void applyDefault(const std::string& key, const nlohmann::json& value);
  void dropMistyped();
  static bool isKnownKey(const std::string& key);
  void shedForeignKeys();
  static bool addTo(nlohmann::json& target, double amount);
  bool flush();
  void traceFailure(const std::string& line);

  runtime::RecordStore& store_;
  runtime::EventLog& log_;
  nlohmann::json record_ = nlohmann::json::object();
};

}  // namespace pb
