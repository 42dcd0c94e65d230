// The application's static helpers.
#include "app/MK.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "runtime/core/EventLog.h"

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace pb {

namespace {

// Helpers that turn values, class names and compiler signatures into short text for the trace log,
// next to some arithmetic and text tests. For a trace line the object's type name is demangled,
// shortened and checked against the allow-list; only then are the values converted by the toText
// overloads and written. The method name of a caller is cut out of the signature the compiler
// supplies. The helpers share no changing state, so they need no order of calls.
bool isNameChar(char c) {
  return c != ':' && c != ' ' && c != '*' && c != '&' && c != '~';
}

// Removes every "<...>" group, nested ones included.
std::string withoutTemplateArguments(std::string_view s) {
  // Text is copied only at depth 0, so "A<B<int>>::C" gives "A::C". A ">" without an opening
  // partner is dropped and leaves the depth at 0.
  std::string out;
  int depth = 0;
  for (char c : s) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

}  // namespace

const std::vector<std::string>& MK::traceAllowList() {
  static const std::vector<std::string> list{"Main", "Content", "Ads", "AdsID", "ViewBook"};
  return list;
}

// The match is exact: "ViewBook" passes and "ViewBook3" does not. An empty list would let every
// class through.
bool MK::passesTraceFilter(std::string_view className) {
  const auto& list = traceAllowList();
  return list.empty() || std::find(list.begin(), list.end(), className) != list.end();
}

// The message from traceCS already starts with a space, so the line reads "Main: init1".
void MK::writeTrace(runtime::EventLog& log, std::string_view objectName, const std::string& message) {
  log.trace(std::string(objectName) + ":" + message);
}

std::string MK::getFunctionName(bool brackets, std::source_location caller) {
  std::string name = bareFunctionName(caller.function_name());
  if (brackets) name += "()";
  return name;
}

std::string MK::bareFunctionName(std::string_view s) {
  // g++ lists template arguments after the signature.
  if (auto with = s.find(" [with "); with != std::string_view::npos) s = s.substr(0, with);
  // A lambda is named after the method it sits in; each compiler spells the lambda part in
  // its own way (g++ "::<lambda()>", clang "::(anonymous class)", MSVC "::<lambda_1>").
  for (std::string_view marker : {"::<lambda", "::(anonymous class)", "::(lambda"}) {
    // Cutting at the marker leaves the enclosing method with its own parameter list:
    // "pb::Main::init8()::<lambda()>" becomes "pb::Main::init8()", which the steps below treat
    // like any other signature.
    if (auto at = s.find(marker); at != std::string_view::npos) s = s.substr(0, at);
  }
  size_t end = s.size();
  size_t close = s.rfind(')');
  if (close != std::string_view::npos) {
    // Walks back from the last ")" to its matching "(", so brackets inside parameter types stay
    // part of the list. Whatever follows the list, such as "const", is dropped with it.
    int depth = 0;
    size_t i = close + 1;
    while (i-- > 0) {
      if (s[i] == ')') ++depth;
      if (s[i] == '(' && --depth == 0) break;
    }
    // Without a match the loop runs past index 0 and i wraps to the largest size_t; the signature
    // is then returned as it stands.
    if (i == static_cast<size_t>(-1)) return std::string(s);
    end = i;
  }
  while (end > 0 && s[end - 1] == ' ') --end;
  // Explicit template arguments of the method itself ("f<int>(...)").
  if (end > 0 && s[end - 1] == '>') {
    int depth = 0;
    while (end-- > 0) {
      if (s[end] == '>') ++depth;
      if (s[end] == '<' && --depth == 0) break;
    }
    if (end == static_cast<size_t>(-1)) return std::string(s);
  }
  size_t start = end;
  while (start > 0 && isNameChar(s[start - 1])) --start;
  return std::string(s.substr(start, end - start));
}

std::string MK::demangle(const char* mangled) {
#if defined(__GNUG__)
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must be released with
  // std::free, not delete.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
  if (status == 0 && out) return out.get();
#endif
  return mangled;
}

std::string MK::shortClassName(std::string_view qualifiedName) {
  for (std::string_view prefix : {"class ", "struct "}) {
    if (qualifiedName.starts_with(prefix)) qualifiedName.remove_prefix(prefix.size());
  }
  // Template arguments go first because they may hold "::" themselves: "pb::Box<pb::Item>" must
  // give "Box", while the last "::" of the full text lies inside the brackets.
  std::string plain = withoutTemplateArguments(qualifiedName);
  size_t colon = plain.rfind("::");
  return colon == std::string::npos ? plain : plain.substr(colon + 2);
}

std::string MK::toText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // also for -0
  std::array<char, 32> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  return std::string(buffer.data(), result.ptr);
}

std::string MK::toText(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return "null";
    case nlohmann::json::value_t::string:
      return v.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return toText(v.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return std::to_string(v.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(v.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
      return toText(v.get<double>());
    default:
      // Arrays and objects become compact JSON. The replace handler substitutes invalid UTF-8,
      // where the default one would throw.
      return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

std::string MK::toText(engine::Point p) {
  return "(x=" + toText(p.x) + ", y=" + toText(p.y) + ")";
}

engine::Point MK::getPolarPoint(engine::Point start, double angle, double distance, bool round) {
  // cos and sin count from the x axis, so 90 degrees are taken off to put 0 straight up: from (0,
  // 0) at distance 10, angle 0 gives (0, -10) and angle 90 gives (10, 0).
  double radians = deg2rad(angle - 90);
  double x = start.x + distance * std::cos(radians);
  double y = start.y + distance * std::sin(radians);
  if (round) {
    x = roundHalfUp(x);
    y = roundHalfUp(y);
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

double MK::roundHalfUp(double v) {
  return std::floor(v + 0.5);
}

double MK::valueEquivalent(double value, double inMin, double inMax, double outMin, double outMax,
                           bool round) {
  // std::clamp needs its bounds in ascending order, while the output range may run downwards.
  // Mapping 0..10 onto 100..0 turns 5 into 50, and 15 into -50, which is clamped to 0.
  double lower = std::min(outMin, outMax);
  double upper = std::max(outMin, outMax);
  double result = inMax == inMin ? outMin : outMin + (value - inMin) * (outMax - outMin) / (inMax - inMin);
  result = std::clamp(result, lower, upper);
  return round ? roundHalfUp(result) : result;
}

bool MK::isArabic(std::string_view utf8) {
  auto inArabicBlock = [](std::uint32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
  };
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || i + extra >= utf8.size()) {
      ++i;  // stray or truncated byte: skip it
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. D8 A7 gives 0x18, then 0x18 << 6 | 0x27 = 0x627, which is Arabic.
    std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is skipped, since the byte that broke the sequence may itself start a
      // valid character.
      ++i;
      continue;
    }
    // Characters beyond 0xFFFF are surrogate pairs in UTF-16, never in these blocks.
    if (inArabicBlock(c)) return true;
    i += extra + 1;
  }
  return false;
}

std::string MK::getFileNameBase(std::string_view path, const std::vector<std::string>& extensions) {
  size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (const auto& ext : extensions) {
    std::string dotted = "." + ext;
    // The first match is removed wherever it stands, not only at the end: with "png", "bg.png.bak"
    // gives "bg.bak". Each extension is applied to what the previous one left.
    if (auto at = name.find(dotted); at != std::string::npos) name.erase(at, dotted.size());
  }
  return name;
}

}  // namespace pb
