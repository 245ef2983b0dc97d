#pragma once
// The parsed request: a tree of values, each owning the values its array or object
// holds. Readers borrow them by reference, for no longer than the tree lives.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltra {

enum class JsonType : std::int32_t { Null = 0, String = 1, Bool = 2, Number = 3, Array = 4, Object = 5 };

struct JsonValue;

// Children are held through pointers, never null: a map of a type still incomplete
// is not portable, and the pointer keeps one way (->) of reaching every child.
using JsonArray = std::vector<std::unique_ptr<JsonValue>>;
// std::u16string orders code unit by code unit, a shorter prefix first.
using JsonObject = std::map<std::u16string, std::unique_ptr<JsonValue>>;

// Every value carries every payload; only the one matching `kind` is filled. The
// text, array and object of any other kind stay empty, so they may be read whatever
// the kind. Destroying a value destroys its subtree, recursing once per nesting
// level, which the reader bounds (JsonMaxNestingDepth).
struct JsonValue {
    JsonType kind = JsonType::Null;
    std::u16string text;
    bool flag = false;
    double number = 0.0;
    JsonArray array;
    JsonObject object;
};

using JsonTree = std::unique_ptr<JsonValue>;

}  // namespace veltra
