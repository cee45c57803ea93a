package jp.battle.host;

import java.io.PrintStream;
import java.lang.reflect.InvocationTargetException;

/**
 * Plays a host script against the loaded module the way the desktop
 * `battle run` command does: the settings, then the calls, then frames with
 * their input events, printing every host command as one JSON line
 * {"frame":N,"title":"...","message":"..."}. The run ends after "endActivity",
 * after the script's own nativeEnd or after the frame limit; the host then
 * calls nativeEnd unless the script did.
 */
final class Replay {
    /** A native call raised a Java exception; the run cannot go on. */
    static final class CallFailed extends Exception {
        private static final long serialVersionUID = 1L;

        CallFailed(String call, Throwable cause) {
            super(call + " failed: " + cause, cause);
        }
    }

    /** Seconds of battle time per frame when the script gives none. */
    static final float DEFAULT_FRAME_STEP = 1.0f / 60.0f;
    private static final String END_ACTIVITY = "endActivity";

    private final PrintStream out;
    private int frame;
    private boolean booted;
    private boolean endActivitySent;
    private boolean endCalled;

    Replay(PrintStream out) {
        this.out = out;
    }

    /** Plays the script; {@code defaultResourceRoot} serves when the script names none (it may be null). */
    void run(HostScript script, int frameLimit, String defaultResourceRoot) throws CallFailed {
        applySettings(script.settings, defaultResourceRoot);
        for (NativeCall call : script.calls) {
            if (ended()) break;
            perform(call);
        }
        int nextEvent = 0;
        while (!ended() && frame < frameLimit) {
            for (; nextEvent < script.input.size() && script.input.get(nextEvent).frame() <= frame; ++nextEvent) {
                if (ended()) break;
                perform(script.input.get(nextEvent).call());
            }
            if (ended()) break;
            BattleRenderer.nativeRender();
            printCommands();
            if (!booted) break;
            ++frame;
        }
        if (!endCalled) {
            BattleRenderer.nativeEnd();
            printCommands();
        }
    }

    private boolean ended() {
        return endActivitySent || endCalled;
    }

    private void applySettings(HostScript.Settings settings, String defaultResourceRoot) {
        if (settings.seed() != null) BattleRenderer.nativeSetRandomSeed(settings.seed());
        BattleRenderer.nativeSetFrameStep(settings.frameStep() != null ? settings.frameStep() : DEFAULT_FRAME_STEP);
        if (settings.imageServer() != null) BattleRenderer.nativeSetImageServer(settings.imageServer());
        String resourceRoot = settings.resourceRoot() != null ? settings.resourceRoot() : defaultResourceRoot;
        if (resourceRoot != null) BattleRenderer.nativeSetResourceRoot(resourceRoot);
        if (settings.writablePath() != null) BattleRenderer.nativeSetWritablePath(settings.writablePath());
        printCommands();
    }

    private void perform(NativeCall call) throws CallFailed {
        try {
            call.invoke();
        } catch (InvocationTargetException e) {
            throw new CallFailed(call.where + " " + call.name(), e.getCause());
        }
        printCommands();
        switch (call.name()) {
            case "nativeInit" -> booted = true;
            case "nativeRender" -> {
                if (booted) ++frame;
            }
            case "nativeEnd" -> endCalled = true;
            default -> {}
        }
    }

    private void printCommands() {
        for (BattleRenderer.Command command : BattleRenderer.takeCommands()) {
            out.println("{\"frame\":" + frame + ",\"title\":" + JsonText.quote(command.title())
                    + ",\"message\":" + JsonText.quote(command.message()) + "}");
            if (command.title().equals(END_ACTIVITY)) endActivitySent = true;
        }
    }
}
