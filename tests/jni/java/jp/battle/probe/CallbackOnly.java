package jp.battle.probe;

/** A host class with the message-box callback but none of the native methods. */
public final class CallbackOnly {
    private CallbackOnly() {}

    public static void showMessageBox(String title, String message) {}
}
