#include "support/json_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "json/json_parse.h"
#include "platform/text_codec.h"

namespace veltra::test {
namespace {

// Below this every whole number is a double and its digits read back exactly.
constexpr double ExactWholeNumbers = 9007199254740992.0;  // 2^53
constexpr double SmallestNormal = 0x1p-1022;
constexpr double LargestFinite = 0x1.fffffffffffffp1023;
constexpr int MostExponentSteps = 330;
constexpr char16_t FirstNonControlUnit = 0x20;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The reader's own steps, for searching texts it reads as a given number.
double ApplySteps(double value, int steps, bool multiply) {
  for (int i = 0; i < steps; ++i) value = multiply ? value * 10.0 : value / 10.0;
  return value;
}

// Fraction digits chosen one at a time as the reader adds them up (value + digit x
// factor, factor shrinking tenfold), each the largest that does not pass the target.
std::optional<std::string> FractionDigits(double target) {
  std::string digits;
  double value = 0.0;
  double factor = 0.1;
  while (value != target && factor != 0.0) {
    int digit = 9;
    while (digit > 0 && !(value + digit * factor <= target)) --digit;
    value = value + digit * factor;
    factor = factor * 0.1;
    digits.push_back(static_cast<char>('0' + digit));
  }
  if (value != target) return std::nullopt;
  return digits;
}

// Whole digits and fraction digits, no exponent: every non-negative double below 2^53
// but the subnormal ones.
std::optional<std::string> PlainNumber(double magnitude) {
  if (!(magnitude < ExactWholeNumbers)) return std::nullopt;
  const double whole = std::trunc(magnitude);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  if (magnitude == whole) return std::string(digits);
  const std::optional<std::string> fraction = FractionDigits(magnitude - whole);
  if (!fraction) return std::nullopt;
  return std::string(digits) + "." + *fraction;
}

// One more digit as the reader adds it.
double AddDigit(double value, int digit) { return value * 10.0 + digit; }

// `count` more digits, all `digit`. Adding a digit never lowers the reading, and a
// higher reading or digit never gives a lower one: any `count` digits after `value`
// read between the readings with all 0 and all 9.
double AddDigits(double value, std::size_t count, int digit) {
  for (std::size_t i = 0; i < count; ++i) value = AddDigit(value, digit);
  return value;
}

// Past 2^53 the reader rounds at every digit, so a larger number can read lower than a
// smaller one ("...19" above "...20" when both prefixes round alike): the digits are
// searched depth first, largest first, leaving out every branch whose readings cannot
// reach [low, high]. `budget` bounds the search.
bool SearchDigits(std::string& digits, std::size_t at, double value, double low, double high, int& budget) {
  if (at == digits.size()) return value >= low && value <= high;
  if (--budget < 0) return false;
  const std::size_t rest = digits.size() - at - 1;
  for (int digit = 9; digit >= (at == 0 ? 1 : 0); --digit) {
    const double next = AddDigit(value, digit);
    if (AddDigits(next, rest, 9) < low || AddDigits(next, rest, 0) > high) continue;
    digits[at] = static_cast<char>('0' + digit);
    if (SearchDigits(digits, at + 1, next, low, high, budget)) return true;
  }
  return false;
}

// Digits whose reading lands in [low, high], above 2^53. Rounding at every digit can
// lift a reading past the next power of ten, so the digits may be one fewer than the
// number's own.
std::optional<std::string> LongDigits(double low, double high) {
  constexpr int SearchBudget = 100000;
  char widest[400];
  for (int length = std::snprintf(widest, sizeof widest, "%.0f", low) - 1;
       length <= std::snprintf(widest, sizeof widest, "%.0f", high); ++length) {
    std::string digits(static_cast<std::size_t>(length), '0');
    int budget = SearchBudget;
    if (SearchDigits(digits, 0, 0.0, low, high, budget)) return digits;
  }
  return std::nullopt;
}

// The first start (as bits: positive doubles order like their bit patterns) whose
// steps reach at least, or with `beyond` pass, the target. Steps never reverse order.
std::uint64_t FirstStart(double target, int steps, bool multiply, bool beyond) {
  std::uint64_t low = Bits(SmallestNormal);
  std::uint64_t high = Bits(LargestFinite) + 1;
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2;
    const double reached = ApplySteps(std::bit_cast<double>(middle), steps, multiply);
    if (beyond ? reached <= target : reached < target) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// Digits, maybe a fraction, and an exponent the reader applies one step of ten at a
// time: the starts that the steps take to the target form a run of doubles, and one
// of them is read exactly from plain digits (below 2^53) or from long ones.
std::optional<std::string> NumberText(double magnitude) {
  for (int steps = 0; steps <= MostExponentSteps; ++steps) {
    for (const bool multiply : {true, false}) {
      if (steps == 0 && !multiply) continue;
      const std::uint64_t first = FirstStart(magnitude, steps, multiply, false);
      const std::uint64_t past = FirstStart(magnitude, steps, multiply, true);
      if (first >= past) continue;
      const double low = std::bit_cast<double>(first);
      const double high = std::bit_cast<double>(past - 1);
      const std::optional<std::string> start = low < ExactWholeNumbers ? PlainNumber(low) : LongDigits(low, high);
      if (!start) continue;
      if (steps == 0) return start;
      return *start + (multiply ? "e" : "e-") + std::to_string(steps);
    }
  }
  return std::nullopt;
}

std::optional<std::string> SignedNumberText(double number) {
  if (std::isnan(number)) return std::nullopt;
  const std::string sign = std::signbit(number) ? "-" : "";
  const double magnitude = std::fabs(number);
  if (magnitude == 0.0) return sign + "0";
  if (std::isinf(magnitude)) return sign + "1e999";
  const std::optional<std::string> text = NumberText(magnitude);
  if (!text) return std::nullopt;
  return sign + *text;
}

void AppendString(std::u16string& out, const std::u16string& text) {
  out.push_back(u'"');
  for (const char16_t unit : text) {
    if (unit == u'"' || unit == u'\\') {
      out.push_back(u'\\');
      out.push_back(unit);
    } else if (unit < FirstNonControlUnit) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
      out.append(escape, escape + 6);
    } else {
      out.push_back(unit);
    }
  }
  out.push_back(u'"');
}

bool AppendValue(std::u16string& out, const JsonValue& value) {
  switch (value.kind) {
    case JsonType::Null: out += u"null"; return true;
    case JsonType::Bool: out += value.flag ? u"true" : u"false"; return true;
    case JsonType::String: AppendString(out, value.text); return true;
    case JsonType::Number: {
      const std::optional<std::string> text = SignedNumberText(value.number);
      if (!text) return false;
      out.append(text->begin(), text->end());
      return true;
    }
    case JsonType::Array: {
      out.push_back(u'[');
      for (std::size_t i = 0; i < value.array.size(); ++i) {
        if (i > 0) out.push_back(u',');
        if (!AppendValue(out, *value.array[i])) return false;
      }
      out.push_back(u']');
      return true;
    }
    case JsonType::Object: {
      out.push_back(u'{');
      bool first = true;
      for (const auto& [key, member] : value.object) {
        if (!first) out.push_back(u',');
        first = false;
        AppendString(out, key);
        out.push_back(u':');
        if (!AppendValue(out, *member)) return false;
      }
      out.push_back(u'}');
      return true;
    }
  }
  return false;
}

std::string Printable(const std::u16string& text) {
  std::string out;
  for (const char16_t unit : text) {
    if (unit >= FirstNonControlUnit && unit < 0x7F) {
      out.push_back(static_cast<char>(unit));
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
      out += escape;
    }
  }
  return out;
}

// Readers rely on the payloads of other kinds being empty.
std::string StrayPayload(const JsonValue& value, const std::string& where) {
  if (!value.text.empty() && value.kind != JsonType::String) return where + ": text on a value of another kind";
  if (!value.array.empty() && value.kind != JsonType::Array) return where + ": elements on a value of another kind";
  if (!value.object.empty() && value.kind != JsonType::Object) return where + ": members on a value of another kind";
  return {};
}

std::string Difference(const JsonValue& expected, const JsonValue& actual, const std::string& where) {
  if (std::string stray = StrayPayload(expected, where); !stray.empty()) return stray;
  if (std::string stray = StrayPayload(actual, where); !stray.empty()) return stray;
  if (expected.kind != actual.kind) {
    return where + ": kind " + std::to_string(static_cast<int>(expected.kind)) + " became " +
           std::to_string(static_cast<int>(actual.kind));
  }
  switch (expected.kind) {
    case JsonType::Null: return {};
    case JsonType::Bool: return expected.flag == actual.flag ? std::string() : where + ": flag changed";
    case JsonType::String:
      return expected.text == actual.text ? std::string()
                                          : where + ": \"" + Printable(expected.text) + "\" became \"" +
                                                Printable(actual.text) + "\"";
    case JsonType::Number: {
      if (Bits(expected.number) == Bits(actual.number)) return {};
      char numbers[80];
      std::snprintf(numbers, sizeof numbers, ": %.17g became %.17g", expected.number, actual.number);
      return where + numbers;
    }
    case JsonType::Array: {
      if (expected.array.size() != actual.array.size()) return where + ": element count changed";
      for (std::size_t i = 0; i < expected.array.size(); ++i) {
        std::string difference = Difference(*expected.array[i], *actual.array[i], where + "[" + std::to_string(i) + "]");
        if (!difference.empty()) return difference;
      }
      return {};
    }
    case JsonType::Object: {
      if (expected.object.size() != actual.object.size()) return where + ": member count changed";
      for (auto e = expected.object.begin(), a = actual.object.begin(); e != expected.object.end(); ++e, ++a) {
        const std::string member = where + "." + Printable(e->first);
        if (e->first != a->first) return member + ": key became " + Printable(a->first);
        std::string difference = Difference(*e->second, *a->second, member);
        if (!difference.empty()) return difference;
      }
      return {};
    }
  }
  return where + ": unknown kind";
}

}  // namespace

std::optional<std::u16string> WriteJsonText(const JsonValue& value) {
  std::u16string text;
  if (!AppendValue(text, value)) return std::nullopt;
  return text;
}

std::string TreeDifference(const JsonValue& expected, const JsonValue& actual) {
  return Difference(expected, actual, "root");
}

std::string RoundTripProblem(std::string_view requestBytes) {
  // As the job reads a request: up to its first 0 byte, undefined bytes replaced.
  const std::u16string wide = WidenCp949WithReplacement(requestBytes.substr(0, requestBytes.find('\0')));
  const JsonTree first = JsonParse(wide.c_str());
  if (!first) return {};
  const std::optional<std::u16string> written = WriteJsonText(*first);
  if (!written) return "a number has no text that reads back as itself";
  const JsonTree second = JsonParse(written->c_str());
  if (!second) return "the written text is not accepted: " + Printable(*written);
  return TreeDifference(*first, *second);
}

}  // namespace veltra::test
