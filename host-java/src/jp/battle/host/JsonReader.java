package jp.battle.host;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A strict reader of JSON text. Objects become {@code Map<String, Object>} in
 * their written order, arrays {@code List<Object>}, strings {@code String},
 * numbers {@link JsonNumber}, true and false {@code Boolean}, and null Java null.
 */
final class JsonReader {
    /** Nesting deeper than this is refused, so that no text can exhaust the stack. */
    static final int MAX_NESTING = 64;

    private final String text;
    private int at;
    private int depth;

    private JsonReader(String text) {
        this.text = text;
    }

    static Object parse(String text) throws ScriptError {
        JsonReader reader = new JsonReader(text);
        reader.skipSpace();
        Object value = reader.value();
        reader.skipSpace();
        if (reader.at < text.length()) throw reader.error("more text after the script's end");
        return value;
    }

    private Object value() throws ScriptError {
        if (at >= text.length()) throw error("unexpected end of text");
        char c = text.charAt(at);
        return switch (c) {
            case '{' -> object();
            case '[' -> array();
            case '"' -> string();
            case 't' -> literal("true", Boolean.TRUE);
            case 'f' -> literal("false", Boolean.FALSE);
            case 'n' -> literal("null", null);
            default -> {
                if (c == '-' || (c >= '0' && c <= '9')) yield number();
                throw error("unexpected character '" + c + "'");
            }
        };
    }

    private void enter() throws ScriptError {
        if (++depth > MAX_NESTING) throw error("nested deeper than " + MAX_NESTING + " levels");
        ++at;
    }

    private Map<String, Object> object() throws ScriptError {
        enter();
        Map<String, Object> members = new LinkedHashMap<>();
        skipSpace();
        if (peek('}')) {
            ++at;
            --depth;
            return members;
        }
        while (true) {
            skipSpace();
            if (!peek('"')) throw error("expected a member name in quotes");
            String name = string();
            skipSpace();
            expect(':');
            skipSpace();
            if (members.containsKey(name)) throw error("the member \"" + name + "\" appears twice");
            members.put(name, value());
            skipSpace();
            if (peek(',')) {
                ++at;
                continue;
            }
            expect('}');
            --depth;
            return members;
        }
    }

    private List<Object> array() throws ScriptError {
        enter();
        List<Object> items = new ArrayList<>();
        skipSpace();
        if (peek(']')) {
            ++at;
            --depth;
            return items;
        }
        while (true) {
            skipSpace();
            items.add(value());
            skipSpace();
            if (peek(',')) {
                ++at;
                continue;
            }
            expect(']');
            --depth;
            return items;
        }
    }

    private String string() throws ScriptError {
        ++at;
        StringBuilder out = new StringBuilder();
        while (true) {
            if (at >= text.length()) throw error("unterminated string");
            char c = text.charAt(at++);
            if (c == '"') return out.toString();
            if (c < 0x20) throw error("control character in a string (write it as an escape)");
            if (c != '\\') {
                out.append(c);
                continue;
            }
            if (at >= text.length()) throw error("unterminated string");
            char escape = text.charAt(at++);
            switch (escape) {
                case '"', '\\', '/' -> out.append(escape);
                case 'b' -> out.append('\b');
                case 'f' -> out.append('\f');
                case 'n' -> out.append('\n');
                case 'r' -> out.append('\r');
                case 't' -> out.append('\t');
                case 'u' -> out.append(hexUnit());
                default -> throw error("unknown escape \\" + escape);
            }
        }
    }

    private char hexUnit() throws ScriptError {
        if (at + 4 > text.length()) throw error("\\u needs four hexadecimal digits");
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = Character.digit(text.charAt(at + i), 16);
            if (digit < 0) throw error("\\u needs four hexadecimal digits");
            unit = unit * 16 + digit;
        }
        at += 4;
        return (char) unit;
    }

    private JsonNumber number() throws ScriptError {
        int start = at;
        if (peek('-')) ++at;
        if (peek('0')) {
            ++at;
        } else if (!digits()) {
            throw error("malformed number");
        }
        if (peek('.')) {
            ++at;
            if (!digits()) throw error("malformed number");
        }
        if (peek('e') || peek('E')) {
            ++at;
            if (peek('+') || peek('-')) ++at;
            if (!digits()) throw error("malformed number");
        }
        JsonNumber number = new JsonNumber(text.substring(start, at));
        if (Double.isInfinite(number.value())) throw error("a number beyond the range of a double");
        return number;
    }

    private boolean digits() {
        int start = at;
        while (at < text.length() && text.charAt(at) >= '0' && text.charAt(at) <= '9') ++at;
        return at > start;
    }

    private Object literal(String word, Object value) throws ScriptError {
        if (!text.startsWith(word, at)) throw error("unexpected character '" + text.charAt(at) + "'");
        at += word.length();
        return value;
    }

    private boolean peek(char c) {
        return at < text.length() && text.charAt(at) == c;
    }

    private void expect(char c) throws ScriptError {
        if (!peek(c)) throw error(at < text.length() ? "expected '" + c + "'" : "unexpected end of text");
        ++at;
    }

    private void skipSpace() {
        while (at < text.length() && " \t\r\n".indexOf(text.charAt(at)) >= 0) ++at;
    }

    private ScriptError error(String reason) {
        int line = 1;
        for (int i = 0; i < Math.min(at, text.length()); ++i)
            if (text.charAt(i) == '\n') ++line;
        return new ScriptError("malformed JSON: " + reason + " at line " + line);
    }
}
