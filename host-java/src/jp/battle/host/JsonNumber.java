package jp.battle.host;

/** A JSON number as it was written, read as a double where a value is needed. */
record JsonNumber(String text) {
    double value() {
        return Double.parseDouble(text);
    }
}
