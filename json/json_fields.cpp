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
    return member == object.end() ? nullptr : member->second;
}

// The text up to its first 0 unit: what a C string of it would hold.
NarrowText NarrowUpToNul(const std::u16string& text) {
    return NarrowCp949(std::u16string_view(text.c_str()));
}

bool IsCLocaleSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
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
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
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
    case JsonType::String: return ReadDoubleInCLocale(NarrowUpToNul(member->text).c_str());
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

JsonArray GetArrayField(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    return member != nullptr && member->kind == JsonType::Array ? member->array : JsonArray{};
}

JsonObject GetObjectField(const JsonObject& object, std::string_view key) {
    const JsonValue* member = FindMember(object, key);
    return member != nullptr && member->kind == JsonType::Object ? member->object : JsonObject{};
}

}  // namespace veltra
