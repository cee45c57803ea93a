package jp.battle.host;

import java.util.ArrayList;
import java.util.List;

/** Reading the host's argument types out of JSON values, with the same rules and words as the desktop host. */
final class JsonValues {
    /** The value is not of the kind asked for; {@code got} says what it is instead. */
    static final class Mismatch extends Exception {
        private static final long serialVersionUID = 1L;
        final String got;

        Mismatch(String got) {
            super(got, null, false, false);
            this.got = got;
        }
    }

    private JsonValues() {}

    static String describe(Object value) {
        if (value == null) return "null";
        if (value instanceof Boolean) return "a boolean";
        if (value instanceof JsonNumber) return "a number";
        if (value instanceof String) return "a string";
        if (value instanceof List) return "an array";
        return "an object";
    }

    static int toInt(Object value) throws Mismatch {
        if (!(value instanceof JsonNumber number)) throw new Mismatch(describe(value));
        double d = number.value();
        if (Math.rint(d) != d) throw new Mismatch(number.text() + ", which is not a whole number");
        if (d < Integer.MIN_VALUE || d > Integer.MAX_VALUE)
            throw new Mismatch(number.text() + ", which is outside the 32-bit integer range");
        return (int) d;
    }

    static float toFloat(Object value) throws Mismatch {
        if (!(value instanceof JsonNumber number)) throw new Mismatch(describe(value));
        double d = number.value();
        if (Math.abs(d) > Float.MAX_VALUE) throw new Mismatch(number.text() + ", which is outside the float range");
        return (float) d;
    }

    static String toText(Object value) throws Mismatch {
        if (!(value instanceof String text)) throw new Mismatch(describe(value));
        return text;
    }

    /** A Java string array; JSON nulls become null elements. */
    static String[] toTexts(Object value) throws Mismatch {
        if (!(value instanceof List<?> items)) throw new Mismatch(describe(value));
        List<String> texts = new ArrayList<>(items.size());
        for (int i = 0; i < items.size(); ++i) {
            Object item = items.get(i);
            if (item != null && !(item instanceof String))
                throw new Mismatch("an array with " + describe(item) + " at index " + i);
            texts.add((String) item);
        }
        return texts.toArray(new String[0]);
    }
}
