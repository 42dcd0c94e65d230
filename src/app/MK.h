// Small static helpers used all over the application: the filtered trace log and the name of
// the calling method, angle and polar arithmetic, a clamped linear
// mapping, rounding, and a few text and colour tests.
#pragma once

#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/geom/Geometry.h"

namespace pb::runtime {
class EventLog;
}

namespace pb {

// An object a trace line can be about: any class object except a text.
template <class T>
concept TraceObject = std::is_class_v<T> && !std::is_convertible_v<const T&, std::string_view>;
// Integers other than booleans and characters.
template <class T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
template <class T>
concept Enumeration = std::is_enum_v<T>;
// Values that carry JSON, such as what the settings store reads.
template <class T>
concept CarriesJson = requires(const T& t) {
  { t.json() } -> std::convertible_to<nlohmann::json>;
};

class MK {
 public:
  static constexpr double PI = 3.141592653589793;

  // --- Trace log -------------------------------------------------------------------------

  // A trace line about `object` in `log`: its short class name, then one space and the plain
  // text of each value. Dropped unless the object's own (most derived) class is in the
  // allow-list.
  template <TraceObject T, class... Args>
  static void traceCS(runtime::EventLog& log, const T* object, const Args&... values) {
    traceCS(log, std::string_view(className(object)), values...);
  }
  template <TraceObject T, class... Args>
  static void traceCS(runtime::EventLog& log, const T& object, const Args&... values) {
    traceCS(log, &object, values...);
  }
  // The same for callers that name their class themselves (static functions, tests).
  template <class... Args>
  static void traceCS(runtime::EventLog& log, std::string_view objectName, const Args&... values) {
    if (!passesTraceFilter(objectName)) return;
    std::string message;
    ((message += ' ', message += toText(values)), ...);
    writeTrace(log, objectName, message);
  }

  // Whether trace lines of objects of this class reach the trace output.
  static bool passesTraceFilter(std::string_view className);
  // The classes whose trace lines pass.
  static const std::vector<std::string>& traceAllowList();

  // Name of the method that calls this, without class or namespace ("init8"), with "()"
  // appended unless `brackets` is false. Inside a lambda it names the enclosing method.
  static std::string getFunctionName(bool brackets = true,
                                     std::source_location caller = std::source_location::current());
  // The bare method name in a compiler's function signature ("void pb::Main::init8()" gives
  // "init8"); exposed so every compiler's spelling can be checked.
  static std::string bareFunctionName(std::string_view signature);

  // Class name of an object's dynamic type without namespaces ("pb::ViewBook3" gives
  // "ViewBook3"); the static type when the pointer is null.
  template <class T>
  static std::string className(const T* object) {
    return shortClassName(demangle(object ? typeid(*object).name() : typeid(T).name()));
  }
  // "pb::runtime::Foo<int>" gives "Foo"; also drops a leading "class " or "struct ".
  static std::string shortClassName(std::string_view qualifiedName);

  // Plain text form of a value in a trace line: numbers in their shortest decimal form,
  // booleans "true"/"false", absent values "null", texts as they are.
  static std::string toText(bool v) { return v ? "true" : "false"; }
  static std::string toText(double v);
  static std::string toText(float v) { return toText(static_cast<double>(v)); }
  static std::string toText(std::string_view v) { return std::string(v); }
  static std::string toText(const std::string& v) { return v; }
  static std::string toText(const char* v) { return v ? std::string(v) : "null"; }
  static std::string toText(std::nullptr_t) { return "null"; }
  static std::string toText(const nlohmann::json& v);
  static std::string toText(engine::Point p);
  template <PlainInteger T>
  static std::string toText(T v) {
    return std::to_string(v);
  }
  static std::string toText(char v) { return std::string(1, v); }
  template <Enumeration T>
  static std::string toText(T v) {
    return toText(static_cast<std::underlying_type_t<T>>(v));
  }
  template <class T>
  static std::string toText(const std::optional<T>& v) {
    return v ? toText(*v) : std::string("null");
  }
  template <CarriesJson T>
  static std::string toText(const T& v) {
    return toText(nlohmann::json(v.json()));
  }
  template <TraceObject T>
  static std::string toText(const T* v) {
    return v ? "[object " + className(v) + "]" : std::string("null");
  }

  // --- Arithmetic ------------------------------------------------------------------------

  static double deg2rad(double degrees) { return degrees * (PI / 180); }
  static double rad2deg(double radians) { return radians * 180 / PI; }

  // The point `distance` away from `start` in the direction `angle` (degrees, 0 straight up,
  // growing clockwise on a screen whose y grows downwards); optionally rounded.
  static engine::Point getPolarPoint(engine::Point start, double angle, double distance, bool round = false);

  // Nearest integer, halves towards positive infinity (2.5 gives 3, -2.5 gives -2).
  static double roundHalfUp(double v);
  // Rounded to two decimals.
  static double round2(double v) { return roundHalfUp(v * 100) / 100; }

  // Maps `value` linearly from [inMin, inMax] onto [outMin, outMax] (which may run downwards)
  // and clamps it to the output range; optionally rounded. An empty input range gives outMin.
  static double valueEquivalent(double value, double inMin, double inMax, double outMin, double outMax,
                                bool round = false);

  // --- Texts and colours -----------------------------------------------------------------

  // 15 stands for white (0xFFFFFF); every other value, -1 included, is returned unchanged.
  static int parseColor(int color) { return color == 15 ? 0xFFFFFF : color; }

  // True when the UTF-8 text holds a character of the Arabic blocks (Arabic, Supplement,
  // Extended-A, Presentation Forms-A and -B), so the label needs an Arabic-capable font.
  static bool isArabic(std::string_view utf8);

  // The file name after the last "/", with the first ".ext" of each extension removed in the
  // order given: ("content/book1/bg.png", {"jpg", "png"}) gives "bg".
  static std::string getFileNameBase(std::string_view path, const std::vector<std::string>& extensions);

 private:
  static std::string demangle(const char* mangled);
  static void writeTrace(runtime::EventLog& log, std::string_view objectName, const std::string& message);
};

}  // namespace pb
