package jp.battle.host;

/** Writing JSON string literals the way the desktop host does. */
final class JsonText {
    private JsonText() {}

    /**
     * The text as a JSON string literal: quotes, backslashes and control
     * characters are escaped, other characters kept as they are; an unpaired
     * surrogate becomes \ufffd, so the result is always valid UTF-8 JSON.
     */
    static String quote(String text) {
        StringBuilder out = new StringBuilder(text.length() + 2);
        out.append('"');
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (Character.isHighSurrogate(c) && i + 1 < text.length() && Character.isLowSurrogate(text.charAt(i + 1))) {
                out.append(c).append(text.charAt(++i));
                continue;
            }
            switch (c) {
                case '"' -> out.append("\\\"");
                case '\\' -> out.append("\\\\");
                case '\b' -> out.append("\\b");
                case '\f' -> out.append("\\f");
                case '\n' -> out.append("\\n");
                case '\r' -> out.append("\\r");
                case '\t' -> out.append("\\t");
                default -> {
                    if (c < 0x20 || c == 0x7F) out.append(String.format("\\u%04x", (int) c));
                    else if (Character.isSurrogate(c)) out.append("\\ufffd");
                    else out.append(c);
                }
            }
        }
        return out.append('"').toString();
    }
}
