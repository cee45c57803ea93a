package jp.battle.host;

/** A host script or command line that cannot be run as written; the text is one line saying where and why. */
final class ScriptError extends Exception {
    private static final long serialVersionUID = 1L;

    ScriptError(String message) {
        super(message);
    }
}
