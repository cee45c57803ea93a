package jp.battle.probe;

import java.util.ArrayList;
import java.util.List;

/**
 * Native methods of every argument kind of the module's entry points, which
 * the JNI tests bind to recording C++ functions, and a message-box callback
 * that fails on request.
 */
public final class TrampolineProbe {
    private static final List<String> titles = new ArrayList<>();

    private TrampolineProbe() {}

    public static native void none();
    public static native void integer(int value);
    public static native void integers(int first, int second);
    public static native void number(float value);
    public static native void text(String value);
    public static native void texts(String[] values);
    public static native void textsCountTexts(String[] head, int count, String[] tail);
    public static native void touch(int id, float x, float y);

    /** Records the title; the title "throw" raises an exception instead. */
    public static synchronized void showMessageBox(String title, String message) {
        if (title.equals("throw")) throw new IllegalStateException("the probe's callback fails on purpose");
        titles.add(title);
    }

    /** The titles received since the last call, joined by "|". */
    public static synchronized String takeTitles() {
        String joined = String.join("|", titles);
        titles.clear();
        return joined;
    }
}
