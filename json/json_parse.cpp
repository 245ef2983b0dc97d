#include "json/json_parse.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace veltra {
namespace {

constexpr char16_t EndOfText = u'\0';
constexpr double DecimalBase = 10.0;
constexpr double FirstFractionFactor = 0.1;
constexpr double NegativeSign = -1.0;
constexpr int HexDigitsInEscape = 4;
constexpr int HexBase = 16;
constexpr int FirstHexLetterValue = 10;
constexpr char16_t FirstNonControlUnit = u'\x20';

// The position of the reader in the text, shared by every step below.
struct JsonCursor {
    const char16_t* at;
    int depth = 0;
};

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

double DigitValue(char16_t unit) {
    return static_cast<double>(unit - u'0');
}

int HexDigitValue(char16_t unit) {
    if (IsDigit(unit)) {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + FirstHexLetterValue;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + FirstHexLetterValue;
    }
    return -1;
}

char16_t AsciiLower(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// Compares the letters of a lower-case literal ignoring ASCII case. The text's
// terminator matches no letter, so a literal cut short by the end never matches.
bool MatchesLiteral(const char16_t* at, std::u16string_view literal) {
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (AsciiLower(at[i]) != literal[i]) {
            return false;
        }
    }
    return true;
}

JsonTree MakeNode(JsonType kind) {
    JsonTree node = std::make_unique<JsonValue>();
    node->kind = kind;
    return node;
}

// Counts one level of array or object nesting for as long as it lives.
class NestingLevel {
public:
    explicit NestingLevel(JsonCursor& cursor) : cursor_(cursor) { ++cursor_.depth; }
    ~NestingLevel() { --cursor_.depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

    bool TooDeep() const { return cursor_.depth > JsonMaxNestingDepth; }

private:
    JsonCursor& cursor_;
};

JsonTree JsonParseValue(JsonCursor& cursor);

// True when text other than the terminator remains after the blanks.
bool JsonSkipSpace(JsonCursor& cursor) {
    while (IsBlank(*cursor.at)) {
        ++cursor.at;
    }
    return *cursor.at != EndOfText;
}

double JsonReadDigits(JsonCursor& cursor) {
    double value = 0.0;
    while (IsDigit(*cursor.at)) {
        value = value * DecimalBase + DigitValue(*cursor.at);
        ++cursor.at;
    }
    return value;
}

double JsonReadFraction(JsonCursor& cursor) {
    double value = 0.0;
    double factor = FirstFractionFactor;
    while (IsDigit(*cursor.at)) {
        value = value + DigitValue(*cursor.at) * factor;
        factor = factor * FirstFractionFactor;
        ++cursor.at;
    }
    return value;
}

// Reads \uXXXX with the cursor on the u. A terminator is no hex digit, so
// fewer than four units left fails without reading past the end.
bool ReadUnicodeEscape(JsonCursor& cursor, char16_t& unit) {
    int value = 0;
    for (int i = 1; i <= HexDigitsInEscape; ++i) {
        const int digit = HexDigitValue(cursor.at[i]);
        if (digit < 0) {
            return false;
        }
        value = value * HexBase + digit;
    }
    cursor.at += HexDigitsInEscape;
    unit = static_cast<char16_t>(value);
    return true;
}

// Translates the escape whose letter is under the cursor, leaving the cursor on
// its last unit.
bool ReadEscape(JsonCursor& cursor, char16_t& unit) {
    switch (*cursor.at) {
    case u'"': unit = u'"'; return true;
    case u'\\': unit = u'\\'; return true;
    case u'/': unit = u'/'; return true;
    case u'b': unit = u'\b'; return true;
    case u'f': unit = u'\f'; return true;
    case u'n': unit = u'\n'; return true;
    case u'r': unit = u'\r'; return true;
    case u't': unit = u'\t'; return true;
    case u'u': return ReadUnicodeEscape(cursor, unit);
    default: return false;
    }
}

// The cursor stands after the opening quote; on success it stands after the
// closing one.
bool JsonReadString(JsonCursor& cursor, std::u16string& text) {
    while (*cursor.at != EndOfText) {
        const char16_t unit = *cursor.at;
        if (unit == u'\\') {
            ++cursor.at;
            char16_t translated = 0;
            if (!ReadEscape(cursor, translated)) {
                return false;
            }
            text.push_back(translated);
        } else if (unit == u'"') {
            ++cursor.at;
            return true;
        } else if (unit < FirstNonControlUnit && unit != u'\t') {
            return false;
        } else {
            text.push_back(unit);
        }
        ++cursor.at;
    }
    return false;
}

enum class ExponentSign { Positive, Negative };

// One step of ten per unit of the exponent rather than a correctly rounded
// conversion: the values read must stay bit-identical to what requests have
// always been read as. Steps stop once the value is 0 or infinite: further
// steps would not change it, and an exponent too large to count in a double
// still ends.
double ApplyExponent(double value, double exponent, ExponentSign sign) {
    for (double i = 0.0; i < exponent; i += 1.0) {
        if (value == 0.0 || std::isinf(value)) {
            break;
        }
        value = sign == ExponentSign::Negative ? value / DecimalBase : value * DecimalBase;
    }
    return value;
}

JsonTree ParseNumber(JsonCursor& cursor) {
    const bool negative = *cursor.at == u'-';
    if (negative) {
        ++cursor.at;
    }
    double value = 0.0;
    if (*cursor.at == u'0') {
        ++cursor.at;
    } else if (IsDigit(*cursor.at)) {
        value = JsonReadDigits(cursor);
    } else {
        return nullptr;
    }
    if (*cursor.at == u'.') {
        ++cursor.at;
        if (!IsDigit(*cursor.at)) {
            return nullptr;
        }
        value = JsonReadFraction(cursor) + value;
    }
    if (*cursor.at == u'E' || *cursor.at == u'e') {
        ++cursor.at;
        const ExponentSign sign = *cursor.at == u'-' ? ExponentSign::Negative : ExponentSign::Positive;
        if (*cursor.at == u'-' || *cursor.at == u'+') {
            ++cursor.at;
        }
        if (!IsDigit(*cursor.at)) {
            return nullptr;
        }
        value = ApplyExponent(value, JsonReadDigits(cursor), sign);
    }
    if (negative) {
        value = value * NegativeSign;
    }
    JsonTree node = MakeNode(JsonType::Number);
    node->number = value;
    return node;
}

// The cursor stands on the '['.
JsonTree ParseArray(JsonCursor& cursor) {
    const NestingLevel level(cursor);
    if (level.TooDeep()) {
        return nullptr;
    }
    JsonTree node = MakeNode(JsonType::Array);
    for (;;) {
        ++cursor.at;  // past the '[' or ','
        if (!JsonSkipSpace(cursor)) {
            return nullptr;
        }
        if (node->array.empty() && *cursor.at == u']') {
            ++cursor.at;
            return node;
        }
        JsonTree element = JsonParseValue(cursor);
        if (!element) {
            return nullptr;
        }
        node->array.push_back(std::move(element));
        if (!JsonSkipSpace(cursor)) {
            return nullptr;
        }
        if (*cursor.at == u']') {
            ++cursor.at;
            return node;
        }
        if (*cursor.at != u',') {
            return nullptr;
        }
    }
}

// The cursor stands on the '{'.
JsonTree ParseObject(JsonCursor& cursor) {
    const NestingLevel level(cursor);
    if (level.TooDeep()) {
        return nullptr;
    }
    JsonTree node = MakeNode(JsonType::Object);
    ++cursor.at;
    for (;;) {
        if (!JsonSkipSpace(cursor)) {
            return nullptr;
        }
        if (node->object.empty() && *cursor.at == u'}') {
            ++cursor.at;
            return node;
        }
        // The key's opening unit is taken to be a quotation mark without a look.
        ++cursor.at;
        std::u16string key;
        if (!JsonReadString(cursor, key)) {
            return nullptr;
        }
        if (!JsonSkipSpace(cursor) || *cursor.at != u':') {
            return nullptr;
        }
        ++cursor.at;
        if (!JsonSkipSpace(cursor)) {
            return nullptr;
        }
        JsonTree value = JsonParseValue(cursor);
        if (!value) {
            return nullptr;
        }
        // The last of several equal keys wins.
        node->object.insert_or_assign(std::move(key), std::move(value));
        if (!JsonSkipSpace(cursor)) {
            return nullptr;
        }
        if (*cursor.at == u'}') {
            ++cursor.at;
            return node;
        }
        if (*cursor.at != u',') {
            return nullptr;
        }
        ++cursor.at;
    }
}

JsonTree JsonParseValue(JsonCursor& cursor) {
    constexpr std::u16string_view TrueLiteral = u"true";
    constexpr std::u16string_view FalseLiteral = u"false";
    constexpr std::u16string_view NullLiteral = u"null";

    const char16_t unit = *cursor.at;
    if (unit == u'"') {
        ++cursor.at;
        JsonTree node = MakeNode(JsonType::String);
        return JsonReadString(cursor, node->text) ? std::move(node) : nullptr;
    }
    const bool isTrue = MatchesLiteral(cursor.at, TrueLiteral);
    if (isTrue || MatchesLiteral(cursor.at, FalseLiteral)) {
        JsonTree node = MakeNode(JsonType::Bool);
        node->flag = isTrue;
        cursor.at += isTrue ? TrueLiteral.size() : FalseLiteral.size();
        return node;
    }
    if (MatchesLiteral(cursor.at, NullLiteral)) {
        cursor.at += NullLiteral.size();
        return MakeNode(JsonType::Null);
    }
    if (unit == u'-' || IsDigit(unit)) {
        return ParseNumber(cursor);
    }
    if (unit == u'{') {
        return ParseObject(cursor);
    }
    if (unit == u'[') {
        return ParseArray(cursor);
    }
    return nullptr;
}

}  // namespace

JsonTree JsonParse(const char16_t* text) {
    if (text == nullptr) {
        return nullptr;
    }
    JsonCursor cursor{text};
    if (!JsonSkipSpace(cursor)) {
        return nullptr;
    }
    JsonTree root = JsonParseValue(cursor);
    if (!root || JsonSkipSpace(cursor)) {
        return nullptr;
    }
    return root;
}

}  // namespace veltra
