// std::to_chars of a double for the web build (compat/charconv): the fewest significant
// digits that read back as the same double, found through the C library's own correctly
// rounded formatting, then laid out fixed or scientific as the standard says.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Significant digits and the decimal exponent of the first: value = 0.d1d2... * 10^(exp+1).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal shortestDecimal(double value) {
  char text[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    if (std::strtod(text, nullptr) == value || precision == 17) break;
  }
  // text is "[-]d[.ddd]e±XX".
  Decimal d;
  const char* p = text + (text[0] == '-' ? 1 : 0);
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string scientific(const Decimal& d) {
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exponent[8];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

// An integer wider than its shortest digits is written with its exact digits, as the
// standard's fixed form prints it, not padded with zeros.
std::string fixed(const Decimal& d, double magnitude) {
  int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent + 1 > count) {
    char exact[320];
    std::snprintf(exact, sizeof exact, "%.0f", magnitude);
    return exact;
  }
  if (d.exponent + 1 == count) return d.digits;
  return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

std::string shortestText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  Decimal d = shortestDecimal(value);
  std::string f = fixed(d, std::fabs(value)), s = scientific(d);
  return sign + (s.size() < f.size() ? s : f);
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, double value) {
  std::string text = shortestText(value);
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}

}  // namespace std
