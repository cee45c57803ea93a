/*
 * Defined apart from the header because the cast needs the complete String type.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/String.h"

namespace engine {

String* Dictionary::stringForKey(const std::string& key) const { return get<String>(key); }

}  // namespace engine
