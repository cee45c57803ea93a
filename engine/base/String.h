// Reference-counted text with C conversion rules.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(std::string text);
    explicit String(std::string text) : _text(std::move(text)) {}

    const std::string& getText() const { return _text; }
    const char* getCString() const { return _text.c_str(); }
    void setText(std::string text) { _text = std::move(text); }
    size_t length() const { return _text.size(); }
    bool isEqual(const String* other) const { return other && other->_text == _text; }

    // atoi rules: leading blanks, a sign, digits up to the first other character;
    // "12.000000" gives 12, "true" gives 0. Out-of-range values saturate.
    int intValue() const;
    // atof rules; text that is not a number gives 0.
    float floatValue() const;
    double doubleValue() const;
    // True for text starting with a non-zero number or "true"/"yes".
    bool boolValue() const;

private:
    std::string _text;
};

}  // namespace engine
