/*
 * Frees a value tree depth-first, freeing array and object children before their parent and
 * ignoring null.
 */
#include "json/json_value.h"

namespace veltra {

void JsonFree(JsonValue* node) noexcept {
    if (node == nullptr) {
        return;
    }
    for (JsonValue* element : node->array) {
        JsonFree(element);
    }
    for (auto& member : node->object) {
        JsonFree(member.second);
    }
    delete node;
}

}  // namespace veltra
