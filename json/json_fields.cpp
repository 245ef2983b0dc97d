#include "json/json_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "json/number_format.h"
#include "platform/c_locale.h"
#include "platform/truncation.h"

namespace veltra {
namespace {

constexpr int Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr int Int32Max = std::numeric_limits<std::int32_t>::max();

constexpr std::int64_t DecimalBase = 10;

constexpr const char* TrueText = "TRUE";
constexpr const char* FalseText = "FALSE";

const JsonValue* FindMember(const JsonObject& object, std::string_view key) {
    const auto member = object.find(Utf8ToUtf16(key));
    return member == object.end() ? nullptr : member->second.get();
}

// What a missing or mistyped container reads as; it is never changed.
const JsonValue& EmptyValue() {
    static const JsonValue empty;
    return empty;
}

// The text up to its first 0 unit: what a C string of it would hold.
NarrowText NarrowUpToNul(const std::u16string& text) {
    return NarrowCp949(std::u16string_view(text.c_str()));
}

bool IsCLocaleSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool IsDecimalDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDecimalDigit(text[at])) {
        ++at;
    }
    return at;
}

// The start of the text that C atof reads as a decimal number: blanks, a sign,
// digits with an optional point and fraction, an optional exponent. Empty when no
// digit stands where one must. strtod would also read hexadecimal, "inf" and
// "nan", which are no numbers in a request.
std::string_view DecimalPrefix(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsCLocaleSpace(text[at])) {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t wholeStart = at;
    at = SkipDigits(text, at);
    bool anyDigit = at > wholeStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = at + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionStart);
        if (anyDigit || fractionEnd > fractionStart) {
            anyDigit = true;
            at = fractionEnd;
        }
    }
    if (!anyDigit) {
        return {};
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) {
            at = exponentEnd;
        }
    }
    return text.substr(0, at);
}

double ReadDecimal(const NarrowText& text) {
    const std::string_view number = DecimalPrefix(text);
    return number.empty() ? 0.0 : ReadDoubleInCLocale(std::string(number).c_str());
}

// C atoi/atol with a 32-bit long, clamping instead of wrapping: glibc's atoi
// keeps only the low bits of a long result.
int ReadClampedInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsCLocaleSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The magnitude saturates just past the range, so any number of digits fits.
    constexpr std::int64_t Saturation = static_cast<std::int64_t>(Int32Max) + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDecimalDigit(text[at]); ++at) {
        magnitude = magnitude * DecimalBase + (text[at] - '0');
        if (magnitude > Saturation) {
            magnitude = Saturation;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < Int32Min) {
        return Int32Min;
    }
    if (value > Int32Max) {
        return Int32Max;
    }
    return static_cast<int>(value);
}

int ReadIntMember(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    if (member == nullptr) {
        return 0;
    }
    switch (member->kind) {
    case JsonType::String: return ReadClampedInt(NarrowUpToNul(member->text));
    case JsonType::Number: return TruncateTowardZero(member->number);
    case JsonType::Bool: return member->flag ? 1 : 0;
    case JsonType::Null:
    case JsonType::Array:
    case JsonType::Object: break;
    }
    return 0;
}

}  // namespace

int GetIntField(const JsonObject& object, std::string_view key) {
    return ReadIntMember(object, key);
}

int GetLongField(const JsonObject& object, std::string_view key) {
    return ReadIntMember(object, key);
}

double GetDoubleField(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    if (member == nullptr) {
        return 0.0;
    }
    switch (member->kind) {
    case JsonType::String: return ReadDecimal(NarrowUpToNul(member->text));
    case JsonType::Number: return member->number;
    case JsonType::Bool: return member->flag ? 1.0 : 0.0;
    case JsonType::Null:
    case JsonType::Array:
    case JsonType::Object: break;
    }
    return 0.0;
}

NarrowText GetTextField(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    if (member == nullptr) {
        return {};
    }
    switch (member->kind) {
    case JsonType::String: return NarrowUpToNul(member->text);
    case JsonType::Number: return FormatInt(TruncateTowardZero(member->number));
    case JsonType::Bool: return member->flag ? TrueText : FalseText;
    case JsonType::Null:
    case JsonType::Array:
    case JsonType::Object: break;
    }
    return {};
}

const JsonArray& GetArrayField(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    return member != nullptr && member->kind == JsonType::Array ? member->array : EmptyValue().array;
}

const JsonObject& GetObjectField(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    return member != nullptr && member->kind == JsonType::Object ? member->object : EmptyValue().object;
}

}  // namespace veltra
