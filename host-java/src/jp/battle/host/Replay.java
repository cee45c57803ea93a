package jp.battle.host;

import java.io.PrintStream;
import java.lang.reflect.InvocationTargetException;
import java.util.List;

/**
 * Plays a host script against the loaded module the way the desktop
 * `battle run` command does: the settings, then the calls, then frames with
 * their input events and the script's replies to the commands, printing
 * every host command as one JSON line {"frame":N,"title":"...","message":"..."}.
 * The run ends after "endActivity", after the script's own nativeEnd or after
 * the frame limit; the host then calls nativeEnd unless the script did.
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
    private HostReplies replies = new HostReplies(List.of());

    Replay(PrintStream out) {
        this.out = out;
    }

    /**
     * Plays the script, battle after battle: the calls after a nativeEnd among
     * them start the next battle once the one before has ended, with its own
     * frames from 0 and its own input events. {@code defaultResourceRoot}
     * serves when the script names none (it may be null).
     */
    void run(HostScript script, int frameLimit, String defaultResourceRoot) throws CallFailed {
        applySettings(script.settings, defaultResourceRoot);
        int nextCall = 0;
        int nextEvent = 0;
        for (int battle = 0; ; ++battle) {
            replies = new HostReplies(script.replies);
            for (; nextCall < script.calls.size() && !script.calls.get(nextCall).name().equals("nativeEnd"); ++nextCall) {
                if (ended()) break;
                perform(script.calls.get(nextCall));
            }
            // Events left for a battle that ended are dropped with it.
            while (nextEvent < script.input.size() && script.input.get(nextEvent).battle() < battle) ++nextEvent;
            while (!ended() && frame < frameLimit) {
                for (; nextEvent < script.input.size() && script.input.get(nextEvent).battle() == battle
                        && script.input.get(nextEvent).frame() <= frame; ++nextEvent) {
                    if (ended()) break;
                    perform(script.input.get(nextEvent).call());
                }
                for (NativeCall reply; !ended() && (reply = replies.takeDue(frame)) != null; ) perform(reply);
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
            // The nativeEnd at nextCall closes this battle; calls after it make the next.
            if (nextCall + 1 >= script.calls.size()) return;
            ++nextCall;
            frame = 0;
            booted = false;
            endActivitySent = false;
            endCalled = false;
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
            replies.commandSent(command.title(), frame);
        }
    }
}
